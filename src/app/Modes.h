// The mode table as stored in records: index 0..18, 18 being "other" (named by the remarks).
#pragma once

#include <array>
#include <string_view>

namespace orvane {

struct ModeInfo {
    std::string_view adifName;
    std::string_view display;
};

inline constexpr int kModeCount = 19;
inline constexpr int kOtherModeIndex = 18;

inline constexpr std::array<ModeInfo, kModeCount> kModes{{
    {"CW", "CW"},     {"SSB", "SSB"},   {"RTTY", "RTTY"},   {"AM", "AM"},     {"FM", "FM"},
    {"PSK", "PSK"},   {"TOR", "AMTOR"}, {"PKT", "PKT"},     {"SSTV", "SSTV"}, {"ATV", "ATV"},
    {"PAC", "PACTR"}, {"CLO", "CLOVR"}, {"SAT", "SAT"},     {"FAX", "FAX"},   {"MT63", "MT63"},
    {"HELL", "HELL"}, {"", "CCW"},      {"MFSK", "MFSK"},   {"", ""},
}};

}  // namespace orvane
