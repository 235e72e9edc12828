// QSOs from fixed-column text through a mask: the reading of one line (bands, frequencies,
// modes, dates, years, reports, remarks) and the import of one year into the yearly log.
#include "exchange/MaskImport.h"

#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "base/Bands.h"
#include "base/Modes.h"
#include "log/LogFiles.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

// The columns of the mask line up with the text: day, month and two-digit year, then the time, the
// frequency, the mode and the call, as the expectations of the first test show.
constexpr std::string_view kMask = "DD.MM.YY hhmm HHHHHH OOO CCCCCCCCCC";

TEST(MaskImport, ALineReadWithTheMask) {
    QsoRecord r;
    // The line has no report column, so the sent report is the default the test expects for CW,
    // "599".
    ASSERT_EQ(ReadMaskedLine("05.03.07 1234 14.025 CW  XX0XXX", kMask, std::nullopt, r), MaskLine::Taken);
    EXPECT_EQ(r.date.day, 5);
    EXPECT_EQ(r.date.month, 3);
    EXPECT_EQ(r.date.year, 2007);
    EXPECT_EQ(r.utc1.hour, 12);
    EXPECT_EQ(r.utc1.minute, 34);
    // The frequency text "14.025" is read in MHz and stored in Hz; the band is derived from that
    // frequency.
    EXPECT_EQ(r.frequencyHz, 14025000);
    EXPECT_EQ(r.band, BandOfFrequency(14025000));
    EXPECT_EQ(r.mode, ModeIndex(Mode::Cw));
    EXPECT_EQ(r.callSign.str(), "XX0XXX");
    EXPECT_EQ(r.sentRst.str(), "599");
    // Without the frequency and mode columns the line cannot be taken.
    EXPECT_EQ(ReadMaskedLine("05.03.07 1234 14.025 CW  XX0XXX", "DD.MM.YY hhmm                 CCCCCCCCCC", std::nullopt, r),
              MaskLine::Rejected);
}

TEST(MaskImport, LinesOfEveryKind) {
    struct Case {
        const char* line;
        std::string_view mask;
        std::optional<int> year;
        MaskLine expected;
        // A zero year or a -1 mode or band means that field is not compared; only rows expected to
        // be Taken set them.
        int wantYear = 0, wantMode = -1, wantBand = -1;
    };
    // This mask has a month name, a four-digit year, a band column in metres and a five-wide mode
    // column; band index 4 is the one the 20 m rows expect.
    constexpr std::string_view named = "DD MMM YYYY hhmm BBB OOOOO CCCCCC";
    // The two-digit year rows fix the pivot: 49 reads as 2049, 50 as 1950. A year passed in turns
    // a line of another year into OtherYear and fills a blank year column, while without one a
    // blank year rejects the line. Mode names match without regard to case, and "usb" and "AMTOR"
    // map onto SSB and AM.
    const Case cases[] = {
        {"05 Mar 2007 1234 20  SSB   K1ABC ", named, std::nullopt, MaskLine::Taken, 2007, ModeIndex(Mode::Ssb), 4},
        {"05 mar 2007 1234 20  usb   K1ABC ", named, std::nullopt, MaskLine::Taken, 2007, ModeIndex(Mode::Ssb), 4},
        {"05 Mar 2007 1234 20  AMTOR K1ABC ", named, std::nullopt, MaskLine::Taken, 2007, ModeIndex(Mode::Am), 4},
        {"05 Mar 2007 1234 20  XYZ   K1ABC ", named, std::nullopt, MaskLine::Rejected},  // no mode of that name
        {"05 Mar 2007 1234 21  CW    K1ABC ", named, std::nullopt, MaskLine::Rejected},  // no band of 21 m
        {"31 Feb 2007 1234 20  CW    K1ABC ", named, std::nullopt, MaskLine::Rejected},  // no such day
        {"05 Mar 2007 2434 20  CW    K1ABC ", named, std::nullopt, MaskLine::Rejected},
        {"05.03.49 1234 14.025 CW  XX0XXX", kMask, std::nullopt, MaskLine::Taken, 2049},
        {"05.03.50 1234 14.025 CW  XX0XXX", kMask, std::nullopt, MaskLine::Taken, 1950},
        {"05.03.07 1234 14.025 CW  XX0XXX", kMask, 2008, MaskLine::OtherYear},
        {"05.03.   1234 14.025 CW  XX0XXX", kMask, 2008, MaskLine::Taken, 2008},  // the year asked for
        {"05.03.   1234 14.025 CW  XX0XXX", kMask, std::nullopt, MaskLine::Rejected},
        {"05.03.07 1234 14.025 CW          ", kMask, std::nullopt, MaskLine::Rejected},  // no call
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QsoRecord r;
        EXPECT_EQ(ReadMaskedLine(c.line, c.mask, c.year, r), c.expected);
        // Only a taken line has fields worth comparing.
        if (c.expected != MaskLine::Taken) continue;
        if (c.wantYear) { EXPECT_EQ(r.date.year, c.wantYear); }
        if (c.wantMode >= 0) { EXPECT_EQ(r.mode, c.wantMode); }
        if (c.wantBand >= 0) { EXPECT_EQ(r.band, c.wantBand); }
    }
}

TEST(MaskImport, FrequencyTexts) {
    // The cases show small values read as MHz ("7", "144.3", "1296") and five-digit ones as kHz
    // ("14025", "14025.5"), a comma serving as the decimal point, and letters, an empty text or
    // "3000000" giving no frequency.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"7", 7'000'000},         {"14025", 14'025'000}, {"14.025", 14'025'000}, {"14,025", 14'025'000},
        {"1296", 1'296'000'000},  {"0.475", 475'000},    {"0.136", 136'000},     {"14025.5", 14'025'500},
        {"144.3", 144'300'000},   {"abc", std::nullopt}, {"", std::nullopt},     {"3000000", std::nullopt},
    };
    for (const auto& [text, hz] : cases) EXPECT_EQ(MaskFrequency(text), hz) << text;
}

TEST(MaskImport, ReportsRemarksAndMarks) {
    // Besides time, date, mode and call, the mask has sent (S) and received (R) report columns, a
    // frequency (H), a 20-wide remarks column (e) and two one-letter mark columns (x, X).
    constexpr std::string_view mask = "hhmm DDMMYYYY OOOO CCCCCC SSSSSS RRRRRR HHHHH eeeeeeeeeeeeeeeeeeee x X";
    QsoRecord r;
    // The sent column is blank and the received one holds "57912", split into report 579 and
    // number 12; the remarks text yields the manager and the ok and CBA marks and leaves no
    // remark; Y in the first mark column sets kSent, N in the second leaves kReceived clear.
    ASSERT_EQ(ReadMaskedLine("1200 05032007 RTTY K1ABC         57912  14080 via xx0xxx! cba      Y N", mask, std::nullopt, r),
              MaskLine::Taken);
    EXPECT_EQ(r.sentRst.str(), "599");  // RTTY gives three digits by default
    EXPECT_EQ(r.rcvdRst.str(), "579");
    EXPECT_EQ(r.rcvdNr.str(), "12");
    EXPECT_EQ(r.manager.str(), "XX0XXX");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.cba);
    EXPECT_EQ(r.remarks.str(), "");
    EXPECT_TRUE(r.qslFlags & qsl::kSent);
    EXPECT_FALSE(r.qslFlags & qsl::kReceived);
    // The same record is read into again; with SSB a blank sent column gives the two-digit "59".
    ASSERT_EQ(ReadMaskedLine("1200 05032007 SSB  K1ABC                14200 qsl via xx0xxx", mask, std::nullopt, r),
              MaskLine::Taken);
    EXPECT_EQ(r.sentRst.str(), "59");
    EXPECT_EQ(r.remarks.str(), "QSL");  // "VIA " is found first
}

// One year into its log: the new line is imported, the logged one dropped, the wrong one and
// the other year's stay for another run.
TEST(MaskImport, AYearIntoTheLog) {
    TestQso t;
    // One QSO already in the 2007 log with the call, date, time and frequency of the first text
    // line, so that line counts as logged.
    std::vector<QsoRecord> logged{QsoRecordBuilder().call("K1AAA").date(2007, 3, 5).time(12, 34).band(4).mode(0).frequency(14025000)};
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2007.ORV", logged, table));
    // Rescans the log files after the write, before the import looks them up.
    t.logs().ScanLogFiles();
    // Four lines: one already logged, one new, one with an unreadable frequency and one dated
    // 2008.
    std::vector<std::string> lines{"05.03.07 1234 14.025 CW  K1AAA", "05.03.07 1235 14.025 CW  K1BBB",
                                   "05.03.07 1236 ?????? CW  K1CCC", "05.03.08 1237 14.025 CW  K1DDD"};
    // The years the lines hold, 2007 and 2008, each listed once.
    EXPECT_EQ(YearsOfLines(lines, kMask), (std::vector<int>{2007, 2008}));
    // Only 2007 is imported, and "ANNA" is the operator given for the QSOs it writes.
    MaskImportResult r = ImportMaskedYear({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, lines, kMask,
                                          2007, "ANNA");
    EXPECT_EQ(r.imported, 1);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.message, "1 lines imported.\r\nCheck skipped lines listed in File input field.");
    // The vector is rewritten in place: the imported and the already logged lines leave it, the
    // rejected line and the 2008 line stay for another run.
    EXPECT_EQ(lines, (std::vector<std::string>{"05.03.07 1236 ?????? CW  K1CCC", "05.03.08 1237 14.025 CW  K1DDD"}));
    std::vector<std::string> calls;
    std::string error;
    // Reads every QSO of the 2007 file back: the QSO logged earlier keeps its empty operator, the
    // new one carries ANNA.
    t.logs().ForEachQso(-1, t.dir / "LOG_2007.ORV", error, [&](const QsoRecord& q, int, int) {
        calls.push_back(q.callSign.str() + " " + q.op.str());
    }, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"K1AAA ", "K1BBB ANNA"}));
    // The import also enters the new call into the worked index.
    EXPECT_EQ(t.world.worked().CollectWorked("K1BBB", false).size(), 1u);
    // The same lines again add nothing.
    std::vector<std::string> again{"05.03.07 1235 14.025 CW  K1BBB"};
    EXPECT_EQ(ImportMaskedYear({t.logs(), t.files, t.messages, t.progress, t.world.worked()}, again, kMask, 2007, "").imported, 0);
    // A duplicate line leaves the vector too, though nothing was imported.
    EXPECT_TRUE(again.empty());
}

}  // namespace
}  // namespace orvane
