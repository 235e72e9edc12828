// One stored spot and one entry of the spot list the window shows.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

struct DxSpot {
    std::int64_t spotTime = 0;      // minutes since the day origin, UTC (day number x 1440 + minute)
    std::int64_t frequencyHz = 0;   // 64-bit: spots on 13 cm and up pass 2^31 Hz
    std::string call;               // empty: a deleted spot
    std::string timeText;           // "hhmm" as the line gave it
    std::string comment;
    std::string spotter;
    std::uint64_t sequence = 0;     // 1 for the first spot of the run, counting on across the ring
};

// Background colours of the list (0xRRGGBB).
namespace spotcolour {
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kOwnCall = 0x00FF00;
inline constexpr std::uint32_t kNewMultiplier = 0xFFFF00;
inline constexpr std::uint32_t kWatched = 0xFFB0A0;
inline constexpr std::uint32_t kNewIota = 0x00FFFF;
inline constexpr std::uint32_t kWorkedIota = 0xC0FFFF;
inline constexpr std::uint32_t kUnknownCountry = 0xFFA0FF;
inline constexpr std::uint32_t kNewCountry = 0xFF60FF;
inline constexpr std::uint32_t kNewBandMode = 0xFFC0FF;
}  // namespace spotcolour

enum class NameMark : std::uint8_t { Black = 0, Blue = 1, Magenta = 2 };

struct DisplayEntry {
    std::uint64_t sequence = 0;  // of the spot shown
    std::uint32_t colour = spotcolour::kWhite;
    NameMark nameMark = NameMark::Black;
    std::uint16_t country = 0;   // entry of the country table, 0 none
    std::string prefix;          // of that entry, as the list shows it
};

}  // namespace orvane
