// The main window and the start-up messages window, offscreen.
#include <QInputDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include <QMenu>
#include <QMenuBar>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "app/Settings.h"
#include "app/PrinterChoice.h"
#include "qso/ui/TCountryPanel.h"
#include "qso/ui/TQSOForm.h"
#include "base/Modes.h"
#include <QApplication>
#include "app/ui/MainMenu.h"
#include "app/ui/TStartForm.h"
#include "app/ui/TNotebookForm.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContestForm.h"
#include "base/ui/TSelYearForm.h"
#include "app/ui/TStartUpForm.h"
#include "platform/ThreadActivity.h"
#include <QTableWidget>
#include <condition_variable>
#include <mutex>
#include <thread>
#include "app/ui/NetworkMenuCommands.h"
#include "net/NetModule.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestStem.h"
#include "net/ui/TNetStateForm.h"
#include "radio/ui/TStationForm.h"
#include "radio/RadioModule.h"
#include "radio/KeyingModule.h"
#include "radio/ui/TSendForm.h"
#include <QLineEdit>

namespace orvane {
namespace {

// With ORVANE_SHOTS set to a folder, the windows are saved as pictures to look at.
void SaveShot(QWidget& w, const char* name) {
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// The text colour follows the most severe level added so far: Remark black, Warning blue, Error
// red; a later, lower level never lowers it again.
TEST(TStartUpForm, ColoursFollowTheHighestLevel) {
    TStartUpForm form;
    form.add(StartupLevel::Remark, "Name list loaded: 12 entries.");
    EXPECT_EQ(form.textColour(), QColor(Qt::black));
    form.add(StartupLevel::Warning, "Warning: No usable sound card found.");
    EXPECT_EQ(form.textColour(), QColor(Qt::blue));
    form.add(StartupLevel::Remark, "Startup completed.");
    EXPECT_EQ(form.textColour(), QColor(Qt::blue));  // the highest level so far
    form.add(StartupLevel::Error, "Error: File lost.");
    EXPECT_EQ(form.textColour(), QColor(Qt::red));
    EXPECT_TRUE(form.text().contains("Startup completed."));
    SaveShot(form, "startup-messages");
}

TEST(TStartUpForm, HidesAfterStartupUnlessAnErrorOrTheUserKeepsIt) {
    TStartUpForm plain;
    plain.show();
    plain.add(StartupLevel::Warning, "Warning: something.");
    // With no Error among the lines, auto-hide starts and the button offers to keep the window.
    plain.startAutoHide();
    EXPECT_TRUE(plain.autoHideActive());
    EXPECT_EQ(plain.buttonText(), "Survive");
    EXPECT_EQ(plain.hintText(), "Display will automatic disappear after 15 seconds.");

    TStartUpForm error;
    error.show();
    error.add(StartupLevel::Error, "Error: something.");
    // An Error line prevents auto-hide, so the window stays until the user presses Exit.
    error.startAutoHide();
    EXPECT_FALSE(error.autoHideActive());
    EXPECT_EQ(error.buttonText(), "Exit");

    // Clicking Survive stops the auto-hide timer, clears the hint and turns the button into Exit.
    QTest::mouseClick(plain.button(), Qt::LeftButton);  // "Survive"
    EXPECT_FALSE(plain.autoHideActive());
    EXPECT_EQ(plain.hintText(), "");
    EXPECT_EQ(plain.buttonText(), "Exit");
    QTest::mouseClick(plain.button(), Qt::LeftButton);  // "Exit" hides
    EXPECT_FALSE(plain.isVisible());
}

TEST(TStartUpForm, LinesFromAWorkerArriveOnTheWindowThread) {
    TStartUpForm form;
    // add is called on a worker thread; join makes sure it has returned before the checks.
    std::thread worker([&form] { form.add(StartupLevel::Remark, "Loaded Locators: 5"); });
    worker.join();
    // The line reaches the window's thread as a queued event, so it is missing from the text until
    // the main thread processes events.
    EXPECT_FALSE(form.text().contains("Loaded Locators"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.text().contains("Loaded Locators: 5"));
}

TEST(TStartUpForm, ThreadActivityListsTheWorkersWhileShown) {
    std::mutex m;
    std::condition_variable cv;
    bool named = false, release = false;
    // The worker holds a ThreadActivityScope named TLTrxCom until it is released, so that name
    // stays registered while the form is checked.
    std::thread worker([&] {
        ThreadActivityScope scope("TLTrxCom");
        std::unique_lock lock(m);
        named = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(m);
        // Waits until the scope exists before the form is built, so the table cannot be read
        // without the worker's row.
        cv.wait(lock, [&] { return named; });
    }
    TStartUpForm form;
    EXPECT_FALSE(form.threadTable()->isVisibleTo(&form));
    form.showThreadActivity();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.threadTable()->isVisible());
    // Shown on request, the table is refreshed from a timer, and the window does not hide itself.
    EXPECT_TRUE(form.threadTimerActive());
    EXPECT_FALSE(form.autoHideActive());  // asked for, it stays
    const QTableWidget& table = *form.threadTable();
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), "Thread");
    // Counts the rows whose first column reads the given name; a count of 1 shows the worker is
    // listed exactly once.
    auto rowsNamed = [&](const QString& name) {
        int n = 0;
        for (int r = 0; r < table.rowCount(); ++r)
            if (table.item(r, 0)->text() == name) ++n;
        return n;
    };
    EXPECT_EQ(rowsNamed("TLTrxCom"), 1);
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    worker.join();
    // The scope ended with the thread; a refresh by hand, without waiting for the timer, must
    // remove its row.
    form.refreshThreadActivity();
    EXPECT_EQ(rowsNamed("TLTrxCom"), 0);
    // Hiding stops the refresh timer and hides the table again.
    form.hide();
    EXPECT_FALSE(form.threadTimerActive());
    EXPECT_FALSE(form.threadTable()->isVisibleTo(&form));
}

TEST(TStartForm, EveryMenuEntryIsBuilt) {
    TestStation t;
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    QStringList unbuilt;
    // Every table entry whose name ends in Click must be bound in the built menu; the unbound ones
    // are collected so that a failure names them all.
    for (const MainMenuEntry& entry : MainMenuTable()) {
        const QString name = QString::fromLatin1(entry.name);
        if (name.endsWith(QStringLiteral("Click")) && !form.mainMenu().bound(name)) unbuilt << name;
    }
    EXPECT_TRUE(unbuilt.isEmpty()) << unbuilt.join(QStringLiteral(", ")).toStdString();
}

// Ctrl with an F-key in a work window reaches the Send window: shown, its box of that message
// with the focus.
TEST(TStartForm, EditedMessageOpensTheSendWindowAtItsBox) {
    TestStation t;
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    form.show();
    // The main window installs editMessage on the keying module; calling it with 7 must show the
    // Send window with message box 7 to receive the focus.
    ASSERT_TRUE(t.station.radio().keying().editMessage);
    t.station.radio().keying().editMessage(7);
    EXPECT_TRUE(form.sendForm().isVisible());
    // The window is activated by hand, since the focus reaches the box only in an active window;
    // the wait polls for up to one second.
    QApplication::setActiveWindow(&form.sendForm());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.sendForm().messageBox(7); }, 1000));
}

TEST(TStartForm, ReadHelpOpensTheGuideBesideTheProgram) {
    TestStation t;
    std::filesystem::create_directories(t.dir / "prog/help");
    WriteAll(t.dir / "prog/help/orvane.html", {'<', 'p', '>'});
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, t.dir / "prog");
    std::vector<QUrl> opened;
    // The opener is replaced, so no browser starts and the URL can be checked.
    form.setHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    form.mainMenu().action(QStringLiteral("ReadHelpClick"))->trigger();
    ASSERT_EQ(opened.size(), 1u);
    // The guide is looked up under help in the program directory handed to the form, and opened at
    // the fragment orvane.
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), t.dir / "prog/help/orvane.html");
    EXPECT_EQ(opened[0].fragment(), "orvane");
}

TEST(TStartForm, StartsFromItsTimerAndShowsTheStatusBar) {
    TestStation t;
    std::filesystem::create_directory(t.dir / "BACKUP");
    // The start needs a country file; a one-entity one will do.
    WriteAll(t.dir / "CNTY_OWN.TXT", {'F', '\n', ' ', ':', ' ', 'F', '\n', 'F', 'r', 'a', 'n', 'c', 'e', '\n', '\n'});
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    // Showing the form starts its timer, which runs the start and then emits startupFinished with
    // the flag checked below.
    QSignalSpy finished(&form, &TStartForm::startupFinished);
    form.show();
    // Waits up to two seconds for the start that the timer runs.
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_EQ(form.windowTitle(), "Orvane 6.18  - ");
    EXPECT_EQ(form.dateText(), "Dec 11, 2026");
    EXPECT_EQ(form.timeText(), "12:05 UTC");
    EXPECT_EQ(form.networkText(), "Network: Stand-alone");
    // After the start, the housekeeping timer keeps running.
    EXPECT_TRUE(form.housekeepingActive());
    // The housekeeping follows the clock: a new minute within a second.
    t.clock.time.time.minute = 6;
    // 1100 ms leaves room for one tick of the housekeeping plus a margin.
    QTest::qWait(1100);
    EXPECT_EQ(form.timeText(), "12:06 UTC");
    SaveShot(form, "main-window");
    form.close();
    // Closing the main window marks the station as closing.
    EXPECT_TRUE(t.station.closing);
}

// The entries of the top menu with this caption.
QStringList MenuEntries(QMainWindow& form, const QString& caption) {
    // Captions are compared as they stand, including the & and the padding spaces, so callers must
    // pass them exactly, as in "&QSO     ".
    QStringList out;
    for (QAction* top : form.menuBar()->actions())
        if (top->text() == caption && top->menu())
            for (QAction* a : top->menu()->actions()) out << a->text();
    return out;
}

TEST(TStartForm, SortLogInTheQsoAndTheContestMenuSortsTheChosenFile) {
    TestStation t;
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    EXPECT_TRUE(MenuEntries(form, "&QSO     ").contains("Sort Log"));
    EXPECT_TRUE(MenuEntries(form, "&Contest  ").contains("Sort Log"));

    // A contest file out of order goes the way of the yearly logs.
    std::vector<std::uint8_t> bytes;
    // Three records out of order, days 3, 1 and 2, each padded, given its checksum and encoded,
    // then written end to end as one contest file.
    for (int day : {3, 1, 2}) {
        QsoRecord r = QsoRecordBuilder().call("K" + std::to_string(day)).date(2026, 11, day).time(10, 0);
        r.ordinary = 0;
        PadQsoRecord(r);
        SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    WriteAll(t.dir / "CQWW2026.ORV", bytes);
    // The contest choice is answered directly with that file's stem, so no dialog appears.
    form.contestCommands().chooseContest = [](bool) { return ChosenContest{"CQWW2026", false}; };
    form.sortContestLog();
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"QSO file CQWW2026.ORV sorted successfully."});
    auto sorted = ReadAll(t.dir / "CQWW2026.ORV");
    // Sorting keeps all three records, and the first one now carries day 1.
    ASSERT_EQ(sorted.size(), 3u * kQsoRecordSize);
    EXPECT_EQ(DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(sorted.data(), kQsoRecordSize)).date.day, 1);
}

// A started main window on a one-entity country file.
struct StartedForm {
    // The body runs after all members are built: the folder and the country file exist before
    // runStartup or show reads them, though only after the form was constructed.
    StartedForm() {
        std::filesystem::create_directory(t.dir / "BACKUP");
        WriteAll(t.dir / "CNTY_OWN.TXT", {'F', '\n', ' ', ':', ' ', 'F', '\n', 'F', 'r', 'a', 'n', 'c', 'e', '\n', '\n'});
    }
    // Declaration order matters: form is constructed from t.station and startup, so both are
    // declared before it.
    TestStation t;
    TStartUpForm startup;
    TStartForm form{t.station, startup, {t.dir.path()}, "/opt/orvane"};
};

// "&Printer": the set-up dialog proposes the printer in use; the chosen one is printed to and
// kept in "Orvane.ST2" at the end. Cancelling changes nothing.
TEST(TStartForm, PrinterFromTheSettingsMenuIsKeptInTheSettings) {
    StartedForm s;
    // The installed printers are given directly: two of them, with Office as the default, which
    // the start takes as the printer in use.
    s.form.listPrinters = [] { return InstalledPrinters{{"Office", "Laser"}, "Office"}; };
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    EXPECT_EQ(s.t.station.printer, "Office");
    std::vector<QString> proposed;
    std::optional<QString> answer;
    // The dialog is replaced: it records what it is offered and returns answer, where nullopt
    // stands for Cancel.
    s.form.printerDialog = [&](const QString& current) {
        proposed.push_back(current);
        return answer;
    };
    QAction* entry = s.form.findChild<QAction*>("PrinterClick");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&Printer");
    ASSERT_TRUE(entry->isEnabled());
    s.t.station.settingsChanged = false;
    // answer is still empty here, so this run takes the Cancel path.
    entry->trigger();  // cancelled
    EXPECT_EQ(s.t.station.printer, "Office");
    EXPECT_FALSE(s.t.station.settingsChanged);

    answer = QStringLiteral("Laser");
    entry->trigger();
    // Office is offered both times, since the cancelled run left the printer unchanged.
    EXPECT_EQ(proposed, (std::vector<QString>{"Office", "Office"}));
    EXPECT_EQ(s.t.station.printer, "Laser");
    EXPECT_TRUE(s.t.station.settingsChanged);
    // Closing writes Orvane.ST2, which then carries the chosen printer.
    s.form.close();
    const std::vector<std::uint8_t> image = ReadAll(s.t.dir / "Orvane.ST2");
    ASSERT_EQ(image.size(), 98065u);
    EXPECT_EQ(DecodeSettings(image.data()).printerName, "Laser");
}

TEST(TStartForm, PrinterEntryWithoutPrintersSaysSo) {
    StartedForm s;
    s.form.listPrinters = [] { return InstalledPrinters{}; };
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    int dialogs = 0;
    s.form.printerDialog = [&](const QString&) -> std::optional<QString> {
        ++dialogs;
        return QString();
    };
    // The start-up boxes are cleared, so asked holds only what the entry shows.
    s.t.messages.clear();
    s.form.findChild<QAction*>("PrinterClick")->trigger();
    // Without printers the dialog is never opened; an Information box says so instead.
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(s.t.messages.asked.size(), 1u);
    EXPECT_EQ(s.t.messages.asked[0].kind, MessageKind::Information);
    EXPECT_EQ(s.t.messages.asked[0].text, "No printer installed.");
}

// The greetings follow the hour through the housekeeping: the own one by the own longitude
// (0 here), the partner's by the entity the country panel shows (DL, 8.66 degrees east: one
// hour later and German-style letters), or by the own longitude while it shows none.
TEST(TStartForm, GreetingsFollowTheHourAndTheCountryPanel) {
    StartedForm s;
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    Greetings& g = s.t.station.greetings;
    // Hour 12 at own longitude 0 gives ga for both greetings, since the panel shows no entity yet.
    EXPECT_EQ(g.own, "ga");  // 12:05
    EXPECT_EQ(g.partner, "ga");

    s.t.clock.time.time.hour = 20;
    // The housekeeping picks up the new hour by itself; the wait polls for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.own == "ge"; }, 5000));
    EXPECT_EQ(g.partner, "ge");

    CountryPanelInput in;
    in.result.prefix = "DL";
    in.result.name = "Fed. Rep. of Germany";
    in.result.status = kResolved;
    in.result.longitude = 866;
    in.band = 4;
    // Showing an entity recomputes the partner greeting at once, with no wait for the
    // housekeeping.
    s.form.countryPanel().ShowCountryPanel(in);
    EXPECT_EQ(g.partner, "ga");  // 21 hours there
    EXPECT_EQ(g.own, "ge");

    s.t.clock.time.time.hour = 10;
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.own == "gm"; }, 5000));
    // Own hour 10 gives gm; one hour later at the partner's longitude gives gt.
    EXPECT_EQ(g.partner, "gt");  // 11 hours there

    s.form.countryPanel().ClearCountryPanel();
    // With the panel cleared, the partner greeting follows the own hour again.
    EXPECT_EQ(g.partner, "gm");
}

// A cell of the country panel's matrix sets band and class of the open QSO window; once that
// window is closed, a click leaves it alone and moves the focus to "Show QSOs".
TEST(TStartForm, MatrixClickReachesTheQsoWindowOnlyWhileItIsOpen) {
    StartedForm s;
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    s.form.show();
    // The panel is told the logs are loaded without waiting for the loader.
    s.form.countryPanel().setLogsLoaded(true);
    s.form.OpenQsoWindow();
    TQSOForm& qso = s.form.qsoForm();
    TCountryMatrix* m = s.form.countryPanel().matrix();
    // cellRect(6, 1) must set band 6 and a mode in the phone RST class on the open QSO window's
    // record.
    QTest::mouseClick(m, Qt::LeftButton, {}, m->cellRect(6, 1).center());  // 15 m, phone
    EXPECT_EQ(qso.controller().record().band, 6);
    EXPECT_EQ(RstClass(qso.controller().record().mode), kRstPhone);

    qso.close();
    // Activating the main window first lets the move of the focus to ShowQSOs be seen through
    // focusWidget.
    s.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.form));
    QTest::mouseClick(m, Qt::LeftButton, {}, m->cellRect(2, 0).center());  // 40 m, CW
    // With the QSO window closed, the second click leaves band and mode as the first click set
    // them.
    EXPECT_EQ(qso.controller().record().band, 6);
    EXPECT_EQ(RstClass(qso.controller().record().mode), kRstPhone);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "ShowQSOs");
}

TEST(TStartForm, NotebookFromTheMenuAndSavedAtTheEndOnlyWhenChanged) {
    StartedForm s;
    WriteAll(s.t.dir / "NOTEBOOK.TXT", {'a', '\n'});
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    QAction* entry = s.form.findChild<QAction*>("NotebookClick");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&Notebook");
    // The entry is checkable and follows the notebook window's visibility.
    entry->trigger();
    EXPECT_TRUE(s.form.notebookForm().isVisible());
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(s.form.notebookForm().editor()->toPlainText(), "a");
    // Esc hides the window and unchecks the entry as well.
    QTest::keyClick(s.form.notebookForm().editor(), Qt::Key_Escape);
    EXPECT_FALSE(entry->isChecked());
    // Two triggers: the window is shown, then hidden again.
    entry->trigger();
    entry->trigger();
    EXPECT_FALSE(s.form.notebookForm().isVisible());

    s.form.close();  // unchanged: the file keeps its LF
    // The file was not edited, so it is left as written and its LF is not turned into CR LF.
    EXPECT_EQ(ReadAll(s.t.dir / "NOTEBOOK.TXT"), (std::vector<std::uint8_t>{'a', '\n'}));

    StartedForm changed;
    ASSERT_EQ(changed.form.runStartup(), StartupResult::Running);
    // A second, separate station: editing the text marks it changed, so closing saves it with CR
    // LF.
    changed.form.notebookForm().editor()->setPlainText("QSL via DL1ABC");
    changed.form.close();
    std::vector<std::uint8_t> bytes = ReadAll(changed.t.dir / "NOTEBOOK.TXT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "QSL via DL1ABC\r\n");
}

// A first start has no settings: the "Own Station" window opens without holding up the start,
// and what it is given is saved.
TEST(TStartForm, FirstStartAsksTheOwnCallAndSavesIt) {
    StartedForm s;
    // Without a settings file the start still returns Running while the Own Station dialog stays
    // open.
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    auto* dialog = s.form.findChild<TStationForm*>("TStationForm");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Own Station");
    EXPECT_FALSE(std::filesystem::exists(s.t.dir / "Orvane.ST2"));
    // The input has a leading space and lower case: the call comes back trimmed and upper-cased,
    // and the locator upper-cased.
    dialog->callField()->setText(" dl1abc");
    dialog->nameField()->setText("Hans");
    dialog->qthField()->setText("Bonn");
    dialog->locatorField()->setText("jo30rr");
    // Accepting applies the fields at once, updates the title and writes the settings file.
    dialog->accept();
    EXPECT_EQ(s.t.station.operatorSection.ownName, "Hans");
    EXPECT_EQ(s.t.station.operatorSection.ownLocator, "JO30RR");
    EXPECT_EQ(s.form.windowTitle(), "Orvane 6.18  - DL1ABC");
    EXPECT_EQ(ReadAll(s.t.dir / "Orvane.ST2").size(), 98065u);
    EXPECT_EQ(s.t.station.ownCall, "DL1ABC");
}

// Cancelling the question says where the own call is given later; that entry opens it again.
TEST(TStartForm, CancelledOwnCallQuestionSaysWhereToGiveIt) {
    StartedForm s;
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    auto* dialog = s.form.findChild<TStationForm*>("TStationForm");
    ASSERT_NE(dialog, nullptr);
    // Rejecting leaves exactly one message box, which tells where the call is entered later.
    dialog->reject();
    ASSERT_EQ(s.t.messages.asked.size(), 1u);
    EXPECT_EQ(s.t.messages.asked[0].text,
              "No own call given.\r\nEnter it with Settings / Station; until then it is asked at every start.");
    QTest::qWait(0);  // the closed dialog goes
    // The Settings entry opens a new Own Station dialog, found again by its object name.
    s.form.mainMenu().action("StationClick")->trigger();
    dialog = s.form.findChild<TStationForm*>("TStationForm");
    ASSERT_NE(dialog, nullptr);
    dialog->accept();  // no call: the window stays
    EXPECT_EQ(s.t.messages.asked.back().text, "Call sign required.");
    EXPECT_TRUE(dialog->isVisible());
    // With a call given, accepting now succeeds and stores the call upper-cased.
    dialog->callField()->setText("dl1abc");
    dialog->accept();
    EXPECT_EQ(s.t.station.ownCall, "DL1ABC");
}

// "&Backup": the working directory (spelled with "./") is refused, Retry chooses again, and the
// folder chosen then is used for the log twins and saved with the settings.
TEST(TStartForm, BackupFromTheSettingsMenuRefusesTheWorkingDirectory) {
    StartedForm s;
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    std::filesystem::create_directory(s.t.dir / "other");
    // The chooser hands out these answers in turn; the first is the working directory spelled with
    // "./".
    std::vector<std::string> offered = {s.t.dir / "./", s.t.dir / "other/"};
    std::vector<std::string> titles;
    // Each call records its title and takes the next answer, so the number of titles is the number
    // of times the chooser ran.
    s.form.directoryChooser = [&](const DirectoryRequest& r) -> std::optional<DirectoryChoice> {
        titles.push_back(r.title);
        std::string dir = offered.front();
        offered.erase(offered.begin());
        return DirectoryChoice{dir, {}};
    };
    s.t.messages.clear();
    // The refusal box is answered with Retry, which runs the chooser again.
    s.t.messages.answers = {Answer::Retry};
    QAction* entry = s.form.findChild<QAction*>("BackupClick");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&Backup");
    entry->trigger();
    EXPECT_EQ(titles, (std::vector<std::string>{"Select backup directory", "Select backup directory"}));
    ASSERT_EQ(s.t.messages.asked.size(), 1u);
    EXPECT_EQ(s.t.messages.asked[0].text, "Backup directory must be different from working directory. Try again.");
    EXPECT_EQ(s.t.messages.asked[0].buttons, Buttons::AbortRetry);
    // The second choice is accepted: backups are on and go to that folder.
    EXPECT_EQ(s.t.station.logs().backupDirectory(), s.t.dir / "other/");
    EXPECT_TRUE(s.t.station.logs().backupOn());
    const std::vector<std::uint8_t> image = ReadAll(s.t.dir / "Orvane.ST2");
    ASSERT_EQ(image.size(), 98065u);
    // The folder is written to the settings file at once, without the form being closed.
    EXPECT_EQ(DecodeSettings(image.data()).backupDirectory, s.t.dir / "other/");
}

// "Loaded QSOs: n" follows the log after the loader: a QSO logged in the QSO window, QSOs
// appended as an import appends them, a QSO deleted.
TEST(TStartForm, LoadedQsosFollowLoggingAndImports) {
    StartedForm s;
    WriteAll(s.t.dir / "LOG_2026.ORV", LogFileImage({QsoRecordBuilder().call("DL1ABC").date(2026, 12, 1).time(9, 0),
                                                     QsoRecordBuilder().call("F5XYZ").date(2026, 12, 2).time(9, 0)}));
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.form.mainMenu().logsLoaded(); }, 5000));
    // The loader texts are split at '|'; the first part is the QSO count.
    auto count = [&] { return s.form.loaderTexts().section('|', 0, 0); };
    EXPECT_EQ(count(), "Loaded QSOs: 2");

    s.form.OpenQsoWindow();
    QTest::keyClicks(s.form.qsoForm().callField(), "k1abc");
    // Return in the call field logs the QSO and the count goes from 2 to 3, possibly after this
    // call returns, so the check polls.
    QTest::keyClick(s.form.qsoForm().callField(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count() == "Loaded QSOs: 3"; }, 2000)) << count().toStdString();

    std::vector<QsoRecord> imported = {QsoRecordBuilder().call("VK2AB").date(2025, 5, 1).time(9, 0),
                                       QsoRecordBuilder().call("ZL1AA").date(2025, 5, 2).time(9, 0)};
    int table = 0;
    // Appending two records to another year's log raises the count from 3 to 5 without any window
    // being involved.
    ASSERT_TRUE(s.t.station.logs().AppendBatch("LOG_2025.ORV", imported, table));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count() == "Loaded QSOs: 5"; }, 2000)) << count().toStdString();
}

TEST(TStartForm, NoSecondLongOperationWhileOneRuns) {
    StartedForm s;
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    s.t.logs().table().registerFile("LOG_2026.ORV", 0);
    // "Sort Log" waits for the loader.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.form.mainMenu().logsLoaded(); }, 5000));
    QAction* sort = s.form.findChild<QAction*>("SortLogClick");
    ASSERT_NE(sort, nullptr);
    bool running = false;
    QString titleAfter;
    // This runs once the first sort's year dialog is in its exec loop, that is, while the first
    // long operation is running.
    QTimer::singleShot(0, [&] {
        running = s.form.longOperationRunning();
        // A second start would set the dialog's caption again.
        s.form.selYearForm().setWindowTitle("first");
        // This second trigger must do nothing; had it started, the caption would no longer read
        // first.
        sort->trigger();
        titleAfter = s.form.selYearForm().windowTitle();
        // Rejecting ends the year dialog and with it the first sort.
        s.form.selYearForm().reject();
    });
    sort->trigger();
    EXPECT_TRUE(running);
    EXPECT_EQ(titleAfter, "first");
    // Once the first sort has returned, no long operation is flagged as running.
    EXPECT_FALSE(s.form.longOperationRunning());
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// "Start" of the Network menu with the QSO window open shares the yearly log: the status bar
// says so, "Network State" shows, the entries that rewrite logs are off, the entry reads "Stop".
// Without a window open it refuses with the box.
TEST(TStartForm, NetworkStartAndStopFromTheMenu) {
    // A port of its own on the loopback: nothing of the test reaches the LAN or another run.
    qputenv("ORVANE_NET_PORT", QByteArray::number(20000 + QCoreApplication::applicationPid() % 40000));
    // Worked port: a process id of 123456 gives 20000 + 3456 = 23456, and the formula keeps every
    // port between 20000 and 59999; broadcasts go to the loopback broadcast address.
    qputenv("ORVANE_NET_BROADCAST", "127.255.255.255");
    StartedForm s;
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    // The station name shows in the Network State caption checked below.
    s.t.station.net().setStationName("TESTPC");
    s.form.show();
    QAction* entry = s.form.findChild<QAction*>("NetworkStartStopClick");
    ASSERT_NE(entry, nullptr);
    s.t.messages.clear();
    // With no QSO or contest window open, Start refuses with one box and the network stays off.
    entry->trigger();
    EXPECT_EQ(s.t.messages.texts(), std::vector<std::string>{"First open one online Contest window or the QSO window and try again."});
    EXPECT_FALSE(s.t.station.net().running());

    QAction* sort = s.form.findChild<QAction*>("SortLogClick");
    // Sort Log's state is kept, because Stop must restore that state rather than simply enable the
    // entry.
    const bool sortBefore = sort->isEnabled();
    s.form.OpenQsoWindow();
    entry->trigger();
    ASSERT_TRUE(s.t.station.net().running());
    EXPECT_EQ(s.form.networkText(), "Network: QSO");
    EXPECT_EQ(entry->text(), "Stop");
    EXPECT_TRUE(s.form.networkCommands().stateForm().isVisible());
    EXPECT_EQ(s.form.networkCommands().stateForm().windowTitle(), "Network State   PC :TESTPC");
    // While the network runs, Sort Log is disabled.
    EXPECT_FALSE(sort->isEnabled());

    entry->trigger();
    EXPECT_FALSE(s.t.station.net().running());
    EXPECT_EQ(s.form.networkText(), "Network: Stand-alone");
    EXPECT_EQ(entry->text(), "Start");
    EXPECT_FALSE(s.form.networkCommands().stateForm().isVisible());
    // Stop gives Sort Log back the state it had before Start.
    EXPECT_EQ(sort->isEnabled(), sortBefore);
}

// A station that heard another share a contest file takes that file: its window opens.
TEST(TStartForm, NetworkStartTakesTheContestTheOthersShare) {
    qputenv("ORVANE_NET_PORT", QByteArray::number(20000 + QCoreApplication::applicationPid() % 40000));
    qputenv("ORVANE_NET_BROADCAST", "127.255.255.255");
    StartedForm s;
    ASSERT_EQ(s.form.runStartup(), StartupResult::Running);
    s.t.station.net().setStationName("TESTPC");
    s.form.show();
    const ContestDescriptor& d = ContestByName("CQ World Wide WPX");
    // A stem composed from the WPX file code, the year, CW, all bands and shared numbering.
    const std::string stem = ComposeStem(std::string(d.fileCode), 2026, kContestModeCw, kAllContestBands, kNumberingShared);
    NetMessage status;
    status.type = nettype::kStatus;
    status.sender = "OTHERPC";
    status.senderId = 77;
    status.text = stem;
    // A status message from another sender carries the stem; receiving it makes the station learn
    // that name.
    s.t.station.net().Receive(EncodeNetMessage(status));
    ASSERT_EQ(s.t.station.net().learntName(), stem);
    // With a learnt name, Start opens that contest's window instead of refusing.
    s.form.findChild<QAction*>("NetworkStartStopClick")->trigger();
    ASSERT_TRUE(s.t.station.net().running());
    ASSERT_EQ(s.form.contestCommands().windows().size(), 1u);
    EXPECT_EQ(s.form.networkText(), QString::fromStdString("Network: Contest " + stem));
    EXPECT_EQ(s.t.station.net().mode(), NetMode::Contest);
    s.form.findChild<QAction*>("NetworkStartStopClick")->trigger();
    // The contest window goes before the station it works on.
    for (TContestForm* w : std::vector<TContestForm*>(s.form.contestCommands().windows())) w->close();
    // Runs the posted DeferredDelete events now, while s and its station still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace orvane
