/*
 * Converts and checks the text of the QSO entry fields. It turns calls between their stored and
 * displayed form and checks them for logging. It splits report fields into RST and exchange
 * number, and recuts them when the mode changes. It also parses and formats the UTC field and
 * builds and searches the lines of the recall list. The functions keep no state; RecutReport is
 * built from SplitReport and JoinReport.
 */
#include "qso/QsoEntryRules.h"

#include <algorithm>
#include <cstdio>

#include "base/Bands.h"
#include "base/Frequency.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace {

constexpr std::size_t kCallLength = 15;
constexpr std::size_t kNumberLength = 19;

// Only upper-case letters count, so a lower-case call fails CheckLogCall at its first letter.
bool IsCallChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }

// The phone RST class gives 2 characters (e.g. "59"); every other class gives 3 (e.g. "599").
std::size_t RstLength(int mode) { return RstClass(mode) == kRstPhone ? 2 : 3; }

}  // namespace

std::string CallFromDisplay(std::string_view text) {
    std::string call(TrimBlanks(text));
    std::replace(call.begin(), call.end(), kDisplayZero, '0');
    // The cut comes after trimming, so outer blanks never use up the 15 characters.
    if (call.size() > kCallLength) call.resize(kCallLength);
    return call;
}

std::string CallToDisplay(std::string_view call, char zero) {
    std::string shown(call);
    std::replace(shown.begin(), shown.end(), '0', zero);
    return shown;
}

CallCheck CheckLogCall(std::string_view call) {
    for (std::size_t i = 0; i < call.size(); ++i)
        if (!IsCallChar(call[i])) return {false, i, 1};
    // This is reached only when every character passed the loop, so the text holds no blank. "DL"
    // fails with the whole text marked, "DL1" passes, and an empty call gives {false, 0, 0}.
    if (TrimBlanks(call).size() <= 2) return {false, 0, call.size()};
    return {};
}

ReportParts SplitReport(std::string_view text, int mode) {
    const std::size_t n = RstLength(mode);
    ReportParts parts;
    // substr clamps to the text, so a short field gives a short RST and an empty number. CW
    // "579001" gives rst "579" and nr "001"; phone "59001" gives "59" and "001".
    parts.rst = std::string(text.substr(0, n));
    if (text.size() > n) parts.nr = std::string(text.substr(n, kNumberLength));
    return parts;
}

std::string JoinReport(std::string_view rst, std::string_view nr) { return std::string(rst) + std::string(nr); }

std::string RecutReport(std::string_view text, int oldMode, int newMode) {
    ReportParts parts = SplitReport(text, oldMode);
    // The first two characters are kept whatever the old length. CW "579001" to phone gives
    // "57001"; phone "59001" to CW gives "599001".
    std::string rst = parts.rst.substr(0, 2);
    if (RstClass(newMode) != kRstPhone) rst += '9';
    return JoinReport(rst, parts.nr);
}

std::string ReplaceFirstPlus(std::string_view nr) {
    std::string out(nr);
    const std::size_t at = out.find("PLUS");
    if (at != std::string::npos) out.replace(at, 4, "+");
    return out;
}

bool ParseUtcField(std::string_view text, QsoTime& time) {
    text = TrimBlanks(text);
    // Only a suffix with text before it is stripped; the rest is trimmed again, so "12:05  UTC"
    // becomes "12:05".
    if (text.size() > 4 && text.substr(text.size() - 4) == " UTC") text = TrimBlanks(text.substr(0, text.size() - 4));
    std::string digits;
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == ':' && colon == std::string_view::npos) {
            colon = i;
        } else {
            return false;
        }
    }
    int hour = 0, minute = 0;
    if (colon != std::string_view::npos) {
        // Every character before the colon is a digit, so the colon's position is the hour's digit
        // count. "9:05" gives 9 and 5; "12:5" and "123:45" are rejected.
        const std::size_t hourDigits = colon, minuteDigits = text.size() - colon - 1;
        if (hourDigits < 1 || hourDigits > 2 || minuteDigits != 2) return false;
        hour = std::stoi(digits.substr(0, hourDigits));
        minute = std::stoi(digits.substr(hourDigits));
    } else {
        // Without a colon there must be exactly four digits: "1205" gives 12:05, while "905" is
        // rejected.
        if (digits.size() != 4) return false;
        hour = std::stoi(digits.substr(0, 2));
        minute = std::stoi(digits.substr(2));
    }
    // The range is checked after parsing, so "2460" and "24:00" are rejected and time stays
    // unchanged.
    if (hour > 23 || minute > 59) return false;
    time.hour = static_cast<std::uint8_t>(hour);
    time.minute = static_cast<std::uint8_t>(minute);
    return true;
}

std::string UtcFieldText(const QsoTime& time) {
    // An out-of-range time gives an empty string; RecallLine shows it as "--:--".
    if (time.hour > 23 || time.minute > 59) return {};
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", time.hour, time.minute);
    return buf;
}

bool LongerThanFiveMinutes(const QsoTime& begin, const QsoTime& end) {
    // 12:00 to 12:05 gives 725 < 725, which is false; 12:00 to 12:06 is true.
    return begin.hour * 60 + begin.minute + 5 < end.hour * 60 + end.minute;
}

std::string RecallLine(const QsoRecord& rec) {
    std::string line = UtcFieldText(rec.utc1);
    if (line.empty()) line = "--:--";
    line += ' ';
    // A known frequency wins; with frequencyHz 0 the band label is shown instead.
    line += rec.frequencyHz > 0 ? FormatKHz(rec.frequencyHz) : std::string(TrimmedBandLabel(rec.band));
    line += ' ';
    // A mode index outside the table shows "?".
    line += rec.mode < kModeCount ? std::string(kModes[rec.mode].display) : std::string("?");
    for (std::string_view field : {rec.callSign.view(), rec.name.view(), rec.qth.view(), rec.remarks.view()}) {
        line += ' ';
        line += TrimBlanks(field);
    }
    return line;
}

int RecallSearchRow(const std::vector<std::string>& calls, std::string_view typed) {
    // The typed text and each row are upper-cased, so the prefix match ignores case.
    std::string key = UpperText(TrimBlanks(typed));
    std::replace(key.begin(), key.end(), kDisplayZero, '0');
    if (key.empty()) return -1;
    for (std::size_t row = 0; row < calls.size(); ++row)
        if (UpperText(calls[row]).starts_with(key)) return static_cast<int>(row);
    return -1;
}

}  // namespace orvane
