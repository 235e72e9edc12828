/*
 * Keeps the table entries in a vector with a parallel vector of years that always has the same
 * length. Every insert and append adds to both. Indexes handed out are 1-based, and 0 means "none"
 * or "table full". Inserts in the middle shift later entries up by one, so currentYearEntry is
 * moved along with them.
 */
#include "log/LogFileTable.h"

#include "platform/Paths.h"

namespace orvane {

// Linear, case-insensitive search. It returns the position plus one, or 0 when the name is absent.
int LogFileTable::find(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (EqualNoCase(entries_[i].name, name)) return static_cast<int>(i) + 1;
    return 0;
}

// A known name is re-registered in place: its flag is cleared and both times are reset to now. An
// unknown name is appended with year 0, so sorted inserts treat it like a contest entry.
int LogFileTable::registerFile(const std::string& name, DateTimeValue now) {
    int index = find(name);
    if (index == 0) {
        if (full()) return 0;
        entries_.emplace_back();
        years_.push_back(0);
        index = count();
    }
    LogFileEntry& e = at(index);
    e.name = UpperName(name);
    e.flag = 0;
    e.first = now;
    e.last = now;
    return index;
}

int LogFileTable::insertByYear(LogFileEntry entry, int year) {
    if (full()) return 0;
    std::size_t pos = 0;
    while (pos < entries_.size() && years_[pos] > year) ++pos;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(entry));
    years_.insert(years_.begin() + static_cast<std::ptrdiff_t>(pos), year);
    int index = static_cast<int>(pos) + 1;
    // The current year's index moves up when the new entry goes at or before it.
    if (currentYearEntry >= index) ++currentYearEntry;
    return index;
}

int LogFileTable::insertContest(LogFileEntry entry) {
    if (full()) return 0;
    // Characters 5 and 6 of the name. A shorter name gives an empty string, which compares below
    // any other year text.
    auto yearText = [](const std::string& name) { return name.size() >= 6 ? name.substr(4, 2) : std::string(); };
    const std::string own = yearText(entry.name);
    std::size_t pos = 0;
    // All entries starting with "LOG_" are skipped first. The check is case-sensitive, which works
    // because stored names are upper case. Then contest entries with a greater year text are
    // skipped.
    while (pos < entries_.size() &&
           (entries_[pos].name.rfind("LOG_", 0) == 0 || yearText(entries_[pos].name) > own))
        ++pos;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(entry));
    years_.insert(years_.begin() + static_cast<std::ptrdiff_t>(pos), 0);
    const int index = static_cast<int>(pos) + 1;
    if (currentYearEntry >= index) ++currentYearEntry;
    return index;
}

// Both bounds are inclusive; an "all" period accepts any date.
bool QsoInPeriod(DateTimeValue date, const Period& period) {
    return period.all() || (date >= period.from && date <= period.to);
}

// The result has one name per entry, in table order, so position i - 1 matches table index i.
std::vector<std::string> LogFileTable::names() const {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count()));
    for (int i = 1; i <= count(); ++i) out.push_back(at(i).name);
    return out;
}

}  // namespace orvane
