#include "base/Modes.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(ModesTest, ReportAndFrequencyClassOfEveryMode) {
    //                       CW SSB RTTY AM FM PSK ... 18, then out of range
    const int rst[] = {0, 1, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    const int freq[] = {0, 1, 2, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    const int modes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 255};
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        EXPECT_EQ(RstClass(modes[i]), rst[i]) << modes[i];
        EXPECT_EQ(FreqClass(modes[i]), freq[i]) << modes[i];
        EXPECT_LT(FreqClass(modes[i]), kFreqClassCount);
    }
    EXPECT_EQ(DefaultReport(0), "599");
    EXPECT_EQ(DefaultReport(1), "59");
    EXPECT_EQ(DefaultReport(4), "59");
    EXPECT_EQ(DefaultReport(2), "599");
    EXPECT_EQ(DefaultReport(18), "599");
}

// The mode rows stored in records: ADIF name and display name. Mode 18 is named by the
// remarks, so both are empty here. The ADIF spelling of mode 12 (satellite, a propagation
// mode in ADIF) is left to the ADIF writer's tests.
TEST(ModesTest, ModeTableAsStoredInRecords) {
    struct Row {
        const char* adif;
        const char* display;
    } const rows[kModeCount] = {
        {"CW", "CW"},   {"SSB", "SSB"},   {"RTTY", "RTTY"}, {"AM", "AM"},     {"FM", "FM"},
        {"PSK", "PSK"}, {"TOR", "AMTOR"}, {"PKT", "PKT"},   {"SSTV", "SSTV"}, {"ATV", "ATV"},
        {"PAC", "PACTR"}, {"CLO", "CLOVR"}, {nullptr, "SAT"}, {"FAX", "FAX"},   {"MT63", "MT63"},
        {"HELL", "HELL"}, {"", "CCW"},    {"MFSK", "MFSK"}, {"", ""},
    };
    for (int m = 0; m < kModeCount; ++m) {
        const ModeInfo& info = kModes[static_cast<std::size_t>(m)];
        if (rows[m].adif) { EXPECT_EQ(info.adifName, rows[m].adif) << m; }
        EXPECT_EQ(info.display, rows[m].display) << m;
        EXPECT_LE(info.display.size(), 5u) << m;
    }
}

TEST(ModesTest, ThreeWayClassOfAnyByte) {
    EXPECT_EQ(ThreeWayClass(0), 0);
    EXPECT_EQ(ThreeWayClass(1), 1);
    EXPECT_EQ(ThreeWayClass(2), 2);
    EXPECT_EQ(ThreeWayClass(200), 2);
    EXPECT_EQ(ThreeWayClass(255), 2);
}

}  // namespace
}  // namespace orvane
