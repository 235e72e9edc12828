// The ADIF entries of the main menu offscreen: the period dialog, the file name rule of the save
// dialog, the whole last day of a period, the questions and Escape in the progress window.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "base/ui/DateField.h"
#include "base/ui/TSelYearForm.h"
#include "base/ui/TbarForm.h"
#include "exchange/ui/AdifMenuCommands.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

// Saves a picture of the widget only when ORVANE_SHOTS names a folder; otherwise nothing is
// written.
void SaveShot(QWidget& w, const char* name) {
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// The whole file as text, byte for byte.
std::string Text(const std::string& path) {
    std::vector<std::uint8_t> b = ReadAll(path);
    return {b.begin(), b.end()};
}

// Counts occurrences of part; the search resumes one past each hit, so overlapping hits count as
// well.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

// A station whose progress window is the real one, on the files of a TestStation.
struct AdifFixture {
    // Runs the station in the test folder and answers each ADIF input error question with the
    // fixture's answer, keeping the question text for the checks.
    AdifFixture() {
        station.setWorkingDirectory(t.dir.path());
        commands.askInputError = [this](const QString& q) {
            questions << q;
            return answer;
        };
    }
    void log(std::vector<QsoRecord> recs, int year) {
        int table = 0;
        ASSERT_TRUE(station.logs().AppendBatch(LogFiles::LogFileName(year), recs, table));
        // Drops the message the first write of a year's log gives, so a test sees only the
        // messages of the command under test.
        t.messages.clear();  // "New log file ... created."
    }

    // Members are built in this order: the station needs the test files and the progress bar, the
    // period dialog needs the station, and the commands need both; reordering them would hand a
    // member an object not yet built.
    TestStation t;
    TbarForm bar;
    Station station{{t.files, t.messages, t.startup, t.clock, bar}};
    TSelYearForm period{station.periodDialogServices()};
    AdifMenuCommands commands{station, period, nullptr};
    QStringList questions;
    // Skip by default, so a bad ADIF line is passed over unless a test sets Abort.
    AdifErrorAnswer answer = AdifErrorAnswer::Skip;
};

TEST(AdifMenuCommands, ExportTakesThePeriodWithItsLastDayAndAddsTheExtension) {
    AdifFixture f;
    // Three QSOs around the end of the chosen period: 1 and 2 December fall inside, 3 December at
    // midnight falls outside.
    f.log({QsoRecordBuilder().call("DL1AAA").date(2026, 12, 1).time(10, 0),
           QsoRecordBuilder().call("DL1BBB").date(2026, 12, 2).time(23, 30),  // late on the last day
           QsoRecordBuilder().call("DL1CCC").date(2026, 12, 3).time(0, 0)},
          2026);
    f.station.logs().ScanLogFiles();
    QString proposed;
    // The file dialog is replaced: it records the proposed name and answers with a name that has
    // no extension.
    f.commands.chooseExportFile = [&](const QString& p) {
        proposed = p;
        return QString::fromStdString(f.t.dir / "MYLOG");
    };
    // exportLog opens the period dialog and waits in it; the zero timer fires once that dialog's
    // event loop runs, switches to the second page, sets the dates and presses OK.
    QTimer::singleShot(0, [&] {
        f.period.pages()->setCurrentIndex(1);
        f.period.fromEdit()->setDate(QDate(2026, 12, 1));
        f.period.toEdit()->setDate(QDate(2026, 12, 2));
        QTest::mouseClick(f.period.okButton(), Qt::LeftButton);
    });
    f.commands.exportLog();
    // The proposed name is built from the year of the period.
    EXPECT_EQ(proposed.toStdString(), f.t.dir / "LOG_2026.ADI");  // the year of the period
    // The extension .ADI is added to the name given without one.
    const std::string file = f.t.dir / "MYLOG.ADI";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string adif = Text(file);
    // Two records: the whole of 2 December, 23:30 included, lies in the period.
    EXPECT_EQ(Count(adif, "<eor>"), 2);
    EXPECT_NE(adif.find("DL1BBB"), std::string::npos);
    EXPECT_EQ(adif.find("DL1CCC"), std::string::npos);
    EXPECT_EQ(f.t.messages.texts(), std::vector<std::string>{"Export file " + file + " written (2 QSOs)."});
    EXPECT_EQ(f.t.messages.asked[0].kind, MessageKind::Information);
    // The progress window is hidden once the export ends.
    EXPECT_FALSE(f.bar.isVisible());
}

// "Short", "Full" and "CSV" go through the same period dialog and file rule, each with its
// extension and header.
TEST(AdifMenuCommands, TextExportsTakeThePeriodAndTheirExtension) {
    AdifFixture f;
    f.log({QsoRecordBuilder().call("DL1AAA").date(2026, 12, 1).time(10, 0)}, 2026);
    f.station.logs().ScanLogFiles();
    struct Case {
        TextForm form;
        const char* file;
        const char* header;
    } cases[] = {{TextForm::Short, "MYLOG.TXT", "Date       UTC    Freq."},
                 {TextForm::Full, "FULL.TXT", "Date       UTC1 UTC2 "},
                 {TextForm::Csv, "MYLOG.CSV", "Date;UTC1;UTC2;"}};
    for (const Case& c : cases) {
        // Cleared per case, so the check below finds only this export's box.
        f.t.messages.clear();
        QString proposed;
        f.commands.chooseTextExportFile = [&](const QString& p, TextForm) {
            proposed = p;
            // Names come back without extension; Full gets its own name so that Short and Full,
            // both .TXT, end up in different files.
            return QString::fromStdString(f.t.dir / (c.form == TextForm::Full ? "FULL" : "MYLOG"));
        };
        // OK with the period the dialog shows.
        QTimer::singleShot(0, [&] { QTest::mouseClick(f.period.okButton(), Qt::LeftButton); });
        f.commands.exportText(c.form);
        EXPECT_EQ(proposed.toStdString().substr(proposed.size() - 3), c.form == TextForm::Csv ? "CSV" : "TXT");
        const std::string file = f.t.dir / c.file;
        const std::string text = Text(file);
        // rfind from position 0 checks that the file starts with the header.
        EXPECT_EQ(text.rfind(c.header, 0), 0u) << c.file;
        EXPECT_NE(text.find("DL1AAA"), std::string::npos);
        EXPECT_EQ(f.t.messages.texts(), std::vector<std::string>{"Export file " + file + " written (1 QSOs)."});
    }
}

TEST(AdifMenuCommands, ExportCancelledAndFailed) {
    AdifFixture f;
    f.log({QsoRecordBuilder().call("DL1AAA").date(2026, 12, 1)}, 2026);
    f.station.logs().ScanLogFiles();
    // Escape in the period dialog: no file dialog, nothing written.
    bool asked = false;
    f.commands.chooseExportFile = [&](const QString&) {
        asked = true;
        return QString();
    };
    // Escape closes the period dialog, so exportLog returns before any file dialog.
    QTimer::singleShot(0, [&] { QTest::mouseClick(f.period.escapeButton(), Qt::LeftButton); });
    f.commands.exportLog();
    EXPECT_FALSE(asked);
    // Cancel in the file dialog.
    QTimer::singleShot(0, [&] { QTest::mouseClick(f.period.okButton(), Qt::LeftButton); });
    f.commands.exportLog();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(f.t.messages.asked.empty());
    // A disk that is full.
    f.commands.chooseExportFile = [&](const QString&) { return QString::fromStdString(f.t.dir / "FULL.ADI"); };
    // A write is made to fail with ENOSPC, as on a full disk; the faults are reset afterwards so
    // later checks read files normally.
    f.t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC, true);
    QTimer::singleShot(0, [&] { QTest::mouseClick(f.period.okButton(), Qt::LeftButton); });
    f.commands.exportLog();
    f.t.files.reset();
    EXPECT_EQ(f.t.messages.texts(), std::vector<std::string>{"File writing failed !"});
    EXPECT_EQ(f.t.messages.asked[0].kind, MessageKind::Error);
    // A failed export leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(f.t.dir / "FULL.ADI"));
}

// The export never writes over the program's own files: the log, a contest file (in any
// case, with or without the extension typed) or the settings; it asks for another name.
TEST(AdifMenuCommands, ExportRefusesLogContestAndSettingsFiles) {
    AdifFixture f;
    f.log({QsoRecordBuilder().call("DL1AAA").date(2026, 12, 1)}, 2026);
    f.station.logs().ScanLogFiles();
    const std::vector<std::uint8_t> log = ReadAll(f.t.dir / "LOG_2026.ORV");
    WriteAll(f.t.dir / "Orvane.ST2", {'s'});
    // Names the dialog gives in turn: the year's log, a contest file in lower case, the settings
    // file, and last the free name OUT.
    QStringList answers = {QString::fromStdString(f.t.dir / "LOG_2026.ORV"),
                           QString::fromStdString(f.t.dir / "cqww2026.orv"),
                           QString::fromStdString(f.t.dir / "Orvane.ST2"), QString::fromStdString(f.t.dir / "OUT")};
    int dialogs = 0;
    // Each refused name opens the dialog again; value() would give an empty name past the end of
    // the list.
    f.commands.chooseExportFile = [&](const QString&) { return answers.value(dialogs++); };
    QTimer::singleShot(0, [&] { QTest::mouseClick(f.period.okButton(), Qt::LeftButton); });
    f.commands.exportLog();
    // All four names were asked for: the first three refused, the fourth taken.
    EXPECT_EQ(dialogs, 4);
    // The log and the settings file keep their bytes, and no contest file was created.
    EXPECT_EQ(ReadAll(f.t.dir / "LOG_2026.ORV"), log);
    EXPECT_EQ(ReadAll(f.t.dir / "Orvane.ST2"), (std::vector<std::uint8_t>{'s'}));
    EXPECT_FALSE(std::filesystem::exists(f.t.dir / "cqww2026.orv"));
    ASSERT_EQ(f.t.messages.asked.size(), 4u);
    EXPECT_EQ(f.t.messages.asked[0].kind, MessageKind::Warning);
    EXPECT_EQ(f.t.messages.asked[0].text,
              "LOG_2026.ORV is a log, contest or settings file of the program. Choose another name.");
    // The accepted name got .ADI added.
    EXPECT_TRUE(std::filesystem::exists(f.t.dir / "OUT.ADI"));
}

// Builds an ADIF text of n records with calls from DL0000 on; record i falls on month 1 +
// (i/28)%12, day firstDay + i%28 and time (i/60)%24 : i%60, so i = 29 gives 2 February at 00:29.
// With firstDay 1 the days stay within 1..28, which every month has.
std::string AdifRecords(int n, int firstDay = 1) {
    std::string text = "Generated\r\n<eoh>\r\n";
    for (int i = 0; i < n; ++i) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "<call:6>DL%04d <qso_date:8>2025%02d%02d <time_on:4>%02d%02d <band:3>20M <mode:2>CW <eor>\r\n",
                      i, 1 + (i / 28) % 12, firstDay + i % 28, (i / 60) % 24, i % 60);
        text += line;
    }
    return text;
}

TEST(AdifMenuCommands, ImportAsksTheQuestionsAndShowsTheResult) {
    AdifFixture f;
    f.station.operatorName = "GUEST";
    const std::string path = f.t.dir / "in.adi";
    // Three good records and one with month 13, which raises one input error question.
    std::string text = AdifRecords(3) + "<call:6>DL9BAD <qso_date:8>20251301 <time_on:4>1200 <mode:2>CW <band:3>20M <eor>\r\n";
    WriteAll(path, {text.begin(), text.end()});
    f.commands.chooseImportFile = [&](const QString& dir) {
        EXPECT_EQ(dir.toStdString(), f.t.dir.path());
        return QString::fromStdString(path);
    };
    // Yes to the operator question.
    f.t.messages.answers = {Answer::Yes};
    QString status;
    f.commands.showStatus = [&](const QString& s) { status = s; };
    f.station.logs().ScanLogFiles();
    f.commands.importLog(false);
    // Only the bad month raised a question; the fixture answered Skip.
    ASSERT_EQ(f.questions.size(), 1) << f.questions.join("|").toStdString();
    EXPECT_TRUE(f.questions[0].startsWith("ADIF input error in line:\n\"Wrong month : "));
    EXPECT_TRUE(f.questions[0].endsWith("\"\nSkip incorrect line(s) ?"));
    // The skipped record is written to ADIF_ERR.TXT in the working directory.
    EXPECT_NE(Text(f.t.dir / "ADIF_ERR.TXT").find("DL9BAD"), std::string::npos);
    // The operator question, the log writer's "New log file ... created." and the final box
    // (no country file here, so every country is uncertain).
    ASSERT_EQ(f.t.messages.asked.size(), 3u) << ::testing::PrintToString(f.t.messages.texts());
    EXPECT_EQ(f.t.messages.asked[0].text, "Write operator GUEST into all imported QSOs ?");
    EXPECT_EQ(f.t.messages.asked[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(f.t.messages.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(f.t.messages.asked[2].text,
              "3 QSOs imported.\r\n3 country determination(s) uncertain.\r\nCheck countries by \"View - Call Signs - "
              "Del./Undef. Countries\".");
    EXPECT_EQ(f.t.messages.asked[2].kind, MessageKind::Information);
    EXPECT_EQ(status, "Loaded QSOs: 3");
    QsoRecord rec;
    bool present = false;
    // The second QSO of the 2025 log, index 1, carries the operator from the question.
    ASSERT_TRUE(f.station.logs().ReadQsoQuiet(rec, "LOG_2025.ORV", 1, present));
    EXPECT_EQ(rec.op.str(), "GUEST");
    EXPECT_FALSE(f.bar.isVisible());

    // Abort at the question: nothing is imported and no final box.
    f.t.messages.clear();
    // No to the operator question and Abort at the input error question.
    f.t.messages.answers = {Answer::No};
    f.answer = AdifErrorAnswer::Abort;
    f.commands.importLog(true);
    ASSERT_EQ(f.t.messages.asked.size(), 1u);  // only the operator question
    // The status line keeps the text of the earlier import.
    EXPECT_EQ(status, "Loaded QSOs: 3");
}

TEST(AdifMenuCommands, EscapeEndsTheImportPassItBelongsTo) {
    AdifFixture f;
    const std::string path = f.t.dir / "big.adi";
    // 3000 records, so the import can be stopped partway.
    const int total = 3000;
    std::string text = AdifRecords(total);
    WriteAll(path, {text.begin(), text.end()});
    f.commands.chooseImportFile = [&](const QString&) { return QString::fromStdString(path); };
    f.station.logs().ScanLogFiles();
    // Escape is pressed once the second pass shows; the user has to be able to reach the
    // button while the import runs.
    QStringList titles;
    // Polls through zero timers until the progress window shows the import title, noting each new
    // title on the way, then presses Escape. The std::function refers to itself by reference so
    // that it can schedule itself again.
    std::function<void()> pressWhenImporting = [&] {
        if (!f.bar.isVisible()) return QTimer::singleShot(0, pressWhenImporting);
        if (titles.isEmpty() || titles.back() != f.bar.titleText()) titles << f.bar.titleText();
        if (f.bar.titleText() != "Importing QSOs from ADIF file. Please wait ...")
            return QTimer::singleShot(0, pressWhenImporting);
        EXPECT_TRUE(f.bar.escapeButton()->isVisible());
        SaveShot(f.bar, "adif-import-progress");
        QTest::mouseClick(f.bar.escapeButton(), Qt::LeftButton);
    };
    QTimer::singleShot(0, pressWhenImporting);
    f.commands.importLog(false);
    ASSERT_GE(titles.size(), 1);
    EXPECT_EQ(titles.back(), "Importing QSOs from ADIF file. Please wait ...");
    ASSERT_FALSE(f.t.messages.asked.empty());
    const std::string& box = f.t.messages.asked.back().text;
    // The box begins with the count, and stol reads that leading number.
    const long imported = std::stol(box);
    EXPECT_EQ(box.substr(0, box.find('\r')), std::to_string(imported) + " QSOs imported.");
    // Ended early: some QSOs were stored and stay, the rest were not read.
    EXPECT_GT(imported, 0);
    EXPECT_LT(imported, total);
    // Indexes start at 0, so the last index plus one is the number stored; the QSOs stored before
    // Escape stay in the log.
    EXPECT_EQ(f.station.logs().LastQsoIndexQuiet("LOG_2025.ORV") + 1, imported);
    EXPECT_FALSE(f.bar.isVisible());
}

}  // namespace
}  // namespace orvane
