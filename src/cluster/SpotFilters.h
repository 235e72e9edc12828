// What the operator lets through the spot list: bands, mode classes, age, the suppression
// switches and the watch list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvane {

inline constexpr int kFilterBandBits = 13;
inline constexpr int kFilterBand432Up = 11;   // "432..." and every band above
inline constexpr int kFilterBandUnknown = 12; // "???": frequencies outside all bands; lets every band pass
inline constexpr int kWatchCount = 50;
inline constexpr std::size_t kWatchPartMax = 15;

// Suppress bits.
namespace suppress {
inline constexpr std::uint8_t kWorkedCalls = 1;     // "Wkd calls"
inline constexpr std::uint8_t kConfirmed = 2;       // "Cfmd " (countries confirmed)
inline constexpr std::uint8_t kWorkedTimes = 4;     // "worked" at least X times
inline constexpr std::uint8_t kOtherContinent = 8;  // "Origin on": spotter on another continent
inline constexpr std::uint8_t kContest = 16;        // no contest marking
inline constexpr std::uint8_t kIota = 32;           // no IOTA marking
inline constexpr std::uint8_t kIotaConfirmed = 64;  // no marking of confirmed IOTA references
}  // namespace suppress

struct WatchEntry {
    std::string callPart;   // at most 15 characters
    // "   X": also calls already worked on the band and mode class; "   -": only calls not yet worked.
    bool alsoWorked = false;
};

struct SpotFilters {
    std::uint16_t bands = 0x1FFF;  // 13 bits
    std::uint8_t modes = 0x7;      // CW, FONE, REST
    int maxAgeHours = 9;           // 1..9
    std::uint8_t suppressBits = 0;
    int workedTimes = 1;           // X of "worked"
    std::array<WatchEntry, kWatchCount> watch{};
};

// The band and mode class the list judges a frequency by: a frequency outside every band is
// the "???" band with every class; inside a band the band plan gives the class, and a comment
// naming RTTY, PSK or SSTV makes it REST.
struct SpotBandMode {
    int band = 17;
    int modeClass = -1;  // 0 CW, 1 FONE, 2 REST; -1 all classes
    bool insideBand() const { return band != 17; }
};
SpotBandMode BandModeOfSpot(std::int64_t frequencyHz, const std::string& comment);

// The band and mode filters of the list.
bool PassesBandFilter(const SpotFilters& filters, int band);
bool PassesModeFilter(const SpotFilters& filters, int modeClass);

}  // namespace orvane
