// The mode table as stored in records: index 0..18, 18 being "other" (named by the remarks).
// Also the classes into which the modes fall: the report class and the frequency class.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvane {

struct ModeInfo {
    std::string_view adifName;
    std::string_view display;
};

// The modes by their index in records.
enum class Mode : std::uint8_t {
    Cw, Ssb, Rtty, Am, Fm, Psk, Tor, Pkt, Sstv, Atv, Pac, Clo, Sat, Fax, Mt63, Hell, Ccw, Mfsk, Other
};
constexpr int ModeIndex(Mode mode) { return static_cast<int>(mode); }

inline constexpr int kModeCount = ModeIndex(Mode::Other) + 1;
inline constexpr int kOtherMode = ModeIndex(Mode::Other);
inline constexpr int kSatelliteModeIndex = ModeIndex(Mode::Sat);
inline constexpr int kCcwModeIndex = ModeIndex(Mode::Ccw);

inline constexpr std::array<ModeInfo, kModeCount> kModes{{
    {"CW", "CW"},     {"SSB", "SSB"},   {"RTTY", "RTTY"},   {"AM", "AM"},     {"FM", "FM"},
    {"PSK", "PSK"},   {"TOR", "AMTOR"}, {"PKT", "PKT"},     {"SSTV", "SSTV"}, {"ATV", "ATV"},
    {"PAC", "PACTR"}, {"CLO", "CLOVR"}, {"SAT", "SAT"},     {"FAX", "FAX"},   {"MT63", "MT63"},
    {"HELL", "HELL"}, {"", "CCW"},      {"MFSK", "MFSK"},   {"", ""},
}};

// Report classes: 0 CW (three-digit RST), 1 phone (two-digit report), 2 digital (RST).
inline constexpr int kRstCw = 0;
inline constexpr int kRstPhone = 1;
inline constexpr int kRstDigital = 2;

// Frequency classes index the remembered frequencies: CW, phone, RTTY, all others.
inline constexpr int kFreqClassCount = 4;

constexpr bool IsPhoneMode(int mode) {
    return mode == ModeIndex(Mode::Ssb) || mode == ModeIndex(Mode::Am) || mode == ModeIndex(Mode::Fm);
}

// The report class; also what counts as "the same mode" in the worked lists.
constexpr int RstClass(int mode) {
    return mode == ModeIndex(Mode::Cw) ? kRstCw : IsPhoneMode(mode) ? kRstPhone : kRstDigital;
}

constexpr int FreqClass(int mode) {
    return mode == ModeIndex(Mode::Cw) ? 0 : IsPhoneMode(mode) ? 1 : mode == ModeIndex(Mode::Rtty) ? 2 : 3;
}

// A stored class byte read back: 0 and 1 as they are, anything else digital.
constexpr int ThreeWayClass(int value) { return value == 0 ? 0 : value == 1 ? 1 : 2; }

// "599" for CW and digital, "59" for phone.
constexpr std::string_view DefaultReport(int mode) { return RstClass(mode) == kRstPhone ? "59" : "599"; }

}  // namespace orvane
