#include "base/Cp1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace orvane {
namespace {

std::string AllBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
    return s;
}

// Every stored byte must come back unchanged from a window, also the five bytes the code
// page leaves undefined.
TEST(Cp1252Test, AllBytesSurviveTheTripThroughUnicode) {
    std::string bytes = AllBytes();
    std::u16string u = Cp1252ToUtf16(bytes);
    ASSERT_EQ(u.size(), 256u);
    EXPECT_EQ(std::set<char16_t>(u.begin(), u.end()).size(), 256u) << "two bytes share a character";
    EXPECT_EQ(Utf16ToCp1252(u), bytes);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
}

// 0x80..0x9F, the part where Windows-1252 differs from Latin-1. The five bytes the code page
// leaves undefined stand for the C1 control of the same number.
constexpr char16_t kExpectedHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The system's charmap of the code page (Debian's locales package), byte -> code point;
// empty when it is not installed.
std::map<int, char32_t> SystemCharmap() {
    std::map<int, char32_t> map;
    const char* path = "/usr/share/i18n/charmaps/CP1252.gz";
    if (!std::filesystem::exists(path)) return map;
    FILE* p = popen((std::string("gzip -dc ") + path).c_str(), "r");
    if (!p) return map;
    char line[256];
    // Lines like "<U20AC>     /x80         EURO SIGN".
    while (std::fgets(line, sizeof line, p)) {
        unsigned code = 0, byte = 0;
        if (std::sscanf(line, "<U%x> /x%x", &code, &byte) == 2 && byte < 256) map[static_cast<int>(byte)] = code;
    }
    pclose(p);
    return map;
}

TEST(Cp1252Test, UpperControlRangeMatchesTheCodePage) {
    for (int b = 0x80; b <= 0x9F; ++b) {
        EXPECT_EQ(Cp1252ToUnicode(static_cast<char>(b)), kExpectedHigh[b - 0x80]) << std::hex << b;
        EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp1252(kExpectedHigh[b - 0x80])), b) << std::hex << b;
    }
    std::map<int, char32_t> charmap = SystemCharmap();
    if (charmap.empty()) GTEST_SKIP() << "no CP1252 charmap installed; checked against the table above only";
    EXPECT_EQ(charmap.size(), 251u);  // all bytes but the five undefined ones
    for (int b = 0; b < 256; ++b) {
        auto it = charmap.find(b);
        if (it == charmap.end()) {
            // Undefined in the code page: kept as the C1 control, so the byte survives.
            EXPECT_EQ(Cp1252ToUnicode(static_cast<char>(b)), static_cast<char16_t>(b)) << std::hex << b;
            continue;
        }
        EXPECT_EQ(Cp1252ToUnicode(static_cast<char>(b)), it->second) << std::hex << b;
        EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp1252(it->second)), b) << std::hex << b;
        if (b >= 0x80 && b <= 0x9F) { EXPECT_EQ(kExpectedHigh[b - 0x80], it->second) << std::hex << b; }
    }
}

TEST(Cp1252Test, KnownCharacters) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    } const cases[] = {
        {0x41, u'A'},     {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x92, u'\u2019'}, {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'}, {0xDF, u'\u00DF'}, {0xE4, u'\u00E4'}, {0xFC, u'\u00FC'}, {0x81, u'\u0081'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUnicode(static_cast<char>(c.byte)), c.unicode) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp1252(c.unicode)), c.byte) << int(c.byte);
    }
    EXPECT_EQ(Cp1252ToUtf8("\xE4\x80"), "\xC3\xA4\xE2\x82\xAC");
}

TEST(Cp1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Utf16ToCp1252(u"D\u0100\u4E2D"), "D??");
    EXPECT_EQ(Utf16ToCp1252(u"a\U0001F600b"), "a?b");          // one character, two units
    EXPECT_EQ(Utf16ToCp1252(std::u16string(1, u'\xD800')), "?");  // lone surrogate
    EXPECT_EQ(Utf8ToCp1252("M\xC3\xBCller \xE2\x82\xAC"), "M\xFCller \x80");
    EXPECT_EQ(Utf8ToCp1252("a\xFF" "b"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");           // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xB1"), "?");       // overlong "1"
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "?");   // encoded surrogate
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");
}

}  // namespace
}  // namespace orvane
