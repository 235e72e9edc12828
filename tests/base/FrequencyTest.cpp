/*
 * Tests the kilohertz text of the frequency field: ParseKHz turns text into hertz, IsKHzText says
 * whether the whole text was read, and FormatKHz writes kHz to one decimal. FrequencyText chooses
 * between that text and a band label, and a round trip ties parsing to formatting.
 */
#include "base/Frequency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>


namespace orvane {
namespace {

// The frequency field reads any text (the parts it cannot read count as 0); IsKHzText says
// whether the whole text was a frequency, which a command needs to refuse the rest.
TEST(FrequencyTest, ParseKHz) {
    // Rows with whole false show what parsing keeps from partly readable text, such as the
    // fraction after an overlong integer part.
    struct Case {
        const char* text;
        std::int64_t hz;
        bool whole;
    } const cases[] = {
        {"14", 14000, true},
        {"14.025", 14025, true},  // three decimals are hertz: 14 kHz and 25 Hz
        {"14025,5", 14025500, true},
        {"14025.5", 14025500, true},
        {"14025.05", 14025050, true},
        {"14025.5678", 14025567, true},
        {" 7010 ", 7010000, true},
        {"14.", 14000, true},
        {"0", 0, true},
        {"000000000000000000000014", 14000, true},
        {".5", 500, false},
        {"", 0, false},
        {"abc", 0, false},
        {"7010.x", 7010000, false},
        {"x.5", 500, false},
        {"-5", 0, false},
        {"+5", 0, false},
        {"1e3", 0, false},
        {"14 025", 0, false},
        {"14.0.5", 14000, false},
        {"100000000", 100000000000, true},
        {"100000001", 0, false},
        {"123456789012345678901234567890", 0, false},  // not wrapped around
        {"123456789012345678901234567890.5", 500, false},
        {"0x10", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseKHz(c.text), c.hz) << '"' << c.text << '"';
        EXPECT_EQ(IsKHzText(c.text), c.whole) << '"' << c.text << '"';
    }
}

// Only surrounding spaces and the case of G are tolerated.
TEST(FrequencyTest, IsBandLabel) {
    for (const char* label : {"1.8", " 3.5 ", "7", "10", "432", "10G", "10g", "5600"}) EXPECT_TRUE(IsBandLabel(label)) << label;
    for (const char* text : {"???", "", "1.80", "10 G", "160M", "14025"}) EXPECT_FALSE(IsBandLabel(text)) << text;
}

// Sub-100 Hz parts are cut toward zero, not rounded: 999 gives 0.9, and -50 gives 0 with no sign.
// The int64 extremes must format without overflow.
TEST(FrequencyTest, FormatKHz) {
    struct Case {
        std::int64_t hz;
        const char* text;
    } const cases[] = {
        {0, "0"},          {50, "0"},        {99, "0"},       {100, "0.1"},   {500, "0.5"},
        {999, "0.9"},      {1000, "1"},      {1500, "1.5"},   {14025000, "14025"}, {14025500, "14025.5"},
        {14025550, "14025.5"}, {14025099, "14025"}, {10368000000, "10368000"},
        {-14025500, "-14025.5"}, {-500, "-0.5"}, {-50, "0"},
        {INT64_MAX, "9223372036854775.8"}, {INT64_MIN, "-9223372036854775.8"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatKHz(c.hz), c.text) << c.hz;
}

// Only multiples of 100 Hz come back exactly, since the text keeps one decimal of kHz.
TEST(FrequencyTest, FormattedKHzReadsBackToTheSameHundredHertz) {
    for (std::int64_t hz : {100LL, 1810000LL, 14025500LL, 144300100LL, 2320200000LL, 10368000000LL})
        EXPECT_EQ(ParseKHz(FormatKHz(hz)), hz) << hz;
}

TEST(FrequencyTest, FrequencyTextShowsTheLabelForABandWithoutExactFrequency) {
    struct Case {
        int band;
        std::int64_t hz;
        const char* text;
    } const cases[] = {
        {4, 14000000, "14"},   {4, 13999000, "14"},  {4, 14000100, "14000.1"}, {0, 1810000, "1.8"},
        {0, 1805000, "1.8"},   {2, 7000000, "7"},    {16, 10000000000, "10G"},  {17, 0, "???"},
        {17, 5000, "5"},       {200, 0, "???"},
    };
    for (const Case& c : cases) EXPECT_EQ(FrequencyText(c.band, c.hz), c.text) << c.band << " " << c.hz;
}

}  // namespace
}  // namespace orvane
