// Contest QSOs from fixed-column text: the mask table of the contest letters, the mended reading
// of frequencies in MHz with decimals, and the line limit checked before any line is read.
#include "contest/ContestMaskImport.h"

#include <gtest/gtest.h>

#include "base/Bands.h"
#include "base/Modes.h"
#include "DeliveredCountry.h"

namespace orvane {
namespace {

// Resolves a stem to its contest selection. An unknown stem fails the test but still returns an
// empty selection, so the caller goes on.
ContestSelection Target(std::string_view stem) {
    const std::optional<ContestSelection> s = SelectionOfStem(stem, false);
    EXPECT_TRUE(s) << stem;
    return s.value_or(ContestSelection{});
}

TEST(ContestMaskImport, LinesOfTheMaskTable) {
    // In these lines H holds the frequency, MMM a month name, DD the day and hhmm the time. C
    // holds the call, S and s the sent report and number, and R and r the received ones.
    const std::string freqMask = "HHHHHHHH MMM DD hhmm CCCCCCCCC SSS ssss RRR rrrr";
    const struct {
        const char* what;
        std::string_view stem;
        std::string mask;
        std::string line;
        bool taken;
        int band = -1;       // record band
        // At -1 the frequency is not checked. The cases expect 14025.3 to give 14025300 Hz, and
        // 7.02 and 3.5 to give 7020000 and 3500000 Hz, so the column is read as kHz or MHz by its
        // size.
        std::int64_t hz = -1;
        const char* sent = "";
        const char* rcvdRst = "";
        // The last case's mask, cut at 40 characters, ends before the R and r runs. Its rcvdNr is
        // expected empty, while rcvdRst is still expected to be 599.
        const char* rcvdNr = "";
    } cases[] = {
        {"default mask, mode of the contest", "WWDX24C_", std::string(kDefaultContestMask),
         "20   1123 0000 K1ABC        599 14      599 05", true, 4, 0, "14", "599", "05"},
        {"160 under B", "WWDX24C_", "BBB  MMDD hhmm CCCCCCCCCCCC SSS sssssss RRR rrrrrrr",
         "160  1123 0000 K1ABC        599 14      599 05", true, 0, 0, "14", "599", "05"},
        {"30 m is no contest band", "WWDX24C_", std::string(kDefaultContestMask),
         "30   1123 0000 K1ABC        599 14      599 05", false},
        {"14025.3 kHz", "WWDX24C_", freqMask, "14025.3  Nov 23 0000 K1ABC     599 14   599 05", true, 4, 14025300, "14",
         "599", "05"},
        {"7.02 MHz", "WWDX24C_", freqMask, "7.02     Nov 23 0000 K1ABC     599 14   599 05", true, 2, 7020000, "14",
         "599", "05"},
        {"3.5 MHz is 80 m, not 3 MHz", "WWDX24C_", freqMask, "3.5      Nov 23 0000 K1ABC     599 14   599 05", true,
         1, 3500000, "14", "599", "05"},
        {"3.795 MHz", "WWDX24C_", freqMask, "3.795    Nov 23 0000 K1ABC     599 14   599 05", true, 1, 3795000, "14",
         "599", "05"},
        {"a month written Sep", "WWDX24C_", freqMask, "14025    Sep 23 0000 K1ABC     599 14   599 05", true, 4,
         14025000, "14", "599", "05"},
        {"31 February", "WWDX24C_", freqMask, "14025    Feb 31 0000 K1ABC     599 14   599 05", false},
        {"minutes above 59", "WWDX24C_", freqMask, "14025    Nov 23 0060 K1ABC     599 14   599 05", false},
        {"a report of 600", "WWDX24C_", freqMask, "14025    Nov 23 0000 K1ABC     599 14   600 05", false},
        {"no call", "WWDX24C_", freqMask, "14025    Nov 23 0000           599 14   599 05", false},
        {"an empty report in phone is 59", "WWDX24S_", freqMask, "14200    Nov 23 0000 K1ABC         14       05", true,
         4, 14200000, "14", "59", "05"},
        {"a MIXED contest needs the mode column", "IARU24__", freqMask,
         "14025    Nov 23 0000 K1ABC     599 14   599 05", false},
        {"with the mode column", "IARU24__", freqMask + " OOOO",
         "14025    Nov 23 0000 K1ABC     599 14   599 05   CW", true, 4, 14025000, "14", "599", "05"},
        {"a mask shorter than the line ignores the rest", "WWDX24C_", freqMask.substr(0, 40),
         "14025    Nov 23 0000 K1ABC     599 14   599 05", true, 4, 14025000, "14", "599", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QsoRecord> r = ReadContestLine(c.line, c.mask, Target(c.stem), 2024);
        // ASSERT ends the whole test at the first case whose acceptance is wrong, and SCOPED_TRACE
        // names that case. Rejected cases get no further checks.
        ASSERT_EQ(r.has_value(), c.taken);
        if (!r) continue;
        EXPECT_EQ(r->band, c.band);
        if (c.hz >= 0) { EXPECT_EQ(r->frequencyHz, c.hz); }
        EXPECT_EQ(r->callSign.str(), "K1ABC");
        // The line gives only month and day; the year is the 2024 passed in.
        EXPECT_EQ(r->date.year, 2024);
        EXPECT_EQ(r->ordinary, 0);
        EXPECT_EQ(r->sentNr.str(), c.sent);
        EXPECT_EQ(r->rcvdRst.str(), c.rcvdRst);
        EXPECT_EQ(r->rcvdNr.str(), c.rcvdNr);
    }
}

TEST(ContestMaskImport, ReportsAndQslMarks) {
    // A contest that keeps reports empty keeps them so; x, X and P set the QSL marks.
    ContestSelection sprint;
    // Takes the last catalogue contest with sprint serials and composes its RTTY stem for 2024
    // over all bands. The ASSERT below catches a catalogue without one.
    for (const ContestDescriptor& d : ContestCatalogue())
        if (d.entryFlags & entryflag::kSprintSerials) sprint = Target(ComposeStem(StemCode(d, 0), 2024, kContestModeRtty, kAllContestBands, 0));
    ASSERT_NE(sprint.descriptor, nullptr);
    const std::string mask = "HHHHH MMDD hhmm CCCCCC SSS sss RRR rrr xXP";
    // The report columns under S and R are blank, and the trailing xXP fills the mask's x, X and P
    // columns.
    const auto r = ReadContestLine("14085 1123 1200 K1ABC      001     002 xXP", mask, sprint, 2024);
    ASSERT_TRUE(r);
    // Unlike the 599 or 59 filled in above, this contest keeps empty reports empty.
    EXPECT_EQ(r->sentRst.str(), "");
    EXPECT_EQ(r->rcvdRst.str(), "");
    // The mask has no mode column, so the mode comes from the RTTY selection.
    EXPECT_EQ(r->mode, ModeIndex(Mode::Rtty));
    EXPECT_EQ(r->qslFlags & (qsl::kSent | qsl::kReceived | 1), qsl::kSent | qsl::kReceived | 1);
}

TEST(ContestMaskImport, LineLimitCheckedBeforeReading) {
    const ContestSelection target = Target("WWDX24C_");
    std::vector<std::string> lines = {"20   1123 0000 K1ABC        599 14      599 05", "garbage",
                                      "20   1123 0001 K2ABC        599 14      599 05"};
    ContestLinesRead read = ReadContestLines(lines, kDefaultContestMask, target, 2024);
    EXPECT_FALSE(read.tooBig);
    EXPECT_EQ(read.records.size(), 2u);
    // The unreadable line comes back as it stands and the other two are still read.
    EXPECT_EQ(read.skipped, std::vector<std::string>{"garbage"});

    // Copies of the first valid line bring the count to one above the limit. tooBig with no
    // records shows that the count is refused before any line is parsed.
    lines.resize(kContestImportLines + 1, lines[0]);
    read = ReadContestLines(lines, kDefaultContestMask, target, 2024);
    EXPECT_TRUE(read.tooBig);
    EXPECT_TRUE(read.records.empty());
}

// A sent exchange the line left empty is what the contest window proposes when it starts (the
// own CQ zone in CQ WW); one the line gives stays; the QSOs are scored afterwards.
TEST(ContestMaskImport, EmptySentExchangeFilledAsTheWindowProposes) {
    const ContestSelection target = Target("WWDX24C_");
    const ContestLinesRead read = ReadContestLines(
        {"20   1123 0000 K1ABC        599         599 05", "20   1123 0001 JA1XYZ       599 15      599 25"},
        kDefaultContestMask, target, 2024);
    ASSERT_EQ(read.records.size(), 2u);
    std::vector<QsoRecord> records = read.records;
    long uncertain = -1;
    // Fills exchanges, countries and points for the own call dl1xyz from the delivered country
    // tables. uncertain starts at -1 so that its reset to 0 shows it was written.
    PrepareContestLines(records, *target.descriptor, "dl1xyz", DeliveredCountryTables(), uncertain);
    // The empty sent exchange becomes 14, while the 15 the line gave stays.
    EXPECT_EQ(records[0].sentNr.str(), "14");
    EXPECT_EQ(records[1].sentNr.str(), "15");
    EXPECT_EQ(uncertain, 0);
    EXPECT_FALSE(records[0].country.empty());
    EXPECT_EQ(records[0].countryState, 0);
    EXPECT_EQ(records[0].points, 3);  // Europe works North America
}

}  // namespace
}  // namespace orvane
