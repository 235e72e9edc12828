/*
 * Utf8Detector follows a file byte by byte, however it is split into pieces. Its members record
 * whether the first three bytes are the byte order mark, how many continuation bytes are still
 * due, and whether any sequence broke. HoldsUtf8Text and HasUtf8Sequence each check one piece of
 * text through SequenceAt: the first needs every non-ASCII byte to start a whole sequence, the
 * second only one such sequence.
 */
#include "exchange/AdifEncoding.h"

namespace orvane {

void Utf8Detector::feed(std::string_view bytes) {
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // The byte order mark EF BB BF at the very start.
        if (seen_ < 3) {
            static constexpr unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
            // seen_ counts across calls, so the mark is recognized even when the bytes arrive one
            // per call.
            if (seen_ == 0) bom_ = c == kBom[0];
            else bom_ = bom_ && c == kBom[seen_];
        }
        ++seen_;
        if (invalid_) continue;
        if (pending_ > 0) {
            if ((c & 0xC0) != 0x80) invalid_ = true;
            --pending_;
            continue;
        }
        if (c < 0x80) continue;
        // A continuation byte with no lead before it, C0, C1, and F5 to FF all fall to the final
        // else and mark the input invalid.
        if (c >= 0xC2 && c <= 0xDF) pending_ = 1;
        else if (c >= 0xE0 && c <= 0xEF) pending_ = 2;
        else if (c >= 0xF0 && c <= 0xF4) pending_ = 3;
        else invalid_ = true;
        multiByte_ = true;
    }
}

namespace {

// The length of the whole UTF-8 sequence at text[i], 0 when none starts there.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    // A sequence cut off by the end of the text counts as no sequence.
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!IsUtf8Continuation(text[i + k])) return 0;
    return n;
}

}  // namespace

bool HoldsUtf8Text(std::string_view text) {
    bool multiByte = false;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = SequenceAt(text, i);
        if (n == 0) return false;
        multiByte = true;
        i += n;
    }
    return multiByte;
}

bool HasUtf8Sequence(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80 && SequenceAt(text, i) > 0) return true;
    return false;
}

}  // namespace orvane
