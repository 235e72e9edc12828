// "Received RTTY": the bounded store, the word under a click, "Auto detect".
#include <gtest/gtest.h>

#include "radio/ReceivedText.h"

namespace orvane {
namespace {

TEST(ReceivedText, KeepsTheNewest500LinesOf80) {
    ReceivedText t;
    t.append(std::string(81, 'A'));  // the 81st character goes on in the next line
    ASSERT_EQ(t.lines().size(), 2u);
    EXPECT_EQ(t.lines()[0], std::string(80, 'A'));
    EXPECT_EQ(t.lines()[1], "A");
    EXPECT_EQ(t.takeCompleted(), std::vector<std::string>{std::string(80, 'A')});
    for (int i = 0; i < 600; ++i) t.append("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(t.lines().size(), kReceivedLines);
    EXPECT_EQ(t.lines().front(), "line 101");
    EXPECT_EQ(t.lines()[498], "line 599");
    EXPECT_EQ(t.lines().back(), "");
    t.clear();
    EXPECT_EQ(t.lines().size(), 1u);
}

TEST(ReceivedText, AutoDetectOffersTheCallAfterDe) {
    struct Case {
        const char* text;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"CQ CQ DE DL1ABC DL1ABC K ", {"DL1ABC"}},           // once: "DE" is used up
        {"DE K ", {}},                                         // too short
        {"de,ok2abc:", {"OK2ABC"}},                            // other separators, any case
        {"DE AB1CDEFGHIJKLMNOP ", {}},                         // 16 characters
        {"DE DK9XY ", {}},                                     // the own call
        {"DE F/DL1ABC/P-", {"F/DL1ABC/P"}},
        {"DE W1AW", {}},                                       // the word is not finished yet
    };
    for (const Case& c : cases) {
        ReceivedText t;
        t.autoDetect = true;
        t.detector().setOwnCall("dk9xy");
        EXPECT_EQ(t.append(c.text), c.offered) << c.text;
    }
    ReceivedText off;
    EXPECT_TRUE(off.append("DE DL1ABC ").empty());
}

TEST(ReceivedText, ClickTakesTheWholeWord) {
    EXPECT_EQ(WordAt("UR 599 DL1ABC/P K", 9), "DL1ABC/P");
    EXPECT_EQ(WordAt("UR 599 DL1ABC/P K", 7), "DL1ABC/P");
    EXPECT_EQ(WordAt("UR 599 DL1ABC/P K", 2), "");
    EXPECT_EQ(WordAt("UR", 40), "");
    // Into a contest window: calls to the call field, the rest to the exchange.
    for (const char* call : {"DL1ABC", "f/dl1abc/p", "4X4A", "K1A", "9A1A"}) EXPECT_TRUE(LooksLikeCall(call)) << call;
    for (const char* other : {"599", "001", "TEST", "5NN", "1A", "DL1ABC-1", "AB1CDEFGHIJKLMNOP", "JO62QM", "001JO62QM", "14K"})
        EXPECT_FALSE(LooksLikeCall(other)) << other;
}

}  // namespace
}  // namespace orvane
