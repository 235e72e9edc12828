// The 20 CW speeds the Send window offers, in words per minute, with the dot length of each as
// the station has always keyed it (1032 / WPM ms, rounded as listed).
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

inline constexpr int kCwSpeedCount = 20;

struct CwSpeed {
    std::uint8_t wpm;
    std::uint8_t unitMs;
};

inline constexpr std::array<CwSpeed, kCwSpeedCount> kCwSpeedTable = {{
    {8, 129}, {10, 103}, {12, 86}, {14, 74}, {16, 64}, {18, 57}, {19, 54}, {20, 52}, {21, 49}, {22, 47},
    {23, 45}, {24, 43}, {26, 40}, {28, 37}, {30, 34}, {32, 32}, {34, 30}, {36, 28}, {38, 27}, {40, 26},
}};

// The entry (0-based) of exactly that speed, -1 when the table does not hold it.
int CwSpeedIndexOf(int wpm);
// Characters per minute as the speed list shows them: five times the WPM.
inline int CwSpeedCpm(int index) { return kCwSpeedTable[static_cast<std::size_t>(index)].wpm * 5; }
// The dot length in microseconds at a speed-table entry with "+"/"*" weighting: the table's
// unit x 100 / (100 + percent) (faster) or / (100 - percent) (slower).
std::int64_t CwUnitMicroseconds(int index, int weighting, int percent);
// The speed the keyer is given for an entry with that weighting: WPM x (100 +- percent) / 100.
int CwWeightedWpm(int index, int weighting, int percent);

}  // namespace orvane
