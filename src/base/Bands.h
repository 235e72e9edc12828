// The band table as stored in records: index 0..17, 17 being the unknown band "???". Also
// the frequency ranges that decide a band, and the mapping to the contest bands.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvane {

struct BandInfo {
    std::int64_t lowerEdgeKHz;
    std::string_view adifName;
    std::string_view label;  // 4 characters, text exports
};

inline constexpr int kBandCount = 18;
inline constexpr int kUnknownBand = 17;

inline constexpr std::array<BandInfo, kBandCount> kBands{{
    {1810, "160M", " 1.8"},   {3500, "80M", " 3.5"},    {7000, "40M", "  7 "},
    {10100, "30M", "  10"},   {14000, "20M", "  14"},   {18068, "17M", "  18"},
    {21000, "15M", "  21"},   {24890, "12M", "  24"},   {28000, "10M", "  28"},
    {50000, "6M", "  50"},    {144000, "2M", " 144"},   {430000, "70CM", " 432"},
    {1240000, "23CM", "1240"}, {2300000, "13CM", "2300"}, {3400000, "9CM", "3400"},
    {5650000, "6CM", "5600"}, {10000000, "3CM", " 10G"}, {0, "", "??? "},
}};

// The frequencies (kHz, both ends included) that belong to each known band.
struct BandRange {
    std::int64_t lowKHz;
    std::int64_t highKHz;
};

inline constexpr std::array<BandRange, kUnknownBand> kBandRanges{{
    {1800, 1950},         {3500, 4000},         {7000, 7300},       {10100, 10150},
    {14000, 14350},       {18068, 18168},       {21000, 21450},     {24890, 24990},
    {28000, 29700},       {50000, 52000},       {144000, 146000},   {430000, 440000},
    {1240000, 1300000},   {2300000, 2450000},   {3400000, 3475000}, {5650000, 5850000},
    {10000000, 10500000},
}};

// The band of a frequency in hertz (cut to whole kHz); 17 outside every range.
int BandOfFrequency(std::int64_t hertz);
// Any index outside 0..16 is the unknown band.
int ValidBandIndex(int band);
// The frequency that stands for a band without exact frequency: its lower edge in hertz.
std::int64_t BandLowerEdgeHz(int band);
// The label without its blanks: "1.8", "7", "10G", "???".
std::string_view TrimmedBandLabel(int band);
// The name a band list shows: "160M" ... "3CM", and "???" for the unknown band (and any index
// outside the table), so that an out-of-band frequency still names its band.
std::string_view BandName(int band);

// Contest bands: 0 = 1.8 ... 13 = 10G, 14 = all bands.
inline constexpr int kContestBandCount = 15;
inline constexpr int kAllContestBands = 14;

// 30, 17 and 12 m, which have no contests, and the unknown band give 14.
int ContestBandOfBand(int band);
// 0 and everything unknown give 0 (160 m); callers never pass "all bands".
int BandOfContestBand(int contestBand);
bool IsContestBand(int band);

}  // namespace orvane
