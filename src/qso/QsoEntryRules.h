// The text rules of the QSO entry fields: call normalisation and its display zero, the report
// fields that hold RST and exchange together, the UTC field and the duration question, and
// the line a removed entry is listed with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

// The display zero: "Ø" in Windows-1252; the stored call always has "0".
inline constexpr char kDisplayZero = '\xD8';

// The call as typed, back to what is stored: trimmed, display zero to "0", at most 15.
std::string CallFromDisplay(std::string_view text);
// The stored call as shown: "0" as zero (the display zero unless plain zeros are switched on).
std::string CallToDisplay(std::string_view call, char zero);

// Where a call fails the logging check: the first character that is not "A".."Z", a digit or
// "/" (its position), or the whole text when the trimmed call has 2 characters or fewer.
struct CallCheck {
    bool ok = true;
    std::size_t position = 0;
    std::size_t length = 0;
};
CallCheck CheckLogCall(std::string_view call);

// A report field: RST and exchange number together. Phone reports have a 2-character RST,
// the other modes 3; the rest (up to 19) is the number.
struct ReportParts {
    std::string rst;
    std::string nr;
};
ReportParts SplitReport(std::string_view text, int mode);
std::string JoinReport(std::string_view rst, std::string_view nr);
// After a mode change: phone keeps the first two characters of the RST, the other modes the
// first two and a "9". The exchange number stays.
std::string RecutReport(std::string_view text, int oldMode, int newMode);
// In CW a typed "+" is the word "PLUS" in the field; logged, the first "PLUS" is a "+" again.
std::string ReplaceFirstPlus(std::string_view nr);

// "hh:mm", "hhmm" or "h:mm" (a trailing " UTC" allowed).
bool ParseUtcField(std::string_view text, QsoTime& time);
std::string UtcFieldText(const QsoTime& time);
// Minutes of the day, no wrap at midnight: begun 23:58 and logged 00:10 is not longer.
bool LongerThanFiveMinutes(const QsoTime& begin, const QsoTime& end);

// The line of a removed entry in the recall list: begin "hh:mm", frequency or band, mode,
// call, name, QTH, remarks.
std::string RecallLine(const QsoRecord& rec);
// The "Search:" field of the recall list: the first row whose call begins with the typed text
// (upper-cased, the display zero read as "0"); -1 when none does or nothing is typed. The line
// begins with the time, which nobody searches for.
int RecallSearchRow(const std::vector<std::string>& calls, std::string_view typed);

}  // namespace orvane
