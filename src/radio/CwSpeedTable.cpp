/*
 * Turns a speed-table entry and a weighting into a dot length or a displayed speed. The percent is
 * clamped to 0–90 and the entry to the table's range.
 */
#include "radio/CwSpeedTable.h"

#include <algorithm>

namespace orvane {

int CwSpeedIndexOf(int wpm) {
    for (int i = 0; i < kCwSpeedCount; ++i)
        if (kCwSpeedTable[static_cast<std::size_t>(i)].wpm == wpm) return i;
    return -1;
}

namespace {
// For weighting +10 % the factor is 110, and for -10 % it is 90. At entry 7 (20 WPM, 52 ms) these
// give 47,272 µs and 22 WPM, or 57,777 µs and 18 WPM.
int Factor(int weighting, int percent) {
    const int p = std::clamp(percent, 0, 90);  // a slower weighting of 100 % would stop the clock
    return weighting > 0 ? 100 + p : weighting < 0 ? 100 - p : 100;
}
std::size_t Clamp(int index) { return static_cast<std::size_t>(std::clamp(index, 0, kCwSpeedCount - 1)); }
}  // namespace

std::int64_t CwUnitMicroseconds(int index, int weighting, int percent) {
    return std::int64_t{kCwSpeedTable[Clamp(index)].unitMs} * 1000 * 100 / Factor(weighting, percent);
}

int CwWeightedWpm(int index, int weighting, int percent) {
    return kCwSpeedTable[Clamp(index)].wpm * Factor(weighting, percent) / 100;
}

}  // namespace orvane
