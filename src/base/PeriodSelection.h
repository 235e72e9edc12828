// The rules of the period dialog "Select Period": which years it offers, the one run of
// selected years, the dates its pickers open with, and the period it returns.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"

namespace orvane {

class Clock;
class Messages;

// What the dialog asks of the station: messages, today's date, the files' names (for the years
// offered), the further operators and the running one.
struct PeriodDialogServices {
    Messages& messages;
    const Clock& clock;
    std::function<std::vector<std::string>()> fileNames;
    std::function<std::vector<std::string>()> operators;
    std::function<std::string()> currentOperator;
};

namespace periodmsg {
inline constexpr std::string_view kNoQsoData = "No QSO data found";
inline constexpr std::string_view kBeginAfterEnd = "Begin after end.";
}  // namespace periodmsg

enum class PeriodKind : unsigned char {
    OneYear = 0,        // returns year
    YearsOrPeriod = 1,  // opens on the years page
    PeriodFirst = 2,    // opens on the period page with begin and end
};

// Filled in by the caller and returned in place.
struct PeriodRequest {
    PeriodKind kind = PeriodKind::OneYear;
    std::string year;         // result of kind OneYear
    DateTimeValue begin = 0;  // first day (or minute) of the period
    DateTimeValue end = 0;    // last day or last minute of the period
    // Only years that have a yearly log ("LOG_"), for callers that open that file.
    bool yearlyLogsOnly = false;
};

// Dates before this day of the date-time scale (18 May 1927) stand for "not set".
inline constexpr DateTimeValue kUnsetDateLimit = 10000;

// The years of the known files, ascending and each once: a yearly log gives characters 5..8
// of its name, a contest file the two-digit year at 5..6. Emptied entries and names without
// a readable year are passed over.
std::vector<int> PeriodYears(const std::vector<std::string>& fileNames, bool yearlyLogsOnly = false);

// The selection as one run of years: everything between the first and the last selected line.
std::vector<bool> ContiguousRun(std::vector<bool> selected);

// 1 January 00:00 of first to 31 December 23:59 of last.
Period YearsPeriod(int first, int last);

struct PickerDates {
    DateTimeValue from = 0;  // whole days
    DateTimeValue to = 0;
};
// The dates the "From" and "To" pickers open with: both at most today, an unset "To" is
// today, an unset "From" is 1 January of today's year, a "From" after "To" becomes "To".
PickerDates InitialPickerDates(DateTimeValue begin, DateTimeValue end, DateTimeValue today);

// true when "From" lies on a later day than "To".
bool BeginAfterEnd(DateTimeValue from, DateTimeValue to);

// The QSO filter of a returned period: both days whole, the last one up to its last minute.
// Both 0 stays "every QSO".
Period InclusivePeriod(DateTimeValue begin, DateTimeValue end);

}  // namespace orvane
