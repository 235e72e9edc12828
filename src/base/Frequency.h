// Frequencies as the user types and reads them: kilohertz texts, band labels, and the
// choice of band and frequency of a QSO from what was typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

class Messages;
struct QsoRecord;

// Shown when a typed frequency lies outside every band; followed by the band labels.
inline constexpr std::string_view kUnknownBandWarningHead = "Frequency [MHz] different to known band begin:\r\n";
inline constexpr std::string_view kUnknownBandWarningTail =
    "\r\nand Frequency [kHz] outside usual band.\r\nBand will be designated as \"???\".";

inline constexpr std::int64_t kMaxKHzTyped = 100000000;

// Kilohertz with up to three decimals after "." or "," (so "14.025" is 14 kHz and 25 Hz):
// the result in hertz. The locale plays no part. An invalid or over-long part counts as 0.
std::int64_t ParseKHz(std::string_view text);
// Whether ParseKHz reads the whole text as a frequency: digits up to kMaxKHzTyped, then
// optionally "." or "," and decimal digits (those below 1 Hz are dropped). Blanks around it
// are allowed. The frequency field takes any text (the rest counts as 0); a command refuses it.
bool IsKHzText(std::string_view text);
// A trimmed band label of bands 0..16, in any case ("10g").
bool IsBandLabel(std::string_view text);
// 100 Hz resolution: "14025.5", "14025", "0.5"; "0" for less than 100 Hz; negative values
// keep their sign.
std::string FormatKHz(std::int64_t hertz);
// The band label for a frequency at or below the band's lower edge (no exact frequency),
// else the kilohertz.
std::string FrequencyText(int band, std::int64_t hertz);
// "1.8 / 3.5 / ... / 10G": the labels the frequency field accepts.
std::string BandLabelList();

}  // namespace orvane
