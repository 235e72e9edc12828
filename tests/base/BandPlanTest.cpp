#include "base/BandPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Bands.h"

namespace orvane {
namespace {

TEST(BandPlanTest, SegmentsAtTheBandEdges) {
    struct Case {
        const char* name;
        std::int64_t hz;
        int band, modeSet;
        bool outside;
    } const cases[] = {
        {"not positive", 0, 17, 0, true},
        {"negative", -14000000, 17, 0, true},
        {"100 Hz, gap below 160 m", 100, 0, 0, true},
        {"1799 kHz: outside, band 0", 1799000, 0, 0, true},
        {"just below 1810", 1809999, 0, 0, true},
        {"160 m CW", 1810000, 0, 1, false},
        {"1838 kHz", 1838000, 0, 5, false},
        {"1840 kHz", 1840000, 0, 7, false},
        {"top of 160 m", 1949999, 0, 3, false},
        {"1950 kHz: gap below 80 m", 1950000, 1, 0, true},
        {"3580 kHz", 3580000, 1, 4, false},
        {"7040 kHz", 7040000, 2, 6, false},
        {"7200 kHz: gap below 30 m", 7200000, 3, 0, true},
        {"30 m digital", 10145000, 3, 4, false},
        {"14070 kHz", 14070000, 4, 4, false},
        {"20 m phone", 14200000, 4, 2, false},
        {"14349.9 kHz", 14349900, 4, 2, false},
        {"14350 kHz: gap below 17 m", 14350000, 5, 0, true},
        {"21120 kHz", 21120000, 6, 3, false},
        {"28150 kHz", 28150000, 8, 1, false},
        {"29699.9 kHz", 29699900, 8, 2, false},
        {"6 m CW", 50050000, 9, 1, false},
        {"2 m phone", 144300000, 10, 2, false},
        {"2 m FM", 145500000, 10, 6, false},
        {"146 MHz: gap below 70 cm", 146000000, 11, 0, true},
        {"432.2 MHz", 432200000, 11, 2, false},
        {"23 cm", 1296200000, 12, 7, false},
        {"top of the plan", 1299999999, 12, 7, false},
        {"1300 MHz: no plan", 1300000000, 17, 0, true},
        {"13 cm: no plan", 2320000000, 17, 0, true},
    };
    for (const Case& c : cases) {
        PlanResult r = PlanSegment(c.hz);
        EXPECT_EQ(r.band, c.band) << c.name;
        EXPECT_EQ(r.modeSet, c.modeSet) << c.name;
        EXPECT_EQ(r.outside, c.outside) << c.name;
    }
}

// One row per band of the plan: the gap just below the band, its lower edge, just below its
// top, the top (already the gap below the next band, or off the plan after 23 cm) and just
// above. The plan's edges are exclusive at the top while the band ranges include it, so the
// top is where a wrong comparison shows.
TEST(BandPlanTest, EveryPlannedBandAtItsEdges) {
    struct Row {
        int band;
        std::int64_t lowKHz, topKHz;
        int firstSet, lastSet;  // mode sets at the lower edge and just below the top
        int nextBand;           // whose gap (or 17, no plan) begins at the top
    } const rows[] = {
        {0, 1810, 1950, 1, 3, 1},         {1, 3500, 4000, 1, 2, 2},        {2, 7000, 7200, 1, 2, 3},
        {3, 10100, 10150, 1, 4, 4},       {4, 14000, 14350, 1, 2, 5},      {5, 18068, 18168, 1, 2, 6},
        {6, 21000, 21450, 1, 2, 7},       {7, 24890, 24990, 1, 2, 8},      {8, 28000, 29700, 1, 2, 9},
        {9, 50000, 52000, 1, 2, 10},      {10, 144000, 146000, 1, 6, 11},  {11, 430000, 440000, 7, 6, 12},
        {12, 1240000, 1300000, 7, 7, 17},
    };
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kBandPlan.back().band + 1));
    for (const Row& r : rows) {
        SCOPED_TRACE("band " + std::to_string(r.band));
        struct Probe {
            const char* where;
            std::int64_t hz;
            PlanResult expected;
        } const probes[] = {
            {"just below the band", r.lowKHz * 1000 - 1, {r.band, 0, true}},
            {"lower edge", r.lowKHz * 1000, {r.band, r.firstSet, false}},
            {"just below the top", r.topKHz * 1000 - 1, {r.band, r.lastSet, false}},
            {"top", r.topKHz * 1000, {r.nextBand, 0, true}},
            {"just above", r.topKHz * 1000 + 1000, {r.nextBand, 0, true}},
        };
        for (const Probe& p : probes) {
            PlanResult got = PlanSegment(p.hz);
            EXPECT_EQ(got.band, p.expected.band) << p.where;
            EXPECT_EQ(got.modeSet, p.expected.modeSet) << p.where;
            EXPECT_EQ(got.outside, p.expected.outside) << p.where;
        }
    }
}

// Every segment of the plan as the log has always had it, read back through PlanSegment at
// both of its ends, so that a changed edge or mode set fails.
TEST(BandPlanTest, EverySegmentAsPlanned) {
    struct Row {
        int band;
        std::vector<std::pair<std::int64_t, int>> segments;  // upper edge kHz, mode set
    };
    const Row rows[] = {
        {0, {{1810, 0}, {1838, 1}, {1840, 5}, {1842, 7}, {1950, 3}}},
        {1, {{3500, 0}, {3580, 1}, {3620, 4}, {4000, 2}}},
        {2, {{7000, 0}, {7035, 1}, {7040, 4}, {7045, 6}, {7200, 2}}},
        {3, {{10100, 0}, {10140, 1}, {10150, 4}}},
        {4, {{14000, 0}, {14070, 1}, {14122, 4}, {14350, 2}}},
        {5, {{18068, 0}, {18100, 1}, {18110, 4}, {18168, 2}}},
        {6, {{21000, 0}, {21070, 1}, {21120, 4}, {21150, 3}, {21450, 2}}},
        {7, {{24890, 0}, {24920, 1}, {24930, 4}, {24990, 2}}},
        {8, {{28000, 0}, {28050, 1}, {28150, 5}, {28200, 1}, {29700, 2}}},
        {9, {{50000, 0}, {50100, 1}, {52000, 2}}},
        {10, {{144000, 0}, {144150, 1}, {144400, 2}, {146000, 6}}},
        {11, {{430000, 0}, {432000, 7}, {432100, 5}, {432400, 2}, {440000, 6}}},
        {12, {{1240000, 0}, {1300000, 7}}},
    };
    std::size_t count = 0;
    std::int64_t lowerKHz = 0;
    for (const Row& r : rows) {
        for (auto [upperKHz, set] : r.segments) {
            SCOPED_TRACE("segment below " + std::to_string(upperKHz) + " kHz");
            ASSERT_LT(count, kBandPlan.size());
            EXPECT_EQ(kBandPlan[count].upperKHz, upperKHz);
            EXPECT_EQ(kBandPlan[count].band, r.band);
            EXPECT_EQ(kBandPlan[count].modeSet, set);
            for (std::int64_t hz : {std::max<std::int64_t>(lowerKHz * 1000, 1), upperKHz * 1000 - 1}) {
                PlanResult got = PlanSegment(hz);
                EXPECT_EQ(got.band, r.band) << hz;
                EXPECT_EQ(got.modeSet, set) << hz;
                EXPECT_EQ(got.outside, set == 0) << hz;
            }
            lowerKHz = upperKHz;
            ++count;
        }
    }
    EXPECT_EQ(count, 53u);
    EXPECT_EQ(kBandPlan.size(), 53u);
}

// The plan and the band ranges are two tables; a frequency the plan puts into a band must
// be of that band by the ranges too.
TEST(BandPlanTest, PlanSegmentsLieInsideTheirBandRanges) {
    ASSERT_EQ(kBandPlan.size(), 53u);
    std::int64_t lower = 0;
    for (const BandPlanSegment& s : kBandPlan) {
        ASSERT_GT(s.upperKHz, lower);
        if (s.modeSet != 0) {
            for (std::int64_t hz : {lower * 1000, (lower + s.upperKHz) * 500, s.upperKHz * 1000 - 1}) {
                EXPECT_EQ(BandOfFrequency(hz), s.band) << hz;
                EXPECT_EQ(PlanSegment(hz).band, s.band) << hz;
            }
        }
        lower = s.upperKHz;
    }
}

TEST(BandPlanTest, ModeFromModeSetPrefersCwThenPhoneThenDigital) {
    const int expected[8] = {0, 0, 1, 0, 2, 0, 1, 0};
    for (int set = 0; set < 8; ++set) EXPECT_EQ(ModeFromModeSet(set), expected[set]) << set;
}

}  // namespace
}  // namespace orvane
