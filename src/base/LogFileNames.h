// The years in the names of log files: "LOG_2026.ORV" and the two-digit year of contest files.
#pragma once

#include <optional>
#include <string>

namespace orvane {

// Characters 5..8 of an upper-case yearly log name ("LOG_2026..."), 1900..2100.
std::optional<int> YearlyLogYear(const std::string& upper);
// "01".."99" at characters 5 and 6 of a contest file name: 00..50 are 2000..2050, 51..99 1951..1999.
std::optional<int> ContestFileYear(const std::string& name);

}  // namespace orvane
