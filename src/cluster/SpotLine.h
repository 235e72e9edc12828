// The spot line, the one layout every path of the cluster speaks: what follows "DX de " on a
// node's line ("W3LPL:     14025.0  K1ABC        comment                       1234Z"). Spotter
// and ":" in columns 1-9, the frequency in kHz ending at column 18, the call from 21, the
// comment from 34, the time "hhmm" and "Z" from 65. Cutting it apart and building it for own
// spots live here together, so that both keep the same columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::size_t kMinSpotLineLength = 67;  // shorter lines are no spots
inline constexpr std::size_t kSpotCallMax = 12;
inline constexpr std::size_t kSpotterMax = 9;
inline constexpr std::size_t kSpotCommentMax = 28;  // columns 34 to 61

// One spot cut from its line, before it is dated and stored.
struct SpotFields {
    std::string spotter;     // upper case, without ":" and blanks
    std::int64_t frequencyHz = 0;  // 0 when the field is no number
    std::string call;        // upper case, trimmed, at most 12 characters
    std::string timeText;    // "hhmm" as the line gives it
    int minuteOfDay = 0;     // from timeText
    std::string comment;     // trimmed
};

// The frequency field of a spot line: kilohertz with any number of decimals after "." or ","
// ("14025", "14025.0", "14047.90" as skimmers send); 0 for anything that is no such number.
std::int64_t SpotFrequencyHz(std::string_view field);

// The fields of a spot line (without "DX de "); none for a line that is too short or whose time
// does not convert. Lines whose frequency overflows its column (a long skimmer spotter, a
// 10 GHz frequency) shift the columns after it; the call, comment and time follow that shift,
// and the time is also found where nodes with a narrower comment column put it (column 64).
std::optional<SpotFields> CutSpotLine(std::string_view line);

// The line of a cluster's text turned into a spot line: the text after "DX de " of a live spot,
// or a "show/dx" list line ("  1824.7  W3LL   1-Mar-2026 0332Z  LSB   <K4FTO>") rearranged
// into the spot layout. None for any other line (prompts, announcements, WWV). At most
// maxLength characters.
std::optional<std::string> ConvertClusterLine(std::string_view line, std::size_t maxLength = 100);

// An own spot in the spot layout: the own call cut or padded to 7, ":", the kHz text
// right-aligned in 10, two blanks, the call cut or padded to 13, the remark cut or padded to
// 31, "hhmm" and "Z".
std::string BuildSpotLine(std::string_view ownCall, std::string_view kHzText, std::string_view call,
                          std::string_view remark, int hour, int minute);

// kHz with one decimal, the hundreds of hertz cut: 14025380 -> "14025.3".
std::string SpotKHzText(std::int64_t hertz);

// The node command that announces a spot: "DX " + call + " " + kHz + " " + remark (each
// trimmed), at most 80 characters.
std::string DxCommandLine(std::string_view call, std::string_view kHzText, std::string_view remark);

}  // namespace orvane
