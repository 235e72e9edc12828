/*
 * Checks the band tables against fixed expectations. It covers the kHz ranges BandOfFrequency
 * uses, each band's stored lower edge, ADIF name and four-character label, the trimmed labels, the
 * ADIF mode names, and the mapping between band and contest band indices. The local kRanges table
 * is the reference several tests walk: it probes BandOfFrequency at every edge, is compared entry
 * by entry with kBandRanges, and is checked against the ADIF limits of each band's name.
 */
#include "base/Bands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "base/BandPlan.h"
#include "base/Modes.h"

namespace orvane {
namespace {

// One expected range per known band, 0 to 16. The last row of the band table has no range.
struct Range {
    int band;
    std::int64_t lo, hi;  // kHz, both included
};

// The band ranges as the log has always used them.
constexpr Range kRanges[] = {
    {0, 1800, 1950},        {1, 3500, 4000},         {2, 7000, 7300},         {3, 10100, 10150},
    {4, 14000, 14350},      {5, 18068, 18168},       {6, 21000, 21450},       {7, 24890, 24990},
    {8, 28000, 29700},      {9, 50000, 52000},       {10, 144000, 146000},    {11, 430000, 440000},
    {12, 1240000, 1300000}, {13, 2300000, 2450000},  {14, 3400000, 3475000},  {15, 5650000, 5850000},
    {16, 10000000, 10500000},
};

// Each range is probed 1 Hz below its low edge, at both edges, 999 Hz above the top and 1 kHz
// above it. For 20 m, 14350999 Hz still cuts to 14350 kHz and gives band 4, while 14351000 Hz
// gives the unknown band.
TEST(BandsTest, BandOfFrequencyAtEveryEdge) {
    for (const Range& r : kRanges) {
        SCOPED_TRACE("band " + std::to_string(r.band));
        EXPECT_EQ(BandOfFrequency(r.lo * 1000 - 1), kUnknownBand);  // below
        EXPECT_EQ(BandOfFrequency(r.lo * 1000), r.band);                 // at
        EXPECT_EQ(BandOfFrequency(r.hi * 1000), r.band);                 // at the top
        EXPECT_EQ(BandOfFrequency(r.hi * 1000 + 999), r.band);           // cut to whole kHz
        EXPECT_EQ(BandOfFrequency(r.hi * 1000 + 1000), kUnknownBand);  // above
    }
    EXPECT_EQ(BandOfFrequency(0), kUnknownBand);
    EXPECT_EQ(BandOfFrequency(-14000000), kUnknownBand);
    // The largest 64-bit value, zero and negatives all fall outside every range.
    EXPECT_EQ(BandOfFrequency(INT64_MAX), kUnknownBand);
    // Ten gigahertz in Hz exceeds the 32-bit range, so the frequency must be handled as 64-bit.
    EXPECT_EQ(BandOfFrequency(10000000000), 16);
    // 10500001000 Hz cuts to 10500001 kHz, one above the 3 cm top.
    EXPECT_EQ(BandOfFrequency(10500001000), kUnknownBand);
}

// The band rows stored in records: lower edge, ADIF name and the 4-character label.
TEST(BandsTest, BandTableAsStoredInRecords) {
    struct Row {
        std::int64_t lowerKHz;
        const char* adif;
        const char* label;
    } const rows[kBandCount] = {
        {1810, "160M", " 1.8"},    {3500, "80M", " 3.5"},     {7000, "40M", "  7 "},     {10100, "30M", "  10"},
        {14000, "20M", "  14"},    {18068, "17M", "  18"},    {21000, "15M", "  21"},    {24890, "12M", "  24"},
        {28000, "10M", "  28"},    {50000, "6M", "  50"},     {144000, "2M", " 144"},    {430000, "70CM", " 432"},
        {1240000, "23CM", "1240"}, {2300000, "13CM", "2300"}, {3400000, "9CM", "3400"},  {5650000, "6CM", "5600"},
        {10000000, "3CM", " 10G"}, {0, "", "??? "},
    };
    for (int b = 0; b < kBandCount; ++b) {
        SCOPED_TRACE("band " + std::to_string(b));
        const BandInfo& info = kBands[static_cast<std::size_t>(b)];
        // The stored lower edge need not equal the range's low edge: 160 m stores 1810 kHz while
        // its range begins at 1800.
        EXPECT_EQ(info.lowerEdgeKHz, rows[b].lowerKHz);
        EXPECT_EQ(BandLowerEdgeHz(b), rows[b].lowerKHz * 1000);
        EXPECT_EQ(info.adifName, rows[b].adif);
        EXPECT_EQ(info.label, rows[b].label);
    }
}

// The ranges themselves, edge by edge, beside the probes above.
TEST(BandsTest, RangeTableEdges) {
    // kRanges must have exactly one entry per kBandRanges entry, indexed by band.
    ASSERT_EQ(std::size(kRanges), kBandRanges.size());
    for (const Range& r : kRanges) {
        EXPECT_EQ(kBandRanges[static_cast<std::size_t>(r.band)].lowKHz, r.lo) << r.band;
        EXPECT_EQ(kBandRanges[static_cast<std::size_t>(r.band)].highKHz, r.hi) << r.band;
    }
}

TEST(BandsTest, LowerEdgeOfEveryBandLiesInItsRange) {
    // Each known band's stored lower edge must map back to that band, e.g. 1810 kHz lies in 1800
    // to 1950.
    for (int b = 0; b < kUnknownBand; ++b) EXPECT_EQ(BandOfFrequency(BandLowerEdgeHz(b)), b) << b;
    // The unknown band and indices outside the table give 0 Hz.
    EXPECT_EQ(BandLowerEdgeHz(kUnknownBand), 0);
    EXPECT_EQ(BandLowerEdgeHz(-1), 0);
    EXPECT_EQ(BandLowerEdgeHz(200), 0);
}

TEST(BandsTest, TrimmedLabels) {
    const char* expected[kBandCount] = {"1.8", "3.5", "7",    "10",   "14",   "18",   "21",  "24", "28",
                                        "50",  "144", "432",  "1240", "2300", "3400", "5600", "10G", "???"};
    for (int b = 0; b < kBandCount; ++b) {
        EXPECT_EQ(TrimmedBandLabel(b), expected[b]);
        EXPECT_EQ(kBands[static_cast<std::size_t>(b)].label.size(), 4u);
    }
}

// The names must be values of the ADIF Band enumeration (case does not matter there), and
// each band's range must lie within the ADIF limits of that name, so an exported FREQ and
// BAND never disagree.
TEST(BandsTest, AdifNamesAreLegalAndTheRangesFitTheirLimits) {
    struct Adif {
        const char* name;
        std::int64_t loKHz, hiKHz;
    } const adif[] = {
        {"2190m", 135, 137},        {"630m", 472, 479},          {"560m", 501, 504},
        {"160m", 1800, 2000},       {"80m", 3500, 4000},         {"60m", 5060, 5450},
        {"40m", 7000, 7300},        {"30m", 10100, 10150},       {"20m", 14000, 14350},
        {"17m", 18068, 18168},      {"15m", 21000, 21450},       {"12m", 24890, 24990},
        {"10m", 28000, 29700},      {"6m", 50000, 54000},        {"4m", 70000, 71000},
        {"2m", 144000, 148000},     {"1.25m", 222000, 225000},   {"70cm", 420000, 450000},
        {"33cm", 902000, 928000},   {"23cm", 1240000, 1300000},  {"13cm", 2300000, 2450000},
        {"9cm", 3300000, 3500000},  {"6cm", 5650000, 5925000},   {"3cm", 10000000, 10500000},
    };
    for (const Range& r : kRanges) {
        std::string name(kBands[static_cast<std::size_t>(r.band)].adifName);
        // ADIF band names compare without case, so "70CM" is looked up as "70cm", and its range
        // 430000 to 440000 kHz lies within 420000 to 450000.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const Adif* found = nullptr;
        for (const Adif& a : adif)
            if (name == a.name) found = &a;
        ASSERT_NE(found, nullptr) << name;
        EXPECT_GE(r.lo, found->loKHz) << name;
        EXPECT_LE(r.hi, found->hiKHz) << name;
    }
    // The unknown band has no range in kRanges and an empty name, so it never takes part in the
    // lookup.
    EXPECT_EQ(kBands[kUnknownBand].adifName, "");
}

// The ADIF Mode enumeration. "SAT" is the one stored name that is not in it: satellite
// contacts are a propagation mode in ADIF, and the ADIF writer has to carry that.
TEST(BandsTest, AdifModeNamesAreLegalExceptSatellite) {
    const std::set<std::string> legal = {
        "AM",   "ARDOP", "ATV",    "C4FM",  "CHIP",  "CLO",   "CONTESTI", "CW",    "DIGITALVOICE", "DOMINO",
        "DSTAR", "FAX",  "FM",     "FSK441", "FT8",  "HELL",  "ISCAT",    "JT4",   "JT9",          "JT44",
        "JT65", "MFSK",  "MSK144", "MT63",  "OLIVIA", "OPERA", "PAC",     "PAX",   "PKT",          "PSK",
        "PSK2K", "Q15",  "QRA64",  "ROS",   "RTTY",  "RTTYM", "SSB",      "SSTV",  "T10",          "THOR",
        "THRB", "TOR",   "V4",     "VOI",   "WINMOR", "WSPR",
    };
    std::set<std::string> illegal;
    for (const ModeInfo& m : kModes)
        if (!m.adifName.empty() && !legal.count(std::string(m.adifName))) illegal.insert(std::string(m.adifName));
    EXPECT_EQ(illegal, std::set<std::string>{"SAT"});
    EXPECT_EQ(kModes[16].adifName, "");  // CCW has no ADIF name
    EXPECT_EQ(kModes[kOtherMode].adifName, "");
}

TEST(BandsTest, ContestBandMapping) {
    // Bands 3, 5, 7 and 17 map to 14. The IsContestBand check below makes 14 the value of
    // kAllContestBands.
    const int contestOf[kBandCount] = {0, 1, 2, 14, 3, 14, 4, 14, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int b = 0; b < kBandCount; ++b) {
        EXPECT_EQ(ContestBandOfBand(b), contestOf[b]) << b;
        EXPECT_EQ(IsContestBand(b), contestOf[b] != kAllContestBands) << b;
        if (IsContestBand(b)) {
            // A contest band converts back to the band it came from.
            EXPECT_EQ(BandOfContestBand(ContestBandOfBand(b)), b) << b;
        }
    }
    // Band indices outside the table map to kAllContestBands.
    EXPECT_EQ(ContestBandOfBand(18), kAllContestBands);
    EXPECT_EQ(ContestBandOfBand(-1), kAllContestBands);
    EXPECT_FALSE(IsContestBand(18));
    EXPECT_FALSE(IsContestBand(-1));
    EXPECT_EQ(BandOfContestBand(0), 0);
    // Contest band 13 is the 3 cm band, 16. kAllContestBands and indices outside the table give
    // band 0.
    EXPECT_EQ(BandOfContestBand(13), 16);
    EXPECT_EQ(BandOfContestBand(kAllContestBands), 0);
    EXPECT_EQ(BandOfContestBand(99), 0);
    EXPECT_EQ(BandOfContestBand(-1), 0);
}

}  // namespace
}  // namespace orvane
