/*
 * Checks the byte-level text helpers over all 256 byte values where that matters: upper-casing in
 * Windows-1252 and the flag for name characters, padding of a fixed-capacity CountedString,
 * padding, cutting and repeating, the trim variants each with its own byte set, digit tests,
 * tokenizing on runs of separators with 1-based byte positions, and picking the nth
 * blank-separated word. Trims return string_views into their input.
 */
#include "base/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orvane {
namespace {

// The whole byte map: ASCII letters and the small letters of Windows-1252, nothing else.
// "Ä" stays "Ä" and "ä" becomes "Ä" (a DOS table turned them into other letters).
TEST(TextHelpersTest, UpperCharMapsExactlyTheWindows1252Letters) {
    for (int b = 0; b < 256; ++b) {
        int expected = b;
        // ASCII a to z move down 32, the same step the Windows-1252 accented small letters take
        // below. 0xF7 is skipped because it is not a letter.
        if (b >= 'a' && b <= 'z') expected = b - 32;
        if (b >= 0xE0 && b <= 0xFE && b != 0xF7) expected = b - 32;
        // Three small letters in the 0x90 row have their capitals 16 below, for example 0x9A to
        // 0x8A. 0xFF has its capital at 0x9F.
        if (b == 0x9A || b == 0x9C || b == 0x9E) expected = b - 16;
        if (b == 0xFF) expected = 0x9F;
        EXPECT_EQ(static_cast<unsigned char>(UpperChar(static_cast<char>(b))), expected) << "byte " << b;
    }
    EXPECT_EQ(UpperText("m\xFCller \xC4\xE4 \xD4\xF4 \xDF \xE9"), "M\xDCLLER \xC4\xC4 \xD4\xD4 \xDF \xC9");
    // Bytes 0x81, 0x84 and 0x94 pass through unchanged. The length 9 is given explicitly to build
    // the string from exactly these bytes.
    EXPECT_EQ(UpperText(std::string("\x81\x84\x94" "dl1abc", 9)), std::string("\x81\x84\x94" "DL1ABC", 9));
}

TEST(TextHelpersTest, NameCharactersAreLettersBlankAndTheUmlauts) {
    for (int b = 0; b < 256; ++b) {
        bool expected = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == ' ' || b == 0xC4 || b == 0xE4 ||
                        b == 0xD6 || b == 0xF6 || b == 0xDC || b == 0xFC || b == 0xDF;
        bool isName = false;
        // This overload also reports through isName whether the byte counts as a name character:
        // ASCII letters, the blank, and the seven umlaut and sharp-s bytes listed.
        UpperChar(static_cast<char>(b), isName);
        EXPECT_EQ(isName, expected) << "byte " << b;
    }
}

// The capacity bounds the padding even when asked for more, and a damaged length writes nothing.
TEST(TextHelpersTest, PadBlanksStopsAtTheCapacity) {
    CountedString<8> s;
    // Filling the storage with 'x' first makes it visible which bytes PadBlanks writes beyond the
    // length.
    s.chars.fill('x');
    s.assign("AB");
    // Blanks are written up to position 5, but length stays at 2. A request for 200 stops at the
    // capacity of 8.
    PadBlanks(s, 5);
    EXPECT_EQ(std::string(s.chars.data(), 8), "AB   xxx");
    EXPECT_EQ(s.length, 2);
    PadBlanks(s, 200);
    EXPECT_EQ(std::string(s.chars.data(), 8), "AB      ");

    CountedString<4> damaged;
    damaged.chars.fill('y');
    // The length is larger than the capacity of 4, so PadBlanks writes no byte at all.
    damaged.length = 9;
    PadBlanks(damaged, 255);
    EXPECT_EQ(std::string(damaged.chars.data(), 4), "yyyy");
}

TEST(TextHelpersTest, PadCutRepeatRemoveTrim) {
    // PadOrCut returns exactly the given width, cutting or padding with blanks. RepeatText gives
    // "" for a count of zero or less. TrimmedLength drops only trailing blanks, so " A" is 2.
    EXPECT_EQ(PadOrCut("DL1ABC", 4), "DL1A");
    EXPECT_EQ(PadOrCut("DL", 4), "DL  ");
    EXPECT_EQ(PadOrCut("", 0), "");
    EXPECT_EQ(RepeatText("-=", 3), "-=-=-=");
    EXPECT_EQ(RepeatText("x", 0), "");
    EXPECT_EQ(RepeatText("x", -2), "");
    EXPECT_EQ(RemoveBlanks(" J O 62 "), "JO62");
    EXPECT_EQ(TrimmedLength("AB  "), 2u);
    EXPECT_EQ(TrimmedLength("  "), 0u);
    EXPECT_EQ(TrimmedLength(" A"), 2u);
}

// Each trim strips exactly the bytes its name gives: a byte of another set (tab, CR, 0x1F,
// the no-break space 0xA0) stays where a caller relies on it, at either end.
TEST(TextHelpersTest, EachTrimStripsExactlyItsSet) {
    using Trim = std::string_view (*)(std::string_view);
    // front and back tell which ends a trim works on. strips is the set of bytes it removes there.
    struct Variant {
        const char* name;
        Trim trim;
        bool front;
        bool back;
        bool (*strips)(unsigned char);
    } const variants[] = {
        {"TrimBlanks", TrimBlanks, true, true, [](unsigned char b) { return b == ' '; }},
        {"TrimLeadingBlanks", TrimLeadingBlanks, true, false, [](unsigned char b) { return b == ' '; }},
        {"TrimTrailingBlanks", TrimTrailingBlanks, false, true, [](unsigned char b) { return b == ' '; }},
        {"TrimBlanksAndTabs", TrimBlanksAndTabs, true, true, [](unsigned char b) { return b == ' ' || b == '\t'; }},
        {"TrimBlanksTabsAndLineBreaks", TrimBlanksTabsAndLineBreaks, true, true,
         [](unsigned char b) { return b == ' ' || b == '\t' || b == '\r' || b == '\n'; }},
        {"TrimTrailingLineBreaks", TrimTrailingLineBreaks, false, true,
         [](unsigned char b) { return b == '\r' || b == '\n'; }},
        {"TrimSpace", TrimSpace, true, true, [](unsigned char b) { return b <= 0x20; }},
    };
    for (const Variant& v : variants) {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            // The same byte is put twice at each end of "D L". The blank in the middle checks that
            // only the ends are trimmed. For example, TrimLeadingBlanks with byte ' ' must give "D
            // L  ".
            const std::string text = std::string(2, c) + "D L" + std::string(2, c);
            std::string expected = "D L";
            if (!(v.front && v.strips(static_cast<unsigned char>(b)))) expected = std::string(2, c) + expected;
            if (!(v.back && v.strips(static_cast<unsigned char>(b)))) expected += std::string(2, c);
            EXPECT_EQ(v.trim(text), expected) << v.name << " byte " << b;
        }
    }
}

// The bytes of the table above, named, mixed and at the edges of the text.
TEST(TextHelpersTest, TrimsOfMixedRuns) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view (*trim)(std::string_view);
        std::string_view text;
        std::string_view expected;
    } const cases[] = {
        {TrimBlanks, "", ""},
        {TrimBlanks, "    ", ""},
        {TrimBlanks, " \t DL1ABC \t ", "\t DL1ABC \t"},
        {TrimBlanks, " \xA0" "DL\xA0 ", "\xA0" "DL\xA0"},
        {TrimLeadingBlanks, "  DL  ", "DL  "},
        {TrimTrailingBlanks, "  DL  ", "  DL"},
        {TrimTrailingBlanks, "   ", ""},
        {TrimBlanksAndTabs, "\t \tJO62QM \t", "JO62QM"},
        {TrimBlanksAndTabs, " \r\nJO62 \r\n", "\r\nJO62 \r\n"},
        {TrimBlanksAndTabs, "\x1F" "A\x1F", "\x1F" "A\x1F"},
        {TrimBlanksAndTabs, " \t\t ", ""},
        {TrimBlanksTabsAndLineBreaks, "\r\n\t K1ABC,\t\r\n", "K1ABC,"},
        {TrimBlanksTabsAndLineBreaks, "\v\fK1\v", "\v\fK1\v"},
        {TrimTrailingLineBreaks, "DL1ABC \r\n\r", "DL1ABC "},
        {TrimTrailingLineBreaks, "\r\nA\r \n", "\r\nA\r "},
        {TrimSpace, "\x00\x09\x0D\x1F 14.025 \x20\x0A"sv, "14.025"},
        {TrimSpace, "\xA0" "14\xA0", "\xA0" "14\xA0"},
        {TrimSpace, "\x7F" "x\x7F", "\x7F" "x\x7F"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.trim(c.text), c.expected) << '"' << c.text << '"';
    // A line read with its ending and blank padding, as the reference lists trim it.
    EXPECT_EQ(TrimBlanksAndTabs(TrimTrailingLineBreaks(" DL1ABC\t JO62QM \r\n")), "DL1ABC\t JO62QM");
    // The line-break trim stops at the blank, so only "\n" goes. The blank trim then removes the
    // blank and stops at "\r", which stays.
    EXPECT_EQ(TrimBlanksAndTabs(TrimTrailingLineBreaks("DL1ABC\r \n")), "DL1ABC\r");
}

TEST(TextHelpersTest, AsciiDigitsAreOnlyZeroToNine) {
    // Only '0' to '9' count. Other digits of the code page, such as superscripts, do not.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(IsAsciiDigit(static_cast<char>(b)), b >= '0' && b <= '9') << "byte " << b;
}

TEST(TextHelpersTest, TokenizeSplitsOnRunsOfSeparators) {
    std::array<Token, kMaxTokens> t{};
    std::string text = "a,,b ;c";
    // Separators are blank, comma, semicolon, colon and tab, and a run of them counts as one.
    // Starts are 1-based: in "a,,b ;c", a is at 1, b at 4 and c at 7.
    ASSERT_EQ(Tokenize(text, t), 3);
    EXPECT_EQ(t[0].start, 1);
    EXPECT_EQ(TokenText(text, t[1]), "b");
    EXPECT_EQ(t[1].start, 4);
    EXPECT_EQ(t[2].start, 7);

    text = "\t :;DL1ABC\t599:001;JO62QM";
    // The leading run of separators yields no empty token. The four tokens are DL1ABC, 599, 001
    // and JO62QM.
    ASSERT_EQ(Tokenize(text, t), 4);
    EXPECT_EQ(TokenText(text, t[0]), "DL1ABC");
    EXPECT_EQ(TokenText(text, t[3]), "JO62QM");
    EXPECT_EQ(t[3].length, 6);

    EXPECT_EQ(Tokenize("", t), 0);
    EXPECT_EQ(Tokenize(" ,;:\t", t), 0);
}

TEST(TextHelpersTest, TokenizeStopsAtTwentyTokens) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "w" + std::to_string(i) + " ";
    std::array<Token, kMaxTokens> t{};
    // Of 25 words, only the first 20 become tokens. The rest are dropped without an error.
    EXPECT_EQ(Tokenize(text, t), 20);
    EXPECT_EQ(TokenText(text, t[19]), "w19");
}

// Positions are bytes: a token may not start past 255 nor reach beyond it.
TEST(TextHelpersTest, TokenizeReadsOnlyTheFirst255Characters) {
    // The token starts at byte 251, and only bytes up to 255 are read, so it is cut to the 5 bytes
    // "ABCDE" and "KLM" is never seen.
    std::string text(250, ' ');
    text += "ABCDEFGHIJ KLM";
    std::array<Token, kMaxTokens> t{};
    ASSERT_EQ(Tokenize(text, t), 1);
    EXPECT_EQ(t[0].start, 251);
    EXPECT_EQ(t[0].length, 5);
}

TEST(TextHelpersTest, NthWordCountsBlankSeparatedWords) {
    struct Case {
        const char* text;
        int n;
        const char* expected;
    } const cases[] = {
        {"  PSK31  via sat", 1, "PSK31"}, {"  PSK31  via sat", 2, "via"}, {"  PSK31  via sat", 3, "sat"},
        {"  PSK31  via sat", 4, ""},      {"a,b c", 1, "a,b"},            {"", 1, ""},
        {"   ", 1, ""},                   {"one", 0, ""},                 {"one", -1, ""},
    };
    // Words are split on blanks only, so "a,b" is one word. An n of zero or less, or past the last
    // word, gives "".
    for (const Case& c : cases) EXPECT_EQ(NthWord(c.text, c.n), c.expected) << c.text << " #" << c.n;
}

}  // namespace
}  // namespace orvane
