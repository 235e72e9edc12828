// The table of known log and contest files with their first and last QSO times: yearly logs
// newest first, contest files after them. Entries are numbered 1..count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace orvane {

inline constexpr int kLogFileTableCapacity = 4000;

struct LogFileEntry {
    std::string name;          // upper case, at most 12 characters
    std::uint8_t flag = 0;     // 0 for log files; the running flag of a contest file
    DateTimeValue first = 0;   // first QSO date-time
    DateTimeValue last = 0;    // last QSO date-time
};

class LogFileTable {
public:
    int count() const { return static_cast<int>(entries_.size()); }
    bool full() const { return count() >= kLogFileTableCapacity; }
    // 1-based; the caller checks the range.
    LogFileEntry& at(int index) { return entries_.at(static_cast<std::size_t>(index - 1)); }
    const LogFileEntry& at(int index) const { return entries_.at(static_cast<std::size_t>(index - 1)); }
    // 1-based index of the name (compared upper-cased), or 0.
    int find(const std::string& name) const;
    // The names of every entry, in table order (an emptied entry gives an empty name).
    std::vector<std::string> names() const;
    // Appends (a new file is not sorted in) unless known; returns its index, 0 when full.
    int registerFile(const std::string& name, DateTimeValue now);
    // Inserts before the first entry whose year is <= year (yearly logs, newest first).
    int insertByYear(LogFileEntry entry, int year);
    // A contest file: before the first contest entry (a name not beginning with "LOG_") whose
    // two year characters (5 and 6 of the name), compared as text, are <= its own, else at the
    // end; so later years come first, and of one year the file found last. 0 when full.
    int insertContest(LogFileEntry entry);
    void clear() { entries_.clear(); currentYearEntry = 0; }

    int currentYearEntry = 0;  // 0 when the current year has no file yet

private:
    std::vector<LogFileEntry> entries_;
    std::vector<int> years_;  // year of each yearly entry, for the sorted insert
};

bool QsoInPeriod(DateTimeValue date, const Period& period);

}  // namespace orvane
