/*
 * Computes what the period dialog works with: the years of the known files, the selected lines
 * stretched into one run, the dates the pickers open with, and the returned period widened to
 * whole days. A date's whole part is its day, so std::floor cuts a value to the start of its day.
 */
#include "base/PeriodSelection.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/LogFileNames.h"
#include "platform/Paths.h"

namespace orvane {

std::vector<int> PeriodYears(const std::vector<std::string>& fileNames, bool yearlyLogsOnly) {
    std::vector<int> years;
    for (const std::string& fileName : fileNames) {
        const std::string name = UpperName(fileName);
        if (name.empty()) continue;  // a contest file converted to QSOs
        std::optional<int> year = YearlyLogYear(name);
        // A "LOG_" name with an unreadable year is passed over rather than read as a contest file.
        // With yearlyLogsOnly, contest files give no year at all.
        if (!year && !yearlyLogsOnly && name.rfind("LOG_", 0) != 0) year = ContestFileYear(name);
        if (year) years.push_back(*year);
    }
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

std::vector<bool> ContiguousRun(std::vector<bool> selected) {
    auto first = std::find(selected.begin(), selected.end(), true);
    if (first == selected.end()) return selected;
    // base() of the reverse iterator points one past the last true, so fill covers first to last
    // inclusive: {0,1,0,0,1,0} becomes {0,1,1,1,1,0}.
    auto last = std::find(selected.rbegin(), selected.rend(), true).base();
    std::fill(first, last, true);
    return selected;
}

Period YearsPeriod(int first, int last) {
    return {EncodeDate(first, 1, 1), EncodeDate(last, 12, 31) + EncodeTime(23, 59)};
}

PickerDates InitialPickerDates(DateTimeValue begin, DateTimeValue end, DateTimeValue today) {
    today = std::floor(today);
    PickerDates d;
    // A set end is also cut to its day and held at today: end 45000.5 with today 44990 gives
    // 44990.
    d.to = end < kUnsetDateLimit ? today : std::min(std::floor(end), today);
    d.from = begin < kUnsetDateLimit ? EncodeDate(DecodeDate(today).year, 1, 1) : std::min(std::floor(begin), today);
    if (d.from > d.to) d.from = d.to;
    return d;
}

bool BeginAfterEnd(DateTimeValue from, DateTimeValue to) { return std::floor(from) > std::floor(to); }

Period InclusivePeriod(DateTimeValue begin, DateTimeValue end) {
    // Only the pair 0/0 stays the empty Period. A single 0 is widened like any other day.
    if (begin == 0 && end == 0) return {};
    // QSO times are whole minutes, so the day's last minute closes it.
    return {std::floor(begin), std::floor(end) + EncodeTime(23, 59)};
}

}  // namespace orvane
