/*
 * Reads a year out of log file names. A yearly log gives the four digits after "LOG_", kept only
 * within 1900..2100. A contest file gives two digits at offsets 4 and 5, which are placed in a
 * century.
 */
#include "base/LogFileNames.h"

namespace orvane {

std::optional<int> YearlyLogYear(const std::string& upper) {
    // rfind at position 0 tests only the prefix. A name under 8 characters has no room for four
    // digits, so "LOG_20" gives nullopt.
    if (upper.rfind("LOG_", 0) != 0 || upper.size() < 8) return std::nullopt;
    int year = 0;
    for (int i = 4; i < 8; ++i) {
        char c = upper[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        year = year * 10 + (c - '0');
    }
    if (year < 1900 || year > 2100) return std::nullopt;
    return year;
}

std::optional<int> ContestFileYear(const std::string& name) {
    if (name.size() < 6) return std::nullopt;
    char a = name[4], b = name[5];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    int yy = (a - '0') * 10 + (b - '0');
    // For example, "ABCD07..." gives 2007 and "ABCD51..." gives 1951.
    return yy <= 50 ? 2000 + yy : 1900 + yy;
}

}  // namespace orvane
