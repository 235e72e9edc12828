// The rules of the period dialog: the years offered, the one run of years, the dates of the
// pickers and of the result, and the operator filter handed back to the caller.
#include <gtest/gtest.h>

#include "FaultyFiles.h"
#include "TestLog.h"
#include "base/OperatorFilter.h"
#include "base/PeriodSelection.h"

namespace orvane {
namespace {

// Registers each name with the value 0, in the order given.
LogFileTable Table(std::initializer_list<const char*> names) {
    LogFileTable t;
    for (const char* n : names) t.registerFile(n, 0);
    return t;
}

TEST(PeriodYears, FromYearlyLogsAndContestFiles) {
    // The contest file of 2006 fills the gap; an emptied entry (a contest converted to QSOs)
    // and a name without a year are passed over; a year known twice is listed once.
    LogFileTable t = Table({"LOG_2007.ORV", "LOG_2005.ORV", "CQWW06CS.ORV", "IARU07XX.ORV", "WAE_XXCS.ORV"});
    // t.at(t.count()) is the entry just registered, so LOG_2003's name is emptied and 2003 is not
    // listed.
    t.registerFile("LOG_2003.ORV", 0);
    t.at(t.count()).name.clear();
    EXPECT_EQ(PeriodYears(t.names()), (std::vector<int>{2005, 2006, 2007}));
    // With true, contest files add no year, so 2006 drops out.
    EXPECT_EQ(PeriodYears(t.names(), true), (std::vector<int>{2005, 2007}));
    // Two-digit years give 1951 and 2050, and the list comes back in ascending order.
    EXPECT_EQ(PeriodYears(Table({"CQWW51CS.ORV", "CQWW50CS.ORV"}).names()), (std::vector<int>{1951, 2050}));
    EXPECT_TRUE(PeriodYears(LogFileTable().names()).empty());
}

TEST(ContiguousRun, FillsTheGapsBetweenFirstAndLast) {
    using V = std::vector<bool>;
    struct Case {
        const char* name;
        V in, out;
    } cases[] = {
        {"2005 and 2007 take 2006", {true, false, true}, {true, true, true}},
        {"a run stays", {false, true, true, false}, {false, true, true, false}},
        {"two gaps", {true, false, true, false, true}, {true, true, true, true, true}},
        {"one year", {false, false, true}, {false, false, true}},
        {"nothing selected", {false, false}, {false, false}},
        {"empty list", {}, {}},
    };
    // Every entry from the first selected to the last selected becomes selected; entries outside
    // that run stay as they are.
    for (const Case& c : cases) EXPECT_EQ(ContiguousRun(c.in), c.out) << c.name;
}

TEST(YearsPeriod, FromFirstMinuteToLastMinute) {
    Period p = YearsPeriod(2006, 2007);
    EXPECT_DOUBLE_EQ(p.from, 38718.0);  // 1 January 2006 00:00
    // The fraction is the time of day: 1439/1440 is 23:59, the last minute of the end year.
    EXPECT_DOUBLE_EQ(p.to, 39447.0 + 1439.0 / 1440.0);  // 31 December 2007 23:59
    EXPECT_DOUBLE_EQ(YearsPeriod(2026, 2026).from, EncodeDate(2026, 1, 1));
}

TEST(InitialPickerDates, LimitedToTodayAndInOrder) {
    const DateTimeValue today = EncodeDate(2026, 12, 11);
    const DateTimeValue todayNoon = today + 0.5;
    struct Case {
        const char* name;
        DateTimeValue begin, end, from, to;
    } cases[] = {
        {"unset both", 0, 0, EncodeDate(2026, 1, 1), today},
        {"end in the future", EncodeDate(2026, 3, 1), EncodeDate(2027, 5, 1), EncodeDate(2026, 3, 1), today},
        {"a day before 18 May 1927 is unset", 9999, 9999.5, EncodeDate(2026, 1, 1), today},
        {"day 10000 is a date", 10000, 10000, 10000, 10000},
        {"begin after end becomes end", EncodeDate(2026, 6, 2), EncodeDate(2026, 6, 1) + 0.75, EncodeDate(2026, 6, 1),
         EncodeDate(2026, 6, 1)},
        {"begin in the future", EncodeDate(2030, 1, 1), 0, today, today},
    };
    for (const Case& c : cases) {
        // Today is given with a noon time part, yet the results are whole days. Unset or too-early
        // values (below day 10000) give 1 January of today's year. Dates after today are cut to
        // today. A begin after the end takes the end's day without its time part.
        PickerDates d = InitialPickerDates(c.begin, c.end, todayNoon);
        EXPECT_DOUBLE_EQ(d.from, c.from) << c.name;
        EXPECT_DOUBLE_EQ(d.to, c.to) << c.name;
    }
}

TEST(PeriodResult, WholeDaysAreCompared) {
    const DateTimeValue day = EncodeDate(2026, 6, 1);
    // Only the days are compared; the times are ignored.
    EXPECT_FALSE(BeginAfterEnd(day + 0.9, day));
    EXPECT_TRUE(BeginAfterEnd(day + 1, day + 0.9));
    // A QSO at 23:59 on the last day of the period page belongs to it.
    Period p = InclusivePeriod(day, day + 3);
    EXPECT_TRUE(QsoInPeriod(day + 3 + EncodeTime(23, 59), p));
    EXPECT_FALSE(QsoInPeriod(day + 4, p));
    EXPECT_TRUE(QsoInPeriod(day, p));
    // Two zero dates make the period cover everything.
    EXPECT_TRUE(InclusivePeriod(0, 0).all());
    Period years = YearsPeriod(2006, 2007);
    // An end that is already at 23:59 is not stretched further.
    EXPECT_DOUBLE_EQ(InclusivePeriod(years.from, years.to).to, years.to);
}

TEST(OperatorFilter, WhoPasses) {
    // The empty string is the chief operator, and an entry equal to kUntickedOperator is an
    // unticked line. The cases show that names are trimmed and upper-cased before they are
    // compared, that blanks count as the chief, and that a list with every line ticked lets any
    // operator pass.
    const std::string chief, untick(kUntickedOperator);
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        const char* op;
        bool passes;
    } cases[] = {
        {"no list", {}, "GUEST", true},
        {"only the chief, unticked", {untick}, "", true},
        {"only the chief, unticked, any operator", {untick}, "GUEST", true},
        {"chief unticked, GUEST ticked: GUEST", {untick, "GUEST"}, "GUEST", true},
        {"chief unticked, GUEST ticked: the chief", {untick, "GUEST"}, "", false},
        {"chief unticked, GUEST ticked: lower case and blanks", {untick, "GUEST"}, " guest  ", true},
        {"chief ticked, GUEST unticked: the chief", {chief, untick}, "", true},
        {"chief ticked, GUEST unticked: GUEST", {chief, untick}, "GUEST", false},
        {"chief ticked, GUEST unticked: blanks are the chief", {chief, untick}, "   ", true},
        // Every line ticked: QSOs of an operator without a settings file are part of the log too.
        {"all ticked: a foreign operator", {chief, "GUEST"}, "DL1XYZ", true},
        {"all ticked: lower-case guest", {chief, "GUEST"}, "guest", true},
        {"nothing ticked", {untick, untick}, "GUEST", false},
        {"nothing ticked: the chief", {untick, untick}, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OperatorFilter(c.entries).OperatorSelected(c.op), c.passes) << c.name;
}

TEST(OperatorsOfSettingsFiles, OneOperatorPerSettingsFile) {
    TempDir dir;
    // Only the two stems shown are expected, upper-cased and sorted. Orvane.ST2, the file of
    // another type, the 11-character stem and the empty stem are not listed.
    for (const char* name : {"Orvane.ST2", "guest.st2", "DL1ABC.ST2", "LOG_2026.ORV", "TOOLONGNAME.ST2", ".ST2"})
        WriteAll(dir / name, {1});
    EXPECT_EQ(OperatorsOfSettingsFiles(RealFileSystem(), dir.path()), (std::vector<std::string>{"DL1ABC", "GUEST"}));
}

}  // namespace
}  // namespace orvane
