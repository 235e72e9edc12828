// "Convert to Contest": the QSOs of a few days of the yearly log that carry contest exchanges
// moved into a new contest file (a contest logged in the QSO window by mistake, or by another
// program and imported as ordinary QSOs).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "contest/SelectContestModel.h"

namespace orvane {

class FileSystem;
class LogFiles;

namespace tocontestmsg {
inline constexpr std::string_view kTooLong = "Maximal allowed contest duration 3 days of same year!\r\nChange period.";
inline constexpr std::string_view kNoLog = "No QSO log file found for selected period.";
std::string NoneFound(long total);             // "No Contest QSOs found in " + total + " total QSOs in period."
std::string Question(long count, long total);  // count + " Contest QSOs of " + total + " total QSOs in period found. Convert ?"
}  // namespace tocontestmsg

// The period a contest may span: begin and end days in one year, at most 3 days (the 1st to the
// 3rd); the year, or none when the period is refused.
std::optional<int> ContestPeriodYear(const Period& period);

// The counting pass: the places in the yearly log of the QSOs of the period's days that have a
// sent or a received number, and how many QSOs the period holds.
struct ContestQsosFound {
    std::vector<int> places;
    long total = 0;
};
ContestQsosFound FindContestQsos(LogFiles& logs, int year, const Period& period, std::string& error);

struct ToContestResult {
    bool ok = false;
    long moved = 0;
    std::string message;  // why it stopped, when it did
};

// The converting pass over the places found before (never while reading the file): the QSOs
// appended to the new contest file of the selection as contest QSOs in one write, then each
// deleted in the yearly log. The worked list follows both. An existing contest file is refused.
ToContestResult MoveQsosToContest(LogFiles& logs, FileSystem& fs, int year, const std::vector<int>& places,
                                  const ContestSelection& target);

}  // namespace orvane
