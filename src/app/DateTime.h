// The date-time value of log files and settings: days since 1899-12-30 as a double, the
// fraction being the time of day, computed exactly as the stations that wrote the files did.
#pragma once

#include <cstdint>

namespace orvane {

using DateTimeValue = double;

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct CivilTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// A UTC instant split into its fields, as the clock gives it.
struct UtcTime {
    CivilDate date;
    CivilTime time;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
// 0 for an invalid date (the null date of a record included).
DateTimeValue EncodeDate(int year, int month, int day);
DateTimeValue EncodeTime(int hour, int minute, int second = 0, int millisecond = 0);
// Date and time joined; 0 when the date is invalid, the time part is dropped when invalid.
DateTimeValue EncodeDateTime(const CivilDate& date, int hour, int minute, int second = 0);
CivilDate DecodeDate(DateTimeValue value);
CivilTime DecodeTime(DateTimeValue value);
DateTimeValue ToDateTime(const UtcTime& t);

}  // namespace orvane
