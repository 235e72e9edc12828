// The printed log book: pages per file, the period and operator walk, the line texts and the
// column grid.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "base/DateTime.h"
#include "base/ExportFileName.h"
#include "base/OperatorFilter.h"
#include "base/PeriodSelection.h"
#include "log/LogFiles.h"
#include "qso/LogPrint.h"

namespace orvane {
namespace {

// Test helper that writes one log file per year through the fixture's log store and builds a print
// book from whatever files exist at that moment.
struct Book {
    // Record i gets month 1 + i % 12 and day 1 + i % 28, so i = 2 falls on 3 March and i = 14 on
    // 15 March; every record is at 10:00 and carries the same operator.
    void log(int year, int count, const char* op = "") {
        std::vector<QsoRecord> recs;
        for (int i = 0; i < count; ++i) {
            QsoRecord r = QsoRecordBuilder().call("K" + std::to_string(i)).date(year, 1 + i % 12, 1 + i % 28).time(10, 0);
            r.op = op;
            recs.push_back(r);
        }
        int table = 0;
        // ASSERT_TRUE here ends only this helper, not the calling test, because the helper returns
        // void.
        ASSERT_TRUE(t.logs().AppendBatch(LogFiles::LogFileName(year), recs, table));
    }
    // Rescans the log files before each build so the book reflects the set of files on disk now.
    PrintBook build(Period period = {}, std::function<bool(const QsoRecord&)> ops = {}) {
        t.logs().ScanLogFiles();
        return BuildPrintBook(t.logs(), t.files, period, ops);
    }
    TestQso t;
};

// Reduces a book to its line count per page, so a whole pagination can be checked with one
// comparison.
std::vector<int> PageSizes(const PrintBook& b) {
    std::vector<int> out;
    for (const PrintPage& p : b.pages) out.push_back(static_cast<int>(p.lines.size()));
    return out;
}

// Each row logs its files into consecutive years from 2024 and gives the expected lines on each
// page; a file of 0 QSOs adds no page.
TEST(PrintBook, EachFileStartsANewPageOfFiftyQsos) {
    struct Row {
        std::vector<int> files;
        std::vector<int> pageSizes;
    } rows[] = {
        {{30, 70}, {30, 50, 20}},  // the second file starts on page 2
        {{50, 50}, {50, 50}},      // a full page is not followed by an empty one
        {{120}, {50, 50, 20}},
        {{0, 1}, {1}},
    };
    for (const Row& row : rows) {
        Book b;
        int year = 2024;
        for (int n : row.files) b.log(year++, n);
        PrintBook book = b.build();
        EXPECT_EQ(PageSizes(book), row.pageSizes) << row.files.size();
        // Page numbers run from 1 across the whole book, not per file.
        for (int i = 0; i < book.pageCount(); ++i) EXPECT_EQ(book.pages[i].number, i + 1);
    }
    // 2026 is appended before 2025, yet the book opens with 2025's 30 QSOs on one page that closes
    // its file, and 2026 starts a fresh page with its first record.
    Book two;
    two.log(2026, 70);  // newer first in the table: printed oldest first
    two.log(2025, 30);
    PrintBook book = two.build();
    ASSERT_EQ(book.pageCount(), 3);
    EXPECT_EQ(book.pages[0].year, 2025);
    EXPECT_TRUE(book.pages[0].lastOfFile);
    EXPECT_EQ(book.pages[1].year, 2026);
    EXPECT_EQ(book.pages[1].lines[0].cells[kColCall], "K0");
}

TEST(PrintBook, PeriodInWholeDaysAndTheOperatorFilter) {
    Book b;
    b.log(2026, 24, "BOB");  // months 1..12, days 1..24
    PrintBook march = b.build(InclusivePeriod(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 15)));
    EXPECT_EQ(march.qsos, 2);  // K2 on 3 March and K14 on 15 March, the period's last day
    Book ops;
    ops.log(2026, 3, "BOB");
    ops.log(2025, 2, "ANN");
    // Only the two 2025 records logged by ANN pass this filter.
    OperatorFilter filter({"/", "ANN", "/"});
    PrintBook ann = ops.build({}, [&](const QsoRecord& r) { return filter.OperatorSelected(r.op.view()); });
    EXPECT_EQ(ann.qsos, 2);
    // A filter that refuses every record leaves no page at all.
    EXPECT_EQ(ops.build({}, [](const QsoRecord&) { return false; }).pageCount(), 0);
}

TEST(PrintLine, TextsOfOneQso) {
    QsoRecord r = QsoRecordBuilder().call("DL1ABC").date(2026, 2, 3).time(9, 5).band(4).mode(0).frequency(14000000);
    r.sentRst = "599";
    r.sentNr = "0012";
    r.rcvdRst = "57";
    r.rcvdNr = "7";
    r.qslFlags = qsl::kSent | qsl::kReceived | qsl::kLotw;
    r.op = "BOB";
    PrintLine l = PrintLineOf(r);
    EXPECT_EQ(l.cells[kColDate], "Feb 03");
    EXPECT_EQ(l.cells[kColTime], "0905");
    EXPECT_EQ(l.cells[kColFrequency], "14");  // on the band edge: the band label
    EXPECT_EQ(l.cells[kColMode], "CW");
    EXPECT_EQ(l.cells[kColSent], "599001");
    EXPECT_EQ(l.cells[kColRcvd], "57 7");
    EXPECT_EQ(l.cells[kColOperator], "BOB");
    EXPECT_EQ(l.cells[kColQslSent], "S");
    EXPECT_EQ(l.cells[kColQslRcvd], "R");  // card and LOTW: the card
    // Off the band edge, the frequency is printed in kHz with one decimal, even for a whole kHz.
    r.frequencyHz = 14025300;
    r.qslFlags = qsl::kLotw;
    l = PrintLineOf(r);
    EXPECT_EQ(l.cells[kColFrequency], "14025.3");
    EXPECT_EQ(l.cells[kColQslRcvd], "L");
    EXPECT_EQ(l.cells[kColQslSent], "");
    r.frequencyHz = 14025000;
    EXPECT_EQ(PrintLineOf(r).cells[kColFrequency], "14025.0");
}

// The note joins, in this order: manager, ok, CBA, cash, the IOTA reference, locator, name, QTH
// and remarks; IOTA continent 0 with number 5 prints as EU-005, and number 0 drops the reference.
TEST(PrintLine, NoteInItsOrderAndShortenedToTheColumn) {
    QsoRecord r = QsoRecordBuilder().call("3D2ABC");
    EXPECT_EQ(PrintNote(r), "");
    r.manager = "DL1XYZ";
    r.ok = 1;
    r.cba = 1;
    r.cash = "2$";
    r.iotaContinent = 0;
    r.iotaNumber = 5;
    r.locator = "RH91";
    r.name = "JOE";
    r.qth = "SUVA";
    r.remarks = "NICE";
    EXPECT_EQ(PrintNote(r), "via DL1XYZ ok CBA 2$ EU-005 RH91 JOE SUVA NICE");
    r.manager = "";
    r.cba = 0;
    r.cash = "";
    r.iotaNumber = 0;
    EXPECT_EQ(PrintNote(r), "RH91 JOE SUVA NICE");
    // A width measure of one unit per character makes the column width a character count.
    auto chars = [](std::string_view s) { return static_cast<double>(s.size()); };
    EXPECT_EQ(ShortenToFit("RH91 JOE SUVA", 8, chars), "RH91 JOE");
    EXPECT_EQ(ShortenToFit("RH91", 8, chars), "RH91");
}

TEST(PrintColumns, GridFromTheSampleAndMovedLeftWhenTooWide) {
    // Ten units per character: the 1500-wide page starts the grid at 100, the 900-wide one at 60.
    auto chars = [](std::string_view s) { return 10.0 * static_cast<double>(s.size()); };
    auto x = PrintColumnStarts(1500, chars);
    EXPECT_EQ(x[kColDate], 100);
    EXPECT_EQ(x[kColCall], 100 + 270);
    EXPECT_EQ(x[kColOperator], 100 + 890);
    EXPECT_EQ(x[kColRightEdge], 100 + 1000);
    // 900 wide: the sample ends at 60 + 1000 plus half a "_": 165 too far.
    auto narrow = PrintColumnStarts(900, chars);
    EXPECT_EQ(narrow[kColNote], 60 + 560);
    EXPECT_EQ(narrow[kColOperator], 60 + 890 - 165);
    EXPECT_EQ(narrow[kColRightEdge], 900 - 5);
}

// The name match ignores case and covers log, contest, backup, temporary, settings and country
// files; a PDF or ADIF export of a log name is allowed.
TEST(ExportFileName, NeverALogContestOrSettingsFile) {
    for (const char* name : {"/w/LOG_2026.ORV", "/w/log_2026.orv", "/w/CQWW2026.ORV", "/w/BACKUP/LOG_2025.ORV",
                             "/w/LOG_2026.OR~", "/w/Orvane.ST2", "/w/BOB.st2", "/w/Orvane.STN", "CNTY_OWN.TXT",
                             "/w/country.txt"})
        EXPECT_TRUE(IsProgramDataFile(name)) << name;
    for (const char* name : {"/w/LOG_2026.ADI", "/w/LOG_xxxx.PDF", "/w/ORV", "/w/ORV.TXT", "/w/NOTES.ORV.PDF"})
        EXPECT_FALSE(IsProgramDataFile(name)) << name;
    // The message names the file without its folder.
    EXPECT_EQ(ProgramDataFileText("/w/LOG_2026.ORV"),
              "LOG_2026.ORV is a log, contest or settings file of the program. Choose another name.");
}

}  // namespace
}  // namespace orvane
