// The built-in band plan: which part of a band is CW, phone or digital, used to guess the
// mode of a spot or a tuned frequency and to check a remembered frequency.
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

// Mode set bits of a segment; 0 is the gap below a band (outside).
inline constexpr int kModeSetCw = 1;
inline constexpr int kModeSetPhone = 2;
inline constexpr int kModeSetDigital = 4;

// A segment covers the frequencies below its upper edge that no earlier segment covers.
struct BandPlanSegment {
    std::int64_t upperKHz;
    int band;
    int modeSet;
};

inline constexpr int kBandPlanSize = 53;

inline constexpr std::array<BandPlanSegment, kBandPlanSize> kBandPlan{{
    {1810, 0, 0},       {1838, 0, 1},       {1840, 0, 5},   {1842, 0, 7},     {1950, 0, 3},
    {3500, 1, 0},       {3580, 1, 1},       {3620, 1, 4},   {4000, 1, 2},
    {7000, 2, 0},       {7035, 2, 1},       {7040, 2, 4},   {7045, 2, 6},     {7200, 2, 2},
    {10100, 3, 0},      {10140, 3, 1},      {10150, 3, 4},
    {14000, 4, 0},      {14070, 4, 1},      {14122, 4, 4},  {14350, 4, 2},
    {18068, 5, 0},      {18100, 5, 1},      {18110, 5, 4},  {18168, 5, 2},
    {21000, 6, 0},      {21070, 6, 1},      {21120, 6, 4},  {21150, 6, 3},    {21450, 6, 2},
    {24890, 7, 0},      {24920, 7, 1},      {24930, 7, 4},  {24990, 7, 2},
    {28000, 8, 0},      {28050, 8, 1},      {28150, 8, 5},  {28200, 8, 1},    {29700, 8, 2},
    {50000, 9, 0},      {50100, 9, 1},      {52000, 9, 2},
    {144000, 10, 0},    {144150, 10, 1},    {144400, 10, 2}, {146000, 10, 6},
    {430000, 11, 0},    {432000, 11, 7},    {432100, 11, 5}, {432400, 11, 2}, {440000, 11, 6},
    {1240000, 12, 0},   {1300000, 12, 7},
}};

struct PlanResult {
    int band;
    int modeSet;
    // Not positive, at or above the plan's last edge (band 17 then), or in a gap below a band.
    bool outside;
};

PlanResult PlanSegment(std::int64_t hertz);
// CW for a set with CW, else SSB with phone, else RTTY with digital, otherwise CW.
int ModeFromModeSet(int modeSet);

}  // namespace orvane
