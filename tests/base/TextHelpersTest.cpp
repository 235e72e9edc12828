#include "base/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

// The whole byte map: ASCII letters, the three code page 437 umlauts, nothing else. The
// Windows-1252 umlauts (228 ä, 252 ü) stay as they are: the keys of stored logs were made so.
TEST(TextHelpersTest, UpperCharMapsExactlyTheLettersAndThreeUmlauts) {
    for (int b = 0; b < 256; ++b) {
        int expected = b;
        if (b >= 'a' && b <= 'z') expected = b - 32;
        if (b == 132) expected = 142;
        if (b == 148) expected = 153;
        if (b == 129) expected = 154;
        EXPECT_EQ(static_cast<unsigned char>(UpperChar(static_cast<char>(b))), expected) << "byte " << b;
    }
    EXPECT_EQ(UpperText(std::string("\x81\xFC" "dl1abc", 8)), std::string("\x9A\xFC" "DL1ABC", 8));
}

TEST(TextHelpersTest, NameCharactersAreLettersBlankAndTheUmlauts) {
    for (int b = 0; b < 256; ++b) {
        bool expected = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == ' ' || b == 132 || b == 142 ||
                        b == 148 || b == 153 || b == 129 || b == 154 || b == 225;
        bool isName = false;
        UpperChar(static_cast<char>(b), isName);
        EXPECT_EQ(isName, expected) << "byte " << b;
    }
}

// The capacity bounds the padding even when asked for more, and a damaged length writes nothing.
TEST(TextHelpersTest, PadBlanksStopsAtTheCapacity) {
    CountedString<8> s;
    s.chars.fill('x');
    s.assign("AB");
    PadBlanks(s, 5);
    EXPECT_EQ(std::string(s.chars.data(), 8), "AB   xxx");
    EXPECT_EQ(s.length, 2);
    PadBlanks(s, 200);
    EXPECT_EQ(std::string(s.chars.data(), 8), "AB      ");

    CountedString<4> damaged;
    damaged.chars.fill('y');
    damaged.length = 9;
    PadBlanks(damaged, 255);
    EXPECT_EQ(std::string(damaged.chars.data(), 4), "yyyy");
}

TEST(TextHelpersTest, PadCutRepeatRemoveTrim) {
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

TEST(TextHelpersTest, TokenizeSplitsOnRunsOfSeparators) {
    std::array<Token, kMaxTokens> t{};
    std::string text = "a,,b ;c";
    ASSERT_EQ(Tokenize(text, t), 3);
    EXPECT_EQ(t[0].start, 1);
    EXPECT_EQ(TokenText(text, t[1]), "b");
    EXPECT_EQ(t[1].start, 4);
    EXPECT_EQ(t[2].start, 7);

    text = "\t :;DL1ABC\t599:001;JO62QM";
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
    EXPECT_EQ(Tokenize(text, t), 20);
    EXPECT_EQ(TokenText(text, t[19]), "w19");
}

// Positions are bytes: a token may not start past 255 nor reach beyond it.
TEST(TextHelpersTest, TokenizeReadsOnlyTheFirst255Characters) {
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
    for (const Case& c : cases) EXPECT_EQ(NthWord(c.text, c.n), c.expected) << c.text << " #" << c.n;
}

}  // namespace
}  // namespace orvane
