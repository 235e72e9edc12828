/*
 * Checks the conversions between calendar fields and a day count since 1899-12-30, with the time
 * of day as a fraction, in both directions. Known serials must encode exactly and decode again.
 * Impossible or null fields give 0, and values before the epoch keep their time as a positive
 * fraction. Values outside 0001-01-01 to 9999-12-31 decode to no date. Day of year, the status
 * texts, the typed-date parser and UtcNow are also covered; UtcNow is fed a fixed Clock so its
 * result does not depend on the real time.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Clock.h"
#include "log/QsoRecord.h"

namespace orvane {
namespace {

struct Serial {
    int year, month, day;
    double value;
};

// Serial numbers of the day count since 1899-12-30 (spreadsheets use the same after March 1900).
TEST(DateTimeTest, KnownSerialNumbersEncodeAndDecode) {
    const Serial cases[] = {
        {2007, 1, 5, 39087},  {2006, 1, 1, 38718},   {2000, 2, 29, 36585},     {1900, 3, 1, 61},
        {1899, 12, 30, 0},    {2100, 3, 1, 73110},   {2026, 12, 9, 46365},     {1, 1, 1, -693593},
        {9999, 12, 31, 2958465},
    };
    for (const Serial& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value);
        // Six in the evening of that day; before the epoch the fraction counts away from zero.
        CivilDate d = DecodeDate(c.value < 0 ? c.value - 0.75 : c.value + 0.75);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
    }
}

TEST(DateTimeTest, EveryDayDecodesToTheDateThatEncodesIt) {
    // Checks every seventh serial between those of 0001-01-01 and 9999-12-31, the ends of the
    // table above; ASSERT stops at the first mismatch instead of reporting thousands.
    for (int v = -693593; v <= 2958465; v += 7) {
        CivilDate d = DecodeDate(v);
        ASSERT_EQ(EncodeDate(d.year, d.month, d.day), v) << v;
    }
}

// The arguments run day, month, year, minute, hour, so 59, 23 is 23:59 and adds 1439/1440 to
// 39447.
TEST(DateTimeTest, QsoDateTimeIsTheDayCountWithTheTimeAsFraction) {
    EXPECT_EQ(EncodeQsoDateTime(5, 1, 2007, 0, 0), 39087);
    EXPECT_DOUBLE_EQ(EncodeQsoDateTime(31, 12, 2007, 59, 23), 39447 + 1439.0 / 1440);
    EXPECT_DOUBLE_EQ(EncodeQsoDateTime(1, 1, 2006, 5, 7), 38718 + (7 * 60 + 5) / 1440.0);
    // 2000 is divisible by 400, so its 29 February is a real day.
    EXPECT_NE(EncodeQsoDateTime(29, 2, 2000, 0, 12), 0);
}

// The rows named null use year 3000 and 255 for both time fields; every row must give 0, not a
// shifted day.
TEST(DateTimeTest, NullAndImpossibleQsoDatesGiveZero) {
    struct Case {
        const char* name;
        int day, month, year, minute, hour;
    } const cases[] = {
        {"null date", 0, 0, 3000, 255, 255}, {"null year, real day", 1, 1, 3000, 0, 12},
        {"month 0", 1, 0, 2007, 0, 12},      {"day 0", 0, 1, 2007, 0, 12},
        {"hour 24", 1, 1, 2007, 0, 24},      {"minute 60", 1, 1, 2007, 60, 12},
        {"null time", 1, 1, 2007, 255, 255}, {"31 February", 31, 2, 2007, 0, 12},
        {"29 Feb 2100", 29, 2, 2100, 0, 12}, {"month 13", 1, 13, 2007, 0, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeQsoDateTime(c.day, c.month, c.year, c.minute, c.hour), 0) << c.name;
}

// EncodeDateTime takes the date, then hour and minute, and must map the default record's date to 0
// just as the QSO encoder does.
TEST(DateTimeTest, RecordNullDateGivesZeroThroughTheGenericEncoder) {
    QsoRecord rec;
    EXPECT_EQ(EncodeDateTime({rec.date.year, rec.date.month, rec.date.day}, 0, 0), 0);
    EXPECT_EQ(EncodeDateTime({kNullDateYear, 1, 1}, 12, 0), 0);
}

// Before 1899-12-30 the whole days count towards zero and the time is added as an
// absolute fraction, as stored files from other stations carry it.
TEST(DateTimeTest, ValuesBeforeTheEpochKeepTheTimeAsAbsoluteFraction) {
    // Day -1 plus 06:00 gives -(1 + 0.25) = -1.25, and 18:00 on the next line gives -1.75.
    EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 29}, 6, 0), -1.25);
    EXPECT_DOUBLE_EQ(EncodeQsoDateTime(29, 12, 1899, 0, 18), -1.75);
    CivilDate d = DecodeDate(-1.25);
    EXPECT_EQ(d.year, 1899);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 29);
    // The fraction is read without its sign, so -1.25 is 06:00 again.
    CivilTime t = DecodeTime(-1.25);
    EXPECT_EQ(t.hour, 6);
    EXPECT_EQ(t.minute, 0);
    // Less than a day before the epoch is still the epoch's day.
    EXPECT_EQ(DecodeDate(-0.5).day, 30);
}

// The epoch's own day is day 0: its times are the bare fraction, not "no date". Only its
// midnight coincides with the value of the null date.
TEST(DateTimeTest, TheEpochDayKeepsItsTime) {
    EXPECT_DOUBLE_EQ(EncodeQsoDateTime(30, 12, 1899, 0, 12), 0.5);
    EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 30}, 18, 0), 0.75);
    // The time fields are hour, minute, second and millisecond, and 06:00 is a quarter day.
    EXPECT_DOUBLE_EQ(ToDateTime({{1899, 12, 30}, {6, 0, 0, 0}}), 0.25);
    EXPECT_EQ(EncodeQsoDateTime(30, 12, 1899, 0, 0), 0);
    EXPECT_EQ(EncodeQsoDateTime(0, 0, kNullDateYear, 255, 255), 0);
    EXPECT_EQ(EncodeDateTime({kNullDateYear, 12, 30}, 12, 0), 0);
    CivilTime t = DecodeTime(0.5);
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(DecodeDate(0.5).year, 1899);
}

// NaN, the infinities, huge magnitudes and one day past each end of the range must all give year 0
// and month 0.
TEST(DateTimeTest, ValuesOutsideTheCalendarDecodeToNoDate) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1e300,
                     1e300, 2958466.0, -693594.0}) {
        CivilDate d = DecodeDate(v);
        EXPECT_EQ(d.year, 0) << v;
        EXPECT_EQ(d.month, 0) << v;
    }
}

// 2100 is no leap year, so 1 March is day 60, while in 2000 it is day 61.
TEST(DateTimeTest, DayOfYearFollowsTheGregorianLeapRule) {
    struct Case {
        int day, month, year, expected;
    } const cases[] = {
        {1, 1, 2023, 1},    {31, 12, 2023, 365}, {31, 12, 2024, 366}, {1, 3, 2024, 61},
        {1, 3, 2023, 60},   {1, 3, 2100, 60},    {31, 12, 2100, 365}, {1, 3, 2000, 61},
        {29, 2, 2024, 60},  {28, 2, 1900, 59},
    };
    for (const Case& c : cases) EXPECT_EQ(DayOfYear(c.day, c.month, c.year), c.expected) << c.year << "-" << c.month;
    EXPECT_EQ(DayOfYear(1, 0, 2024), 0);
    EXPECT_EQ(DayOfYear(1, 13, 2024), 0);
}

// The day has no leading zero, and times drop seconds and milliseconds without rounding, so
// 07:05:59.999 shows 07:05.
TEST(DateTimeTest, StatusTexts) {
    EXPECT_EQ(UtcDateText({{2026, 12, 9}, {}}), "Dec 9, 2026");
    EXPECT_EQ(UtcDateText({{2007, 1, 5}, {}}), "Jan 5, 2007");
    EXPECT_EQ(UtcDateText({{2007, 5, 31}, {}}), "May 31, 2007");
    EXPECT_EQ(UtcTimeText({{}, {7, 5, 59, 999}}), "07:05 UTC");
    EXPECT_EQ(UtcTimeText({{}, {23, 59, 0, 0}}), "23:59 UTC");
}

TEST(DateTimeTest, SameDateAndSameTimeCompareTheLoggedFields) {
    QsoDate a{5, 1, 2007}, b{5, 1, 2007}, c{5, 1, 2008};
    EXPECT_TRUE(SameDate(a, b));
    EXPECT_FALSE(SameDate(a, c));
    QsoTime t1{5, 7}, t2{5, 7}, t3{6, 7};
    EXPECT_TRUE(SameTime(t1, t2));
    EXPECT_FALSE(SameTime(t1, t3));
}

class FixedClock final : public Clock {
public:
    explicit FixedClock(UtcTime t) : t_(t) {}
    UtcTime now() const override { return t_; }

private:
    UtcTime t_;
};

TEST(DateTimeTest, UtcNowConvertsTheClockAndRefusesImpossibleTimes) {
    // 2007-01-05 is serial 39087 and noon adds 0.5; 30 February, hour 24 and second 60 are each
    // refused with 0.
    EXPECT_DOUBLE_EQ(UtcNow(FixedClock({{2007, 1, 5}, {12, 0, 0, 0}})), 39087.5);
    EXPECT_EQ(UtcNow(FixedClock({{2007, 2, 30}, {12, 0, 0, 0}})), 0);
    EXPECT_EQ(UtcNow(FixedClock({{2007, 1, 5}, {24, 0, 0, 0}})), 0);
    EXPECT_EQ(UtcNow(FixedClock({{2007, 1, 5}, {12, 0, 60, 0}})), 0);
}

}  // namespace
// Typed dates of the period dialog: the form the program shows, and the numeric forms.
TEST(DateTimeTest, TypedDates) {
    // Accepted forms include month names in any case, with or without the comma, day.month.year
    // with 26 read as 2026, and year-month-day. Slashes, a missing or three-digit year, a trailing
    // time, a partial month name, impossible days and 1899 are refused.
    struct Case {
        const char* typed;
        int year, month, day;  // year 0: refused
    } const cases[] = {
        {"Dec 11, 2026", 2026, 12, 11},   {"dec 11 2026", 2026, 12, 11},   {" 11 December 2026 ", 2026, 12, 11},
        {"Mar 1, 26", 2026, 3, 1},        {"11.12.2026", 2026, 12, 11},    {"1.3.26", 2026, 3, 1},
        {"2026-03-01", 2026, 3, 1},       {"Feb 29, 2024", 2024, 2, 29},   {"Feb 29, 2026", 0, 0, 0},
        {"31.04.2026", 0, 0, 0},          {"11/12/2026", 0, 0, 0},         {"De 11, 2026", 0, 0, 0},
        {"Dec 11", 0, 0, 0},              {"", 0, 0, 0},                   {"11.12.2026 12:00", 0, 0, 0},
        {"Dec 11, 202", 0, 0, 0},         {"11.12.1899", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<CivilDate> d = ParseDateText(c.typed);
        if (c.year == 0) {
            EXPECT_FALSE(d.has_value()) << c.typed;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.typed;
        EXPECT_EQ(d->year, c.year) << c.typed;
        EXPECT_EQ(d->month, c.month) << c.typed;
        EXPECT_EQ(d->day, c.day) << c.typed;
    }
    // What the program shows comes back as the same day.
    EXPECT_EQ(DateText({2026, 3, 1}), "Mar 1, 2026");
    // Parsing what DateText shows must give the same day back.
    const std::optional<CivilDate> back = ParseDateText(DateText({2026, 3, 1}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->day, 1);
}

}  // namespace orvane
