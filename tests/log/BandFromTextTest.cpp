/*
 * Checks how BandFromText turns typed text into a band index and a frequency in hertz. A table of
 * cases runs in quiet mode, which must never ask anything. Two further tests run loudly: a
 * frequency outside every known band brings a warning with OK and Retry buttons. OK accepts the
 * text with band 17, and Retry makes the call fail.
 */
#include "log/BandFromText.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/FakeMessages.h"

namespace orvane {
namespace {

TEST(BandFromTextTest, BandFromTextTakesLabelsAndFrequencies) {
    // Known labels give their band's start frequency, so 10 is 10.1 MHz. Other numbers count as
    // kHz, with a comma as decimal point: 14025,5 gives 14025500 Hz. Band 17 is the unknown band,
    // and a failing text still leaves its kHz reading in frequencyHz, as 1799 gives 1799000.
    struct Case {
        const char* text;
        int band;
        std::int64_t hz;
        bool result;
    } const cases[] = {
        {"14", 4, 14000000, true},
        {" 7 ", 2, 7000000, true},
        {"10", 3, 10100000, true},  // 30 m, not 10 GHz
        {"10G", 16, 10000000000, true},
        {"10g", 16, 10000000000, true},
        {"1.8", 0, 1810000, true},
        {"432", 11, 430000000, true},
        {"14025,5", 4, 14025500, true},
        {"144300", 10, 144300000, true},
        {"10000000", 16, 10000000000, true},
        {"14.025", 17, 14025, false},
        {"1799", 17, 1799000, false},
        {"10500001", 17, 10500001000, false},
        {"???", 17, 0, false},
        {"", 17, 0, false},
    };
    // A fresh record and message sink for each case, so nothing carries over between cases.
    for (const Case& c : cases) {
        FakeMessages messages;
        QsoRecord rec;
        EXPECT_EQ(BandFromText(c.text, rec, true, messages), c.result) << c.text;
        EXPECT_EQ(rec.band, c.band) << c.text;
        EXPECT_EQ(rec.frequencyHz, c.hz) << c.text;
        EXPECT_TRUE(messages.asked.empty()) << "quiet asked for " << c.text;
    }
}

// The exact warning expected when a frequency fits no band, CRLF line ends included.
constexpr const char* kWarning =
    "Frequency [MHz] different to known band begin:\r\n"
    "1.8 / 3.5 / 7 / 10 / 14 / 18 / 21 / 24 / 28 / 50 / 144 / 432 / 1240 / 2300 / 3400 / 5600 / 10G\r\n"
    "and Frequency [kHz] outside usual band.\r\n"
    "Band will be designated as \"???\".";

// With OK the call succeeds but keeps band 17 and the text read as kHz: 14.025 gives 14025 Hz.
TEST(BandFromTextTest, UnknownBandWarnsAndOkKeepsTheTypedFrequency) {
    FakeMessages messages;
    messages.answers = {Answer::Ok};
    QsoRecord rec;
    EXPECT_TRUE(BandFromText("14.025", rec, false, messages));
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.asked[0].text, kWarning);
    EXPECT_EQ(messages.asked[0].buttons, Buttons::OkRetry);
    EXPECT_EQ(rec.band, 17);
    EXPECT_EQ(rec.frequencyHz, 14025);
}

// Retry makes the call fail so that the field can be asked again. The next text, 3550 kHz, lies in
// band 1 and brings no second question.
TEST(BandFromTextTest, UnknownBandRetryAsksForTheFieldAgain) {
    FakeMessages messages;
    messages.answers = {Answer::Retry};
    QsoRecord rec;
    EXPECT_FALSE(BandFromText("1799", rec, false, messages));
    EXPECT_EQ(messages.asked.size(), 1u);

    // A known band is never questioned.
    EXPECT_TRUE(BandFromText("3550", rec, false, messages));
    EXPECT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(rec.band, 1);
}

}  // namespace
}  // namespace orvane
