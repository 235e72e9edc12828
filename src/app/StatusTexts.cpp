/*
 * Formats the status bar's date as a month abbreviation, day and year, and the time as "HH:MM
 * UTC". A month outside 1 to 12 gives an empty date. Hour and minute are reduced modulo 100, so
 * non-negative values never print more than two digits.
 */
#include "app/StatusTexts.h"

#include <cstdio>

namespace orvane {

std::string StatusDateText(const CivilDate& date) {
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (date.month < 1 || date.month > 12) return {};
    return std::string(kMonths[date.month - 1]) + " " + std::to_string(date.day) + ", " +
           std::to_string(date.year);
}

std::string StatusTimeText(const CivilTime& time) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d UTC", time.hour % 100, time.minute % 100);
    return buf;
}

}  // namespace orvane
