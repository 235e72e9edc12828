/*
 * Checks the conversions between single-byte code page 1252 text and Unicode in UTF-16 and UTF-8.
 * It covers a round trip of all 256 byte values, a table of single characters checked in both
 * directions, and what becomes of characters the code page cannot hold. Those are replaced by a
 * question mark, as are malformed or overlong UTF-8 and surrogates.
 */
#include "app/Cp1252.h"

#include <gtest/gtest.h>

#include <set>

namespace orvane {
namespace {

// Builds a string holding each byte value from 0 to 255 once and in order, so each index equals
// its byte.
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
    // A set of 256 distinct units from 256 bytes proves the mapping is one to one.
    EXPECT_EQ(std::set<char16_t>(u.begin(), u.end()).size(), 256u) << "two bytes share a character";
    EXPECT_EQ(Utf16ToCp1252(u), bytes);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
}

TEST(Cp1252Test, KnownCharacters) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    } const cases[] = {
        {0x41, u'A'},     {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x92, u'\u2019'}, {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'}, {0xDF, u'\u00DF'}, {0xE4, u'\u00E4'}, {0xFC, u'\u00FC'}, {0x81, u'\u0081'},
    };
    // The 0x81 case is one of the undefined bytes: it maps to the code point of the same number
    // and back.
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUnicode(static_cast<char>(c.byte)), c.unicode) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp1252(c.unicode)), c.byte) << int(c.byte);
    }
    // 0xE4 becomes the two UTF-8 bytes of U+00E4, and 0x80 the three bytes of the euro sign
    // U+20AC.
    EXPECT_EQ(Cp1252ToUtf8("\xE4\x80"), "\xC3\xA4\xE2\x82\xAC");
}

TEST(Cp1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Utf16ToCp1252(u"D\u0100\u4E2D"), "D??");
    EXPECT_EQ(Utf16ToCp1252(u"a\U0001F600b"), "a?b");          // one character, two units
    EXPECT_EQ(Utf16ToCp1252(std::u16string(1, u'\xD800')), "?");  // lone surrogate
    EXPECT_EQ(Utf8ToCp1252("M\xC3\xBCller \xE2\x82\xAC"), "M\xFCller \x80");
    // An invalid lead byte is replaced on its own, and reading goes on with the next 'b'.
    EXPECT_EQ(Utf8ToCp1252("a\xFF" "b"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");           // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xB1"), "?");       // overlong "1"
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "?");   // encoded surrogate
    // A well-formed four-byte sequence still gives one '?', since its character lies beyond the
    // code page.
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");
}

}  // namespace
}  // namespace orvane
