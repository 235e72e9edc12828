// The band table as stored in records: index 0..17, 17 being the unknown band "???".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvane {

// One row per stored band index; e.g. index 4 has lower edge 14000 kHz, ADIF name "20M", label "
// 14".
struct BandInfo {
    std::int64_t lowerEdgeKHz;
    std::string_view adifName;
    std::string_view label;  // 4 characters, text exports
};

inline constexpr int kBandCount = 18;
inline constexpr int kUnknownBandIndex = 17;

// Rows are in ascending lower edge from index 0 to 16, then the unknown band.
inline constexpr std::array<BandInfo, kBandCount> kBands{{
    {1810, "160M", " 1.8"},   {3500, "80M", " 3.5"},    {7000, "40M", "  7 "},
    {10100, "30M", "  10"},   {14000, "20M", "  14"},   {18068, "17M", "  18"},
    {21000, "15M", "  21"},   {24890, "12M", "  24"},   {28000, "10M", "  28"},
    {50000, "6M", "  50"},    {144000, "2M", " 144"},   {430000, "70CM", " 432"},
    {1240000, "23CM", "1240"}, {2300000, "13CM", "2300"}, {3400000, "9CM", "3400"},
    {5650000, "6CM", "5600"}, {10000000, "3CM", " 10G"}, {0, "", "??? "},
}};

}  // namespace orvane
