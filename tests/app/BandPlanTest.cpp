/*
 * Tests PlanSegment at band edges, the consistency of kBandPlan with BandOfFrequency, and the mode
 * preference of ModeFromModeSet.
 */
#include "app/BandPlan.h"

#include <gtest/gtest.h>

#include "app/Bands.h"

namespace orvane {
namespace {

// Frequencies that are not positive or lie above the plan give band 17 and are outside. A gap
// gives the band just above it with mode set 0; for example, 1950000 Hz gives band 1.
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

// The plan and the band ranges are two tables; a frequency the plan puts into a band must
// be of that band by the ranges too.
TEST(BandPlanTest, PlanSegmentsLieInsideTheirBandRanges) {
    // The plan has 53 segments with strictly rising upper edges in kHz, each starting at the
    // previous edge. Each segment with modes is checked at its lower edge, its midpoint and its
    // last hertz. For example, edges 1810 and 1838 give 1810000, 1824000 and 1837999 Hz.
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
    // Bit 1 gives 0, bit 2 gives 1 and bit 4 gives 2, with the lowest set bit winning. For
    // example, set 3 gives 0 and set 6 gives 1; set 0 also gives 0.
    const int expected[8] = {0, 0, 1, 0, 2, 0, 1, 0};
    for (int set = 0; set < 8; ++set) EXPECT_EQ(ModeFromModeSet(set), expected[set]) << set;
}

}  // namespace
}  // namespace orvane
