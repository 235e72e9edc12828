/*
 * Converts between Windows-1252 bytes and Unicode text in UTF-16 and UTF-8, one character at a
 * time. Bytes 0x80..0x9F go through a 32-entry table and all other bytes keep their value. The
 * reverse direction searches that table and turns anything without a byte into '?'.
 */
#include "base/Cp1252.h"

#include <array>
#include <cstdint>

namespace orvane {

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Writes one, two or three bytes. Every code unit from a code page byte is below 0x10000, so no
// four-byte form is needed.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

char16_t Cp1252ToUnicode(char byte) {
    auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80u];
    return b;
}

char UnicodeToCp1252(char32_t ch) {
    // The reverse lookup is a linear search of the 32 entries.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<char>(ch);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == ch) return static_cast<char>(0x80 + i);
    return '?';
}

std::u16string Cp1252ToUtf16(std::string_view bytes) {
    std::u16string s;
    s.reserve(bytes.size());
    for (char b : bytes) s.push_back(Cp1252ToUnicode(b));
    return s;
}

std::string Utf16ToCp1252(std::u16string_view text) {
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        bool high = c >= 0xD800 && c <= 0xDBFF;
        // A whole surrogate pair becomes a single '?'. A lone surrogate has no byte either and
        // also ends as '?'.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
            s.push_back('?');
        } else {
            s.push_back(UnicodeToCp1252(c));
        }
    }
    return s;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string s;
    s.reserve(bytes.size());
    for (char b : bytes) AppendUtf8(s, Cp1252ToUnicode(b));
    return s;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte sets the continuation count. A stray continuation byte or a lead of 0xF8
        // and above gives -1, and a sequence cut off by the end of the text fails the length
        // check.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) {
            s.push_back('?');
            ++i;
            continue;
        }
        // Lead bits are masked by 0x3F shifted right by the count, then six bits are added per
        // continuation. For example, C3 A9 gives 0x03, then 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a fresh start.
            s.push_back('?');
            ++i;
            continue;
        }
        // Overlong forms and surrogates are malformed, not characters.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            s.push_back('?');
        else
            s.push_back(UnicodeToCp1252(c));
        // A rejected overlong or surrogate form still consumes all its bytes: C0 80 decodes to 0
        // and gives one '?'.
        i += static_cast<std::size_t>(extra) + 1;
    }
    return s;
}

}  // namespace orvane
