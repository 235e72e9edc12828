/*
 * Converts between calendar fields and the day-count double, and between dates and the texts the
 * user reads and types. EncodeDate counts days from 0001-01-01 (day 1) by Gregorian rules and
 * subtracts the count for 1899-12-30, and DecodeDate adds it back and splits the count by 400-,
 * 100-, 4- and 1-year cycles. Join adds the time fraction, and DecodeDate and DecodeTime undo that
 * sign rule with trunc and fabs. The encoders return 0 for invalid input, so callers that combine
 * them check the fields first rather than the result. ParseDateText cuts a text into three tokens
 * and matches them against four layouts.
 */
#include "base/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/Clock.h"

namespace orvane {

namespace {
// Days before the first of each month, indexed [leap][month]; column 0 is unused, so months index
// directly. For example [1][3] is 60: January's 31 plus a leap February's 29.
constexpr int kCumulativeDays[2][13] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};
// Checked through EncodeDate: year 1898 gives 692770 + 474 - 18 + 4, plus 334 for the months
// before December and the 30th day, which is 693594, so that date encodes as 0.
constexpr long kDaysTo18991230 = 693594;  // days from 0001-01-01 to 1899-12-30
// DecodeDate rejects day counts above this, so decoded years never pass 9999.
constexpr long kDaysTo99991231 = 3652059;  // days from 0001-01-01 to 9999-12-31, inclusive
constexpr double kMsPerDay = 86400000.0;

// Before 1899-12-30 the value counts whole days towards zero and the time of day is added
// as an absolute fraction: 1899-12-29 06:00 is -1.25, not -0.75.
DateTimeValue Join(DateTimeValue date, DateTimeValue time) { return date < 0 ? date - time : date + time; }
}  // namespace

// 1900 is not a leap year (divisible by 100), but 2000 is (divisible by 400).
bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 gives 0 days, which also makes IsValidDate fail for it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

DateTimeValue EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) return 0;
    long y = year - 1;
    // Traced for 1900-01-01: y = 1899, so 693135 + 474 - 18 + 4 + 0 + 1 = 693596, and the value is
    // 2.
    long days = y * 365 + y / 4 - y / 100 + y / 400 + kCumulativeDays[IsLeapYear(year)][month] + day;
    return static_cast<double>(days - kDaysTo18991230);
}

DateTimeValue EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return 0;
    // A fraction of a day: 06:00 gives 21600000 / 86400000 = 0.25. The invalid case above returns
    // 0, which cannot be told apart from midnight.
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / kMsPerDay;
}

DateTimeValue EncodeDateTime(const CivilDate& date, int hour, int minute, int second) {
    // The null-date year 3000 lies within 1..9999, so it has to be tested before IsValidDate,
    // which would accept it.
    if (date.year == kNullDateYear || !IsValidDate(date.year, date.month, date.day)) return 0;
    return Join(EncodeDate(date.year, date.month, date.day), EncodeTime(hour, minute, second));
}

CivilDate DecodeDate(DateTimeValue value) {
    if (!std::isfinite(value)) return {};
    // Days since 0001-01-01 (day 1), then the civil calendar by 400/100/4/1-year cycles.
    double whole = std::trunc(value) + kDaysTo18991230;
    if (whole < 1 || whole > kDaysTo99991231) return {};
    // t becomes a zero-based day index, so dividing it by the cycle lengths gives whole cycles.
    long t = static_cast<long>(whole) - 1;
    long y400 = t / 146097;
    t %= 146097;
    long y100 = t / 36524;
    // Only the last day of a 400-year cycle divides to 4 centuries; capping at 3 keeps that day as
    // day 36524 of the last century.
    if (y100 == 4) y100 = 3;
    t -= y100 * 36524;
    long y4 = t / 1461;
    t %= 1461;
    long y1 = t / 365;
    // In the same way, the 31 December of a leap year divides to 4 years; capping at 3 keeps it as
    // day 365 of the fourth year.
    if (y1 == 4) y1 = 3;
    t -= y1 * 365;
    // Traced for the value 2: t = 693595 gives y400 = 4, y100 = 2, y4 = 24 and y1 = 3 with t = 0,
    // so the year is 1900, and then month 1, day 1.
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    int leap = IsLeapYear(year);
    int month = 1;
    while (month < 12 && t >= kCumulativeDays[leap][month + 1]) ++month;
    int day = static_cast<int>(t - kCumulativeDays[leap][month]) + 1;
    return {year, month, day};
}

CivilTime DecodeTime(DateTimeValue value) {
    if (!std::isfinite(value)) return {};
    // fabs keeps the time of day positive for values before 1899-12-30, so -1.25 decodes as 06:00.
    double frac = std::fabs(value - std::trunc(value));
    auto ms = static_cast<long>(std::llround(frac * kMsPerDay));
    // A fraction just under 1 can round up to a full day; it is capped at 23:59:59.999 so that
    // 24:00 never appears.
    if (ms >= 86400000) ms = 86399999;
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

DateTimeValue ToDateTime(const UtcTime& t) {
    if (!IsValidDate(t.date.year, t.date.month, t.date.day)) return 0;
    // An invalid time makes EncodeTime return 0, so the result is then the date alone.
    return Join(EncodeDate(t.date.year, t.date.month, t.date.day),
                EncodeTime(t.time.hour, t.time.minute, t.time.second, t.time.millisecond));
}

DateTimeValue EncodeQsoDateTime(int day, int month, int year, int minute, int hour) {
    // Hour and minute are tested here because EncodeTime would turn a bad time into 0 and keep the
    // date. Here the whole value becomes 0. Note the argument order: day, month, year, then minute
    // before hour.
    if (year == kNullDateYear || month == 0 || day == 0 || hour < 0 || hour > 23 || minute < 0 ||
        minute >= 60)
        return 0;
    if (!IsValidDate(year, month, day)) return 0;
    return Join(EncodeDate(year, month, day), EncodeTime(hour, minute, 0));
}

DateTimeValue UtcNow(const Clock& clock) {
    UtcTime now = clock.now();
    const CivilTime& t = now.time;
    // The time is checked first because ToDateTime would silently keep the date of an impossible
    // time.
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 ||
        t.millisecond < 0 || t.millisecond > 999)
        return 0;
    return ToDateTime(now);
}

int DayOfYear(int day, int month, int year) {
    if (month < 1 || month > 12) return 0;
    // The day is not validated. Traced: 31 December of a leap year is 335 + 31 = 366, and 1 March
    // 2024 is 60 + 1 = 61.
    return kCumulativeDays[IsLeapYear(year)][month] + day;
}

std::string UtcDateText(const UtcTime& time) {
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const CivilDate& d = time.date;
    if (d.month < 1 || d.month > 12) return {};
    char buf[32];
    // The day is not padded and the year is padded to four digits, so 9 December 2026 gives "Dec
    // 9, 2026".
    std::snprintf(buf, sizeof buf, "%s %d, %04d", kMonths[d.month - 1], d.day, d.year);
    return buf;
}

std::string DateText(const CivilDate& date) { return UtcDateText(UtcTime{date, {}}); }

std::optional<CivilDate> ParseDateText(std::string_view text) {
    static constexpr std::string_view kMonthNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",
                                                         "MAY",     "JUNE",     "JULY",      "AUGUST",
                                                         "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    // Tokens: runs of digits and runs of letters; blanks, commas, dots, dashes and slashes
    // separate them, and which of them did tells the numeric forms apart.
    std::vector<std::string> tokens;
    // Collects only dots, dashes and slashes, in order, so "2026-12-11" yields "--" and "11.12.26"
    // yields "..". Blanks, commas and tabs separate tokens without being recorded.
    std::string separators;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c) || std::isalpha(c)) {
            const bool digits = std::isdigit(c) != 0;
            std::string token;
            while (i < text.size() && (digits ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                              : std::isalpha(static_cast<unsigned char>(text[i])) != 0))
                token.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++]))));
            tokens.push_back(std::move(token));
        } else {
            if (c == '.' || c == '-' || c == '/') separators.push_back(static_cast<char>(c));
            else if (c != ' ' && c != ',' && c != '\t') return std::nullopt;
            ++i;
        }
    }
    // Exactly three tokens (day, month and year) are required; "Dec 11" alone fails.
    if (tokens.size() != 3) return std::nullopt;
    auto number = [](const std::string& t) -> int {
        // Up to four digits, read with stoi; a longer or letter token gives -1, which the range
        // checks below reject.
        if (t.empty() || t.size() > 4 || !std::isdigit(static_cast<unsigned char>(t[0]))) return -1;
        return std::stoi(t);
    };
    auto month = [&](const std::string& t) -> int {
        if (t.size() < 3 || !std::isalpha(static_cast<unsigned char>(t[0]))) return -1;
        // A prefix of three or more letters matches the first month it starts: "JUN" is June and
        // "MAR" is March, while "JU" is too short.
        for (int m = 0; m < 12; ++m)
            if (kMonthNames[m].substr(0, t.size()) == t) return m + 1;
        return -1;
    };
    // A two-character token adds 2000 ("26" gives 2026), a four-character token is taken as it is,
    // and any other length gives -1.
    auto year = [](const std::string& t, int y) { return t.size() == 2 ? 2000 + y : t.size() == 4 ? y : -1; };
    CivilDate d;
    if (month(tokens[0]) > 0) {  // Dec 11, 2026
        d = {year(tokens[2], number(tokens[2])), month(tokens[0]), number(tokens[1])};
    } else if (month(tokens[1]) > 0) {  // 11 Dec 2026
        d = {year(tokens[2], number(tokens[2])), month(tokens[1]), number(tokens[0])};
    } else if (tokens[0].size() == 4 && separators == "--") {  // 2026-12-11
        d = {number(tokens[0]), number(tokens[1]), number(tokens[2])};
    } else if (separators == "..") {  // 11.12.2026
        d = {year(tokens[2], number(tokens[2])), number(tokens[1]), number(tokens[0])};
    } else {
        return std::nullopt;
    }
    // Years before 1900 fail here, and so does a -1 from any of the helpers.
    if (d.year < 1900 || !IsValidDate(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

std::string UtcTimeText(const UtcTime& time) {
    char buf[16];
    // The modulo limits each field to at most two digits plus a sign, so the text stays well
    // within the buffer.
    std::snprintf(buf, sizeof buf, "%02d:%02d UTC", time.time.hour % 100, time.time.minute % 100);
    return buf;
}

}  // namespace orvane
