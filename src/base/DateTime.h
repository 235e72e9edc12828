// The date-time value of log files and settings: days since 1899-12-30 as a double, the
// fraction being the time of day, computed exactly as the stations that wrote the files did.
// Also the date and time helpers of the log: QSO date-times, day of year, the UTC texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class Clock;

using DateTimeValue = double;

// The year of a record's null date ("no date yet"); such a date converts to 0.
inline constexpr int kNullDateYear = 3000;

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
// Years 1..9999, the range of the value type.
bool IsValidDate(int year, int month, int day);
// 0 for an invalid date (the null date of a record included). 1899-12-30 is day 0 too, so
// callers that go on with the value test IsValidDate rather than the 0.
DateTimeValue EncodeDate(int year, int month, int day);
DateTimeValue EncodeTime(int hour, int minute, int second = 0, int millisecond = 0);
// Date and time joined; 0 when the date is invalid or the null date, the time part is
// dropped when invalid.
DateTimeValue EncodeDateTime(const CivilDate& date, int hour, int minute, int second = 0);
// The calendar date of a value; {0,0,0} for a value outside years 1..9999 (or not a number).
CivilDate DecodeDate(DateTimeValue value);
CivilTime DecodeTime(DateTimeValue value);
DateTimeValue ToDateTime(const UtcTime& t);

// A logged date and begin time as a value: 0 for the null date, a month or day of 0, an hour
// above 23, a minute of 60 or more, and for dates the calendar does not have (31 February).
DateTimeValue EncodeQsoDateTime(int day, int month, int year, int minute, int hour);
// The clock's UTC now as a value; 0 when the clock gives an impossible time.
DateTimeValue UtcNow(const Clock& clock);

// Day, month and year equal; works for the record's date and for CivilDate alike.
template <class Date>
bool SameDate(const Date& a, const Date& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}
// Hour and minute equal.
template <class Time>
bool SameTime(const Time& a, const Time& b) {
    return a.hour == b.hour && a.minute == b.minute;
}

// 1..366 by the Gregorian calendar; 0 for a month outside 1..12.
int DayOfYear(int day, int month, int year);

// "Dec 9, 2026" and "07:05 UTC", the texts of the status bar.
std::string UtcDateText(const UtcTime& time);
// A date in that form ("Dec 11, 2026").
std::string DateText(const CivilDate& date);
// A typed date: the program's own form ("Dec 11, 2026", also "Dec 11 2026", "11 Dec 2026",
// month names of three or more letters in any case), the day first with dots
// ("11.12.2026") or the year first with dashes ("2026-12-11"). A two-digit year is of this
// century. Nothing for text that is no real day.
std::optional<CivilDate> ParseDateText(std::string_view text);
std::string UtcTimeText(const UtcTime& time);

// A period filter: two date-time values; both 0 admits everything.
struct Period {
    DateTimeValue from = 0;
    DateTimeValue to = 0;
    bool all() const { return from == 0 && to == 0; }
};

}  // namespace orvane
