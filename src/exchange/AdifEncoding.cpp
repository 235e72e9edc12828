#include "exchange/AdifEncoding.h"

namespace orvane {

void Utf8Detector::feed(std::string_view bytes) {
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // The byte order mark EF BB BF at the very start.
        if (seen_ < 3) {
            static constexpr unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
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
        if (c >= 0xC2 && c <= 0xDF) pending_ = 1;
        else if (c >= 0xE0 && c <= 0xEF) pending_ = 2;
        else if (c >= 0xF0 && c <= 0xF4) pending_ = 3;
        else invalid_ = true;
        multiByte_ = true;
    }
}

}  // namespace orvane
