#include "cluster/SpotLine.h"

#include <cstdio>

#include "base/Frequency.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace {

constexpr std::size_t kFrequencyColumn = 8;   // 0-based: column 9
constexpr std::size_t kFrequencyEnd = 19;     // one past column 19
constexpr std::size_t kCallColumn = 20;       // column 21
constexpr std::size_t kCommentColumn = 33;    // column 34
constexpr std::size_t kCommentEnd = 61;       // one past column 61
constexpr std::size_t kTimeColumn = 64;       // column 65

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool FourDigitsAt(std::string_view line, std::size_t pos) {
    if (pos + 4 > line.size()) return false;
    for (std::size_t i = pos; i < pos + 4; ++i)
        if (!IsAsciiDigit(line[i])) return false;
    // The time stands alone: "Z", a blank or the end after it.
    return pos + 4 == line.size() || line[pos + 4] == 'Z' || line[pos + 4] == 'z' || IsBlank(line[pos + 4]);
}

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos;
}

std::size_t WordEnd(std::string_view line, std::size_t pos) {
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    return pos;
}

std::string_view Slice(std::string_view line, std::size_t from, std::size_t to) {
    if (from >= line.size() || to <= from) return {};
    return line.substr(from, std::min(to, line.size()) - from);
}

}  // namespace

std::int64_t SpotFrequencyHz(std::string_view field) {
    field = TrimSpace(field);
    if (field.empty() || !IsKHzText(field)) return 0;
    return ParseKHz(field);
}

std::optional<SpotFields> CutSpotLine(std::string_view line) {
    if (line.size() < kMinSpotLineLength) return std::nullopt;
    SpotFields spot;
    std::size_t colon = line.find(':');
    std::size_t fieldStart = kFrequencyColumn;
    if (colon != std::string_view::npos) {
        spot.spotter = UpperText(TrimBlanksAndTabs(line.substr(0, colon)).substr(0, kSpotterMax));
        // A spotter of nine characters ("DL8LAS-#:") reaches into the frequency column.
        fieldStart = std::max(fieldStart, colon + 1);
    }
    // The frequency is right-aligned to column 18; a longer one pushes everything after it.
    std::size_t freqStart = SkipBlanks(line, fieldStart);
    std::size_t freqEnd = WordEnd(line, freqStart);
    if (freqEnd <= kFrequencyEnd) freqEnd = std::max(freqEnd, std::min(kFrequencyEnd, line.size()));
    spot.frequencyHz = SpotFrequencyHz(Slice(line, fieldStart, freqEnd));

    std::size_t callStart = SkipBlanks(line, std::max(freqEnd, kFrequencyEnd));
    // A shift of more than a few columns is no overflow but a missing call: keep the columns.
    std::size_t shift = callStart > kCallColumn && callStart - kCallColumn <= 4 ? callStart - kCallColumn : 0;
    callStart = kCallColumn + shift;
    std::size_t callEnd = std::min(WordEnd(line, callStart), callStart + kSpotCallMax);
    spot.call = UpperText(TrimBlanksAndTabs(Slice(line, callStart, callEnd)));

    // Nodes with a comment column one narrower put the time at column 64.
    std::size_t timePos = std::string_view::npos;
    for (std::size_t candidate : {kTimeColumn + shift, kTimeColumn + shift - 1, kTimeColumn + shift + 1})
        if (FourDigitsAt(line, candidate)) {
            timePos = candidate;
            break;
        }
    if (timePos == std::string_view::npos) return std::nullopt;
    spot.timeText = std::string(line.substr(timePos, 4));
    int hour = (spot.timeText[0] - '0') * 10 + (spot.timeText[1] - '0');
    int minute = (spot.timeText[2] - '0') * 10 + (spot.timeText[3] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    spot.minuteOfDay = hour * 60 + minute;

    std::size_t commentEnd = std::min(kCommentEnd + shift, timePos);
    spot.comment = std::string(TrimBlanksAndTabs(Slice(line, kCommentColumn + shift, commentEnd)));
    return spot;
}

std::optional<std::string> ConvertClusterLine(std::string_view line, std::size_t maxLength) {
    std::string out;
    if (std::size_t de = line.find("DX de "); de != std::string_view::npos) {
        out = std::string(TrimSpace(line.substr(de + 6)));
    } else {
        // "show/dx" list: the spotter in "<...>" at the end, ">" in column 77 or 78.
        std::size_t gt = line.rfind('>');
        if (gt == std::string_view::npos || gt + 1 <= 76 || gt + 1 >= 79) return std::nullopt;
        std::size_t lt = line.rfind('<', gt);
        if (lt == std::string_view::npos || gt - lt <= 3 || gt - lt > 10) return std::nullopt;
        std::string_view lead = TrimSpace(line.substr(0, 6));
        if (lead.empty()) return std::nullopt;
        for (char c : lead)
            if (!IsAsciiDigit(c)) return std::nullopt;
        // The spotter without ">": with it, own-call and continent checks would never match.
        std::string spotter(line.substr(lt + 1, gt - lt - 1));
        out = PadOrCut(spotter + ":", 10);
        out += line.substr(0, 22);
        out += ' ';
        if (lt > 41) out += line.substr(41, lt - 41);
        out = PadOrCut(out, 64);
        out += Slice(line, 34, 39);
    }
    if (out.size() > maxLength) out.resize(maxLength);
    return out;
}

std::string BuildSpotLine(std::string_view ownCall, std::string_view kHzText, std::string_view call,
                          std::string_view remark, int hour, int minute) {
    std::string freq(TrimSpace(kHzText));
    if (freq.size() < 10) freq.insert(0, 10 - freq.size(), ' ');
    char time[8];
    std::snprintf(time, sizeof time, "%02d%02dZ", hour % 100, minute % 100);
    // The call is cut to its column: a longer one would push the time out of place and the
    // spot would be lost.
    return PadOrCut(TrimSpace(ownCall), 7) + ":" + freq + "  " + PadOrCut(TrimSpace(call), 13) +
           PadOrCut(TrimSpace(remark), 31) + time;
}

std::string SpotKHzText(std::int64_t hertz) {
    if (hertz < 0) hertz = 0;
    return std::to_string(hertz / 1000) + "." + std::to_string((hertz % 1000) / 100);
}

std::string DxCommandLine(std::string_view call, std::string_view kHzText, std::string_view remark) {
    std::string line = "DX " + std::string(TrimSpace(call)) + " " + std::string(TrimSpace(kHzText)) + " " +
                       std::string(TrimSpace(remark));
    line = std::string(TrimTrailingBlanks(line));
    if (line.size() > 80) line.resize(80);
    return line;
}

}  // namespace orvane
