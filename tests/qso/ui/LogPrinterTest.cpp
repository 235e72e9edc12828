// "&Print Log" to a PDF file: the period dialog, three pages for 120 QSOs, a header on each,
// the QSOs in the order of the log, and never over a log file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QProcess>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>
#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "base/ui/DateField.h"
#include "base/ui/TSelYearForm.h"
#include "log/LogFiles.h"
#include "qso/ui/LogPrinter.h"

namespace orvane {
namespace {

// Gives "W" plus the number padded to three digits plus "Z". For example, Call(7) is "W007Z".
// Equal-width calls let the page checks find each QSO by a plain substring search without one call
// matching inside another.
std::string Call(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "W%03dZ", i);
    return buf;
}

// Builds one yearly log of 120 QSOs and leaves the message list empty, so each test counts only
// what the printer itself reports.
struct PrintFixture {
    PrintFixture() {
        t.station.ownCall = "DL1ABC";
        std::vector<QsoRecord> recs;
        for (int i = 0; i < 120; ++i) {
            // Month is 1 + i / 28 % 12 and day is 1 + i % 28, so i = 0 to 27 fall in January and i
            // = 119 falls on May 8. The frequency climbs 100 Hz per QSO from 14000000 Hz.
            QsoRecord r = QsoRecordBuilder().call(Call(i)).date(2026, 1 + i / 28 % 12, 1 + i % 28).time(i % 24, 7)
                              .band(4).mode(0).frequency(14000000 + 100 * i);
            r.name = "OP";
            r.qth = "TOWN";
            recs.push_back(r);
        }
        int table = 0;
        // The file is written through the log files themselves, under the name they give the year
        // 2026. The period dialog then works on a real log.
        EXPECT_TRUE(t.logs().AppendBatch(LogFiles::LogFileName(2026), recs, table));
        t.logs().ScanLogFiles();
        // Clears the messages so that the single information box asserted later is the printer's
        // own.
        t.messages.clear();
    }
    // Confirms the period dialog (every QSO) and notes how it offered the contests.
    void confirmPeriod() {
        // The lambda is queued rather than run now. The dialog is only answered once PrintLog has
        // opened it and the event loop turns.
        QTimer::singleShot(0, [this] {
            // The contest box is read before OK is clicked. After the click the dialog may close
            // and reset it.
            contestsEnabled = period.contestBox()->isEnabled();
            contestsTicked = period.contestBox()->isChecked();
            QTest::mouseClick(period.okButton(), Qt::LeftButton);
        });
    }
    TestStation t;
    // Declared after t and before printer, because both take references into the station that t
    // holds.
    TSelYearForm period{t.station.periodDialogServices()};
    LogPrinter printer{t.station, period, nullptr};
    // Both start true, so a false result shows that the lambda really ran and saw the box off.
    bool contestsEnabled = true;
    bool contestsTicked = true;
};

// Writes the PDF's text to standard output with "-". Page breaks come out as form feeds, which the
// tests split on.
QString PdfText(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(LogPrinter, A120QsoLogGivesThreePagesWithHeadersAndTheQsosInOrder) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    PrintFixture f;
    const std::string pdf = f.t.dir / "BOOK.PDF";
    int offered = 0;
    // Stands in for the print dialog. It receives the page count the printer would offer and sends
    // the output to a PDF file.
    f.printer.choosePrinter = [&](QPrinter& printer, int pages) {
        offered = pages;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    f.confirmPeriod();
    f.printer.PrintLog();
    EXPECT_FALSE(f.contestsEnabled);  // yearly logs only
    EXPECT_FALSE(f.contestsTicked);
    // At 50 QSOs per page, 120 QSOs give 50 + 50 + 20, which is three pages.
    EXPECT_EQ(offered, 3);
    // The file written is told, as a box of information.
    ASSERT_EQ(f.t.messages.asked.size(), 1u);
    EXPECT_EQ(f.t.messages.asked[0].kind, MessageKind::Information);
    EXPECT_EQ(f.t.messages.asked[0].text, "Log printed to file " + pdf + " (3 pages).");
    const QStringList pages = PdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    int next = 0;
    for (int page = 0; page < 3; ++page) {
        const QString& text = pages[page];
        EXPECT_TRUE(text.contains("DL1ABC")) << page;
        EXPECT_TRUE(text.contains("LOG 2026")) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page: %1").arg(page + 1))) << page;
        for (const char* title : {"Date", "UTC", "MHz/kHz", "Mode", "Call", "Sent", "Rcvd", "Name / QTH / Remarks", "QSL"})
            EXPECT_TRUE(text.contains(title)) << page << title;
        // The page's QSOs in the order of the log, and no other.
        int at = 0;
        // The first two pages hold 50 QSOs each, and the third holds the remaining 20.
        const int last = page < 2 ? next + 50 : 120;
        for (; next < last; ++next) {
            // Searching from the previous match onwards means a QSO printed out of log order is
            // not found.
            const int found = text.indexOf(QString::fromStdString(Call(next)), at);
            ASSERT_GE(found, 0) << Call(next) << " on page " << page + 1;
            at = found;
        }
        // The first QSO of the next page must not appear here, so no page runs past its 50.
        if (next < 120) {
            EXPECT_FALSE(text.contains(QString::fromStdString(Call(next))));
        }
    }
    EXPECT_TRUE(pages[0].contains("Jan 01"));
    // The frequency is printed in kHz with one decimal, so 14000100 Hz shows as 14000.1.
    EXPECT_TRUE(pages[0].contains("14000.1"));  // W001Z, 100 Hz above the band edge
    EXPECT_TRUE(pages[0].contains("OP TOWN"));
    // With ORVANE_SHOTS set to a folder, the book is kept there to look at.
    QByteArray shots = qgetenv("ORVANE_SHOTS");
    if (!shots.isEmpty()) std::filesystem::copy_file(pdf, shots.toStdString() + "/log-book.pdf",
                                                     std::filesystem::copy_options::overwrite_existing);
}

TEST(LogPrinter, APrintRangePrintsOnlyItsPages) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    PrintFixture f;
    const std::string pdf = f.t.dir / "PAGE2.PDF";
    f.printer.choosePrinter = [&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        // Asks for page 2 only. That page begins with the 51st QSO, which is Call(50).
        printer.setFromTo(2, 2);
        return true;
    };
    f.confirmPeriod();
    f.printer.PrintLog();
    const QStringList pages = PdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Page: 2"));
    EXPECT_TRUE(pages[0].contains(QString::fromStdString(Call(50))));
}

// Where no printer is installed the book goes to a PDF file, and never over a log.
TEST(LogPrinter, WithoutPrinterAPdfFileThatIsNoLogFile) {
    // With a printer installed, the PDF file dialog is never reached, so the test cannot run.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    PrintFixture f;
    const std::vector<std::uint8_t> log = ReadAll(f.t.dir / "LOG_2026.ORV");
    // The first answer names the log file in lower case and must be refused. The second, "BOOK",
    // is accepted and written as BOOK.PDF.
    QStringList answers = {QString::fromStdString(f.t.dir / "log_2026.orv"), QString::fromStdString(f.t.dir / "BOOK")};
    QString proposed;
    int dialogs = 0;
    f.printer.choosePdfFile = [&](const QString& p) {
        proposed = p;
        // QStringList::value gives an empty string past the end, so a third dialog would get no
        // name.
        return answers.value(dialogs++);
    };
    f.confirmPeriod();
    f.printer.PrintLog();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(proposed.toStdString(), f.t.dir / "LOG_2026.PDF");  // the year of the period
    // The refused name must leave the log file byte for byte as it was.
    EXPECT_EQ(ReadAll(f.t.dir / "LOG_2026.ORV"), log);
    EXPECT_EQ(f.t.messages.texts(),
              (std::vector<std::string>{"log_2026.orv is a log, contest or settings file of the program. Choose another name.",
                                        "Log printed to file " + (f.t.dir / "BOOK.PDF") + " (3 pages)."}));
    ASSERT_TRUE(std::filesystem::exists(f.t.dir / "BOOK.PDF"));
    EXPECT_GT(std::filesystem::file_size(f.t.dir / "BOOK.PDF"), 1000u);
}

TEST(LogPrinter, NothingWhenThePeriodIsEmptyOrCancelled) {
    PrintFixture f;
    bool asked = false;
    f.printer.choosePrinter = [&](QPrinter&, int) { return asked = true; };
    // Escape cancels the period dialog, so the print hook must never be called.
    QTimer::singleShot(0, [&] { QTest::mouseClick(f.period.escapeButton(), Qt::LeftButton); });
    f.printer.PrintLog();
    EXPECT_FALSE(asked);
    // A period without QSOs: no print dialog.
    QTimer::singleShot(0, [&] {
        // The period tab with date fields covers two days of 2027, which hold no QSOs.
        f.period.pages()->setCurrentIndex(1);
        f.period.fromEdit()->setDate(QDate(2027, 1, 1));
        f.period.toEdit()->setDate(QDate(2027, 1, 2));
        QTest::mouseClick(f.period.okButton(), Qt::LeftButton);
    });
    f.printer.PrintLog();
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace orvane
