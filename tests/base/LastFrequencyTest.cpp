/*
 * Checks the table of last-used frequencies, kept per frequency class and band, and
 * DefaultFrequency, which returns the stored value for a class and band if it lies in that band
 * and otherwise a fallback frequency. Whatever DefaultFrequency returns is written back into the
 * table. Modes share a row when FreqClass gives them the same class. Band numbers outside the
 * table are filed under the unknown band, index 17, where a frequency outside every band is kept
 * and anything else becomes 0.
 */
#include "base/LastFrequency.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Mode numbers as the tests use them. Per the mode tests, SSB and AM share frequency class 1, CW
// has class 0 and PSK has class 3.
constexpr int kCw = 0, kSsb = 1, kAm = 3, kPsk = 5;

// Each case remembers one value and asks for it back. For example, 14350000 on band 4 is refused,
// because the band plan leaves a gap there, so the fallback 14010000 comes back instead.
TEST(LastFrequencyTest, RemembersAFrequencyThatLiesInTheBand) {
    struct Case {
        const char* name;
        int mode, band;
        std::int64_t stored, expected;
    } const cases[] = {
        {"nothing on 20 m CW", kCw, 4, 0, 14010000},
        {"a 40 m frequency in the 20 m slot", kCw, 4, 7010000, 14010000},
        {"20 m CW", kCw, 4, 14025000, 14025000},
        {"20 m phone", kSsb, 4, 14250000, 14250000},
        {"top edge of 20 m: in the plan's gap above", kSsb, 4, 14350000, 14010000},
        {"160 m below the plan", kCw, 0, 1805000, 1820000},
        {"160 m", kCw, 0, 1838000, 1838000},
        {"23 cm", kSsb, 12, 1296200000, 1296200000},
        // The plan stops at 23 cm; above it the band ranges decide.
        {"13 cm", kSsb, 13, 2320200000, 2320200000},
        {"9 cm", kCw, 14, 3400100000, 3400100000},
        {"6 cm", kPsk, 15, 5760100000, 5760100000},
        {"3 cm", kSsb, 16, 10368200000, 10368200000},
        {"nothing on 13 cm", kSsb, 13, 0, 2300010000},
        {"3 cm frequency in the 6 cm slot", kSsb, 15, 10368200000, 5650010000},
        // The unknown band keeps a frequency outside every band (60 m is not one of ours);
        // anything else there becomes 0, "no exact frequency", never 10 kHz.
        {"unknown band, nothing", kCw, 17, 0, 0},
        {"unknown band, 60 m", kSsb, 17, 5357000, 5357000},
        {"unknown band, just above 20 m", kCw, 17, 14351000, 14351000},
        {"unknown band, a 20 m frequency", kCw, 17, 14025000, 0},
        {"unknown band, negative", kCw, 17, -5000, 0},
    };
    for (const Case& c : cases) {
        // A fresh table per case, so no value remembered by an earlier case can leak into the next
        // one.
        LastFrequency table;
        table.remember(c.mode, c.band, c.stored);
        EXPECT_EQ(DefaultFrequency(table, c.mode, c.band), c.expected) << c.name;
        // The default is stored back, so it is asked for only once.
        EXPECT_EQ(table.hz[static_cast<std::size_t>(FreqClass(c.mode))][static_cast<std::size_t>(c.band)],
                  c.expected)
            << c.name;
    }
}

TEST(LastFrequencyTest, FallbackIsTheLowerEdgePlusTenKHz) {
    // One entry per band index. The test's name says each is the lower band edge plus 10 kHz, so
    // band 4 gives 14000000 + 10000 = 14010000. The last entry, the unknown band, has no edge and
    // gives 0.
    const std::int64_t expected[kBandCount] = {
        1820000,    3510000,    7010000,    10110000,   14010000,   18078000,   21010000,   24900000,   28010000,
        50010000,   144010000,  430010000,  1240010000, 2300010000, 3400010000, 5650010000, 10000010000, 0,
    };
    for (int b = 0; b < kBandCount; ++b) {
        EXPECT_EQ(FallbackFrequency(b), expected[b]) << b;
        // A fallback is itself kept when asked for again.
        LastFrequency table;
        // Remembering the fallback and then asking again must return it unchanged, so a fallback
        // counts as lying in its own band.
        table.remember(kCw, b, FallbackFrequency(b));
        EXPECT_EQ(DefaultFrequency(table, kCw, b), expected[b]) << b;
    }
    // Band indexes below 0 or past the table have no fallback and give 0.
    EXPECT_EQ(FallbackFrequency(-1), 0);
    EXPECT_EQ(FallbackFrequency(99), 0);
}

TEST(LastFrequencyTest, ModesOfOneClassShareTheirFrequency) {
    LastFrequency table;
    // Stored as SSB, read back as AM: both modes use class 1, so they share the entry. CW uses
    // class 0 and still gets the 20 m fallback. SSB on band 2 has no entry and falls back to
    // 7010000.
    table.remember(kSsb, 4, 14200000);
    EXPECT_EQ(DefaultFrequency(table, kAm, 4), 14200000);
    EXPECT_EQ(DefaultFrequency(table, kCw, 4), 14010000);
    EXPECT_EQ(DefaultFrequency(table, kSsb, 2), 7010000);
}

TEST(LastFrequencyTest, BandOutsideTheTableIsTheUnknownBand) {
    LastFrequency table;
    // Band 99 is filed under index 17 in row 0, the CW class. Asking with band -3 maps to index 17
    // as well, and 12345 lies outside every band, so it is kept.
    table.remember(kCw, 99, 12345);
    EXPECT_EQ(table.hz[0][17], 12345);
    EXPECT_EQ(DefaultFrequency(table, kCw, -3), 12345);
}

}  // namespace
}  // namespace orvane
