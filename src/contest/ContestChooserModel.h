// "Select contest" without its widgets: the contest files of the table as lines, the search,
// the "Online (real-time)" rule and the refusal of a contest whose window is open. Used by
// "Continue" and by every function that works on an existing contest log.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"

namespace orvane {

class LogFileTable;

struct ContestChooserLine {
    std::string text;  // "2026/11/28  WWDX26C_  CQ World Wide DX ...  CW   "
    std::string stem;
    DateTimeValue lastQso = 0;
};

class ContestChooserModel {
public:
    // onlyYear: only the files of that year (their two year characters).
    ContestChooserModel(const LogFileTable& table, std::optional<int> onlyYear);

    std::string title() const;
    const std::vector<ContestChooserLine>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    // The last line, or none.
    std::optional<std::size_t> preselected() const;
    // The first line holding the typed text (letters without regard to case), once it has
    // three characters or more.
    std::optional<std::size_t> search(std::string_view typed) const;
    // "Online (real-time)" is checked for a contest worked within the last three days.
    bool online(std::size_t row, DateTimeValue now) const;
    // Why the line cannot be chosen: its window is open.
    std::optional<std::string_view> refusal(std::size_t row, const std::set<std::string>& running) const;

private:
    std::optional<int> year_;
    std::vector<ContestChooserLine> lines_;
};

// One line of the list: first QSO date, stem, long name (40), mode (5) and a single band (5).
std::string ContestChooserText(std::string_view stem, DateTimeValue firstQso);

}  // namespace orvane
