// The log as Short and Full text and as CSV: golden lines, the summary, the frequency column,
// the CSV read back by an independent reader (Python's csv module), and the export through
// the driver with its period and failure.
#include "exchange/TextExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "base/DateTime.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// A QSO with every field the lines show.
QsoRecord Full() {
    QsoRecord r = QsoRecordBuilder().call("XX0XXX").date(2007, 3, 5).time(7, 5).band(4).mode(0).frequency(14025300);
    r.utc2 = {10, 7};
    r.sentRst = "599";
    r.sentNr = "001";
    r.rcvdRst = "579";
    r.rcvdNr = "123";
    r.name = "HANS";
    r.qth = "BERLIN";
    r.remarks = "TNX QSO";
    r.country = "DL";
    r.locator = "JO62QM";
    r.district = "D01";
    r.cq = 14;
    r.itu = 28;
    r.manager = "XX9YY";
    r.ok = 1;
    r.cba = 1;
    r.qslFlags = qsl::kSent | qsl::kReceived;
    r.sendDate = EncodeDate(2007, 4, 1);
    r.op = "ANNA";
    r.power = 100;
    return r;
}

TEST(TextExport, GoldenLinesOfEachForm) {
    const QsoRecord r = Full();
    EXPECT_EQ(TextExportLine(TextForm::Short, r),
              "05.03.2007 0705    14025 CW     XX0XXX          599001 579123 "
              "via XX9YY ok CBA JO62QM HANS BERLIN TNX QSO S R");
    EXPECT_EQ(TextExportLine(TextForm::Full, r),
              "05.03.2007 0705 0710    14025 CW     XX0XXX          599001  579123  HANS         BERLIN                 "
              "TNX QSO                                 DL      JO62QM          D01      14 28 XX9YY    Ok  CBA "
              "                                                S R 01.04.2007       ANNA     100 ");
    EXPECT_EQ(TextExportLine(TextForm::Csv, r),
              "05.03.2007;0705;0710;14025;CW;XX0XXX;599001;579123;HANS;BERLIN;TNX QSO;DL;JO62QM;;D01;14;28;XX9YY;Ok;CBA;"
              ";;;;S;R;01.04.2007;;ANNA;100;0;");
    EXPECT_EQ(TextExportHeader(TextForm::Short).size(), 111u + 110u);
    EXPECT_EQ(TextExportHeader(TextForm::Csv).substr(0, 20), "Date;UTC1;UTC2;Frequ");
}

TEST(TextExport, SummaryAndFrequencyColumn) {
    QsoRecord r = QsoRecordBuilder().call("XX0XXX").band(4);  // 20 m without an exact frequency
    r.frequencyHz = 0;
    r.manager = "XX0XXX";
    r.ok = 1;
    r.cba = 1;
    r.name = "Hans";
    EXPECT_EQ(ShortSummary(r), "via XX0XXX ok CBA Hans");
    EXPECT_EQ(TextExportLine(TextForm::Short, r).substr(16, 8), "   14   ");
    r.manager = "";
    EXPECT_EQ(ShortSummary(r), "CBA Hans");  // "ok" only beside a manager
    QsoRecord low = QsoRecordBuilder().call("K1AB").band(0);
    low.frequencyHz = 0;
    EXPECT_EQ(TextExportLine(TextForm::Short, low).substr(16, 8), "    1.8 ");
    // The LOTW mark stands where no card was received.
    const std::size_t qslColumn = TextExportLine(TextForm::Full, Full()).find("S R 01.04.2007");
    QsoRecord lotw = Full();
    lotw.qslFlags = qsl::kLotw;
    EXPECT_EQ(TextExportLine(TextForm::Full, lotw).substr(qslColumn, 15), "  L            ");
}

// A ";", a quote or a line break in a value is quoted and adds no column: Python's csv module
// reads every line with the header's fields (and the empty one behind the last ";").
TEST(TextExport, CsvReadBackByAnIndependentReader) {
    TestQso t;
    std::vector<QsoRecord> recs;
    for (const char* remarks : {"TNX; 73", "SAID \"HI\"", "PLAIN", "TWO\r\nLINES"}) {
        QsoRecord r = Full();
        r.remarks = remarks;
        recs.push_back(r);
    }
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2007.ORV", recs, table));
    t.logs().ScanLogFiles();
    const std::string path = t.dir / "log.csv";
    TextExportRequest request;
    request.form = TextForm::Csv;
    TextExportResult r = ExportTextLog(t.logs(), t.files, path, request);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.message, "Export file " + path + " written (4 QSOs).");
    const std::string script =
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='cp1252',newline=''),delimiter=';'))\n"
        "h=len(rows[0])\n"
        "print(len(rows)-1, all(len(x)==h+1 and x[-1]=='' for x in rows[1:]), '|'.join(x[10] for x in rows[1:]))\n";
    const std::string scriptPath = t.dir / "check.py";
    std::ofstream(scriptPath) << script;
    FILE* p = popen(("python3 '" + scriptPath + "' '" + path + "'").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512] = {};
    std::string said;
    while (std::fgets(buf, sizeof buf, p)) said += buf;
    const int status = pclose(p);
    if (status != 0 && said.empty()) GTEST_SKIP() << "python3 is not there";
    EXPECT_EQ(said, "4 True TNX; 73|SAID \"HI\"|PLAIN|TWO\r\nLINES\n");
}

TEST(TextExport, PeriodAndWriteFailure) {
    TestQso t;
    std::vector<QsoRecord> y{QsoRecordBuilder().call("A").date(2007, 1, 1), QsoRecordBuilder().call("B").date(2007, 6, 1)};
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2007.ORV", y, table));
    t.logs().ScanLogFiles();
    TextExportRequest request;
    request.form = TextForm::Short;
    request.period = {EncodeDate(2007, 5, 1), EncodeDate(2007, 12, 31)};
    std::string text;
    long count = 0;
    ASSERT_TRUE(WriteTextLog(t.logs(), t.files, request, [&](std::string_view s) { return text += s, true; }, count));
    EXPECT_EQ(count, 1);
    EXPECT_NE(text.find(" B "), std::string::npos);
    EXPECT_EQ(text.find(" A "), std::string::npos);
    // A folder that does not exist: nothing written, the message of a failed export.
    TextExportResult r = ExportTextLog(t.logs(), t.files, (t.dir / "missing") + "/log.txt", request);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "File writing failed !");
}

}  // namespace
}  // namespace orvane
