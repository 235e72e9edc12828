// The main window's menu tree: captions and access keys, the entries waiting for the loader,
// the switches and the "RECORD" folder.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QCheckBox>
#include <QTimer>
#include <filesystem>
#include <map>
#include <gtest/gtest.h>

#include <QSet>

#include "TestStation.h"
#include "app/TFileLoad.h"
#include "app/ui/MainMenu.h"
#include "app/ui/TStartForm.h"
#include "app/ui/TStartUpForm.h"
#include "radio/RadioModule.h"
#include "base/ui/TSelYearForm.h"
#include "qso/ui/TWorkedForm.h"

namespace orvane {
namespace {

// Every entry as "top/sub/entry", captions as shown with their "&".
void CollectPaths(QMenu* menu, const QString& prefix, QStringList& out) {
    for (QAction* a : menu->actions()) {
        const QString path = prefix + "/" + a->text();
        out << path;
        if (a->menu()) CollectPaths(a->menu(), path, out);
    }
}

QStringList MenuPaths(QMainWindow& form) {
    QStringList out;
    for (QAction* top : form.menuBar()->actions()) {
        out << top->text();
        if (top->menu()) CollectPaths(top->menu(), top->text(), out);
    }
    return out;
}

struct StartedForm {
    StartedForm(std::vector<std::string> extraArgs = {}) {
        std::filesystem::create_directory(t.dir / "BACKUP");  // else the start asks for a backup folder
        WriteAll(t.dir / "CNTY_OWN.TXT", {'F', '\n', ' ', ':', ' ', 'F', '\n', 'F', 'r', 'a', 'n', 'c', 'e', '\n', '\n'});
        extraArgs.push_back(t.dir.path());
        form = std::make_unique<TStartForm>(t.station, startup, extraArgs, "/opt/orvane");
    }
    TestStation t;
    TStartUpForm startup;
    std::unique_ptr<TStartForm> form;
};

TEST(MainMenu, CaptionsAndAccessKeysAsTheUsersKnowThem) {
    StartedForm s;
    const QStringList paths = MenuPaths(*s.form);
    // The top row keeps the blanks that space it out.
    QStringList top;
    for (QAction* a : s.form->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{"&QSO     ", "&Contest  ", "QS&L       ", "&View     ", "&Scan     ", "&Windows  ",
                                "&Network   ", "S&ettings   ", "&Help     ", "E&xit"}));
    for (const char* path : {
             "&QSO     /&Work", "&QSO     /&Edit Log/Short", "&QSO     /&Print Log", "&QSO     /E&xport/A&DIF",
             "&QSO     /E&xport/&ASCII/Full", "&QSO     /E&xport/All Orv Logs",
             "&QSO     /&Import QSOs/A&DIF/&Convert contests to QSOs", "&QSO     /&Import QSOs/&Orvane/Updated QSOs",
             "&QSO     /Import add. data", "&QSO     /Sort Log", "&QSO     /Convert to Contest",
             "&Contest  /&New/HF - CW / Fone/Privileged entrants", "&Contest  /Show &Worked Multis",
             "&Contest  /Auto Change TRX 1/2", "&Contest  /E&xport/CS&V", "&Contest  /&Statistics/Export ",
             "&Contest  /!!! Delete Log !!!", "&Contest  /Convert to &QSO", "QS&L       /R&epeat print",
             "&View     /C&all Signs/Del./Undef. Countries ", "&View     /NCDXF Beacons",
             "&Scan     /QSL direct/Not sent or no $ sent", "&Scan     /DXCC records", "&Windows  /Signal/S&pectrum",
             "&Windows  /&Telnet / Web Browser", "&Windows  /Thread Activity", "&Network   /Start",
             "S&ettings   /Import Settings for/QSL Layout only", "S&ettings   /&Printer", "&Help     /Read  HELP",
             "&Help     /Check/Repair Log Files", "&Help     /Repair Record Files"})
        EXPECT_TRUE(paths.contains(QString::fromLatin1(path))) << path;
    // One QAction per table row, nothing more.
    EXPECT_EQ(paths.size(), static_cast<int>(MainMenuTable().size()));
    // An access key opens its entry: Alt+X in the QSO menu is "E&xport".
    QMenu* qso = s.form->mainMenu().menu("QSOMenu");
    QStringList keys;
    for (QAction* a : qso->actions())
        if (a->text().contains('&')) keys << a->text().mid(a->text().indexOf('&') + 1, 1);
    EXPECT_EQ(keys, (QStringList{"W", "E", "P", "x", "I"}));
}

// Each top menu opens with Alt and its underlined letter; no two share one.
TEST(MainMenu, TopMenusOpenWithAltAndTheirLetter) {
    StartedForm s;
    s.form->show();
    s.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.form.get()));
    QSet<QChar> letters;
    for (QAction* a : s.form->menuBar()->actions()) {
        const qsizetype amp = a->text().indexOf('&');
        ASSERT_GE(amp, 0) << a->text().toStdString();
        letters.insert(a->text().at(amp + 1).toUpper());
    }
    EXPECT_EQ(letters.size(), s.form->menuBar()->actions().size());
    for (auto [key, name] : {std::pair{Qt::Key_L, "QSLMenu"}, {Qt::Key_E, "SettingsMenu"}}) {
        QMenu* menu = s.form->mainMenu().menu(QString::fromLatin1(name));
        QTest::keyClick(s.form.get(), key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 1000)) << name;
        menu->close();
    }
}

TEST(MainMenu, EntriesWaitForTheLogsAndEntriesNotBuiltSaySo) {
    StartedForm s;
    MainMenu& m = s.form->mainMenu();
    const QStringList waiting = {"ExportMenu", "ImportQSOsMenu", "SortLogClick", "SortLogContestClick", "ScanMenu",
                                 "CheckLogsClick", "CountriesMenu", "ContestImportMenu", "QSLReceivedClick",
                                 "EditLogMenu", "ContestEditLogMenu"};
    for (const QString& name : waiting) EXPECT_FALSE(m.action(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(m.action("NotebookClick")->isEnabled());
    EXPECT_TRUE(m.action("ExitClick")->isEnabled());

    ASSERT_EQ(s.form->runStartup(), StartupResult::Running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.logsLoaded(); }, 5000));
    for (const QString& name : waiting) EXPECT_TRUE(m.allowed(name)) << name.toStdString();
    for (const char* name : {"ExportMenu", "ExportADIFClick", "SortLogClick", "SortLogContestClick", "CheckLogsClick"})
        EXPECT_TRUE(m.action(name)->isEnabled()) << name;
    // An entry without its function says so (every entry of the program has one by now).
    QMenuBar bar;
    MainMenu bare(bar);
    bare.setLogsLoaded(true);
    EXPECT_TRUE(bare.allowed("ReadHelpClick"));
    EXPECT_FALSE(bare.action("ReadHelpClick")->isEnabled());
    EXPECT_EQ(bare.action("ReadHelpClick")->toolTip(), kNotAvailableYet);
    EXPECT_TRUE(m.action("ReadHelpClick")->isEnabled());
    EXPECT_TRUE(m.action("QSLReceivedClick")->isEnabled());
    EXPECT_NE(m.action("ExportADIFClick")->toolTip(), kNotAvailableYet);
}

TEST(MainMenu, SwitchesDecideThreadActivityAndTheQslOnlyMode) {
    StartedForm plain;
    ASSERT_EQ(plain.form->runStartup(), StartupResult::Running);
    MainMenu& p = plain.form->mainMenu();
    EXPECT_FALSE(p.action("ThreadActivityClick")->isVisible());
    EXPECT_TRUE(p.allowed("ContestNewMenu"));
    EXPECT_TRUE(p.allowed("NetworkMenu"));

    StartedForm qsl({"-THREADS", "-ONLYQSL"});
    ASSERT_EQ(qsl.form->runStartup(), StartupResult::Running);
    MainMenu& q = qsl.form->mainMenu();
    EXPECT_TRUE(q.action("ThreadActivityClick")->isVisible());
    for (const char* name : {"ContestNewMenu", "ContestContinueClick", "NetworkMenu", "SendClick", "DXClusterClick",
                             "TelnetClick", "BandmapClick", "SignalMenu"})
        EXPECT_FALSE(q.allowed(name)) << name;
    for (const char* name : {"QSLMenu", "ViewMenu", "PrintLogClick", "SettingsMenu", "NotebookClick"})
        EXPECT_TRUE(q.allowed(name)) << name;
}

// While the network runs, every entry that changes or rewrites a log is off, whatever else
// allows it; the rest of the tree is untouched, and stopping gives everything back.
TEST(MainMenu, NetworkOnDisablesTheEntriesThatRewriteLogs) {
    StartedForm s;
    ASSERT_EQ(s.form->runStartup(), StartupResult::Running);
    MainMenu& m = s.form->mainMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.logsLoaded(); }, 5000));
    const QStringList rewriting = {
        "QSOWorkClick", "ContestNewMenu", "ContestContinueClick", "EditLogMenu", "ContestEditLogMenu",
        "ContestImportMenu", "DeleteContestLogClick", "ExportMenu", "ContestExportMenu", "ScanSelfImproveClick",
        "ImportQSOsMenu", "ImportAddDataClick", "QSLReceivedClick", "LOTWImportClick", "QSLImportPrintListClick",
        "QSLPrintClick", "QSLRepeatPrintClick", "SortLogClick", "SortLogContestClick", "ConvertToQSOClick",
        "ConvertToContestClick", "GroupModifyClick", "GroupModifyContestClick",
        // The repair writes raw records into the shared log as well.
        "CheckLogsClick"};
    std::map<QString, bool> before;
    for (const MainMenuEntry& e : MainMenuTable()) before[e.name] = m.allowed(e.name);
    for (const QString& name : rewriting) ASSERT_TRUE(before[name]) << name.toStdString();
    EXPECT_EQ(m.action("NetworkStartStopClick")->text(), "Start");

    m.setNetworkOn(true);
    EXPECT_TRUE(m.networkOn());
    EXPECT_EQ(m.action("NetworkStartStopClick")->text(), "Stop");
    for (const MainMenuEntry& e : MainMenuTable()) {
        const bool off = rewriting.contains(e.name);
        EXPECT_EQ(m.allowed(e.name), before[e.name] && !off) << e.name;
    }
    // Bound entries follow on screen: the work window, the export and both sorts.
    for (const char* name : {"QSOWorkClick", "ExportMenu", "SortLogClick", "CheckLogsClick"})
        EXPECT_FALSE(m.action(name)->isEnabled()) << name;
    // Reading and printing the log stays, and so does the network's own entry.
    for (const char* name : {"PrintLogClick", "NotebookClick", "OperatorClick"})
        EXPECT_TRUE(m.action(name)->isEnabled()) << name;
    EXPECT_TRUE(m.allowed("NetworkStartStopClick"));

    m.setNetworkOn(false);
    EXPECT_EQ(m.action("NetworkStartStopClick")->text(), "Start");
    for (const MainMenuEntry& e : MainMenuTable()) EXPECT_EQ(m.allowed(e.name), before[e.name]) << e.name;
    EXPECT_TRUE(m.action("SortLogClick")->isEnabled());
}

// Started before the logs are loaded, the network does not let the loader's end enable them.
TEST(MainMenu, LogsLoadedDuringTheNetworkEnableNoRewritingEntry) {
    StartedForm s;
    MainMenu& m = s.form->mainMenu();
    m.setNetworkOn(true);
    m.setLogsLoaded(true);
    EXPECT_FALSE(m.action("SortLogClick")->isEnabled());
    EXPECT_TRUE(m.allowed("CountriesMenu"));
}

TEST(MainMenu, RepairRecordFilesOnlyWithARecordFolder) {
    StartedForm s;
    ASSERT_EQ(s.form->runStartup(), StartupResult::Running);
    MainMenu& m = s.form->mainMenu();
    QMenu* help = m.menu("HelpMenu");
    emit help->aboutToShow();
    EXPECT_FALSE(m.allowed("RepairRecordFilesClick"));
    EXPECT_FALSE(m.action("RepairRecordFilesClick")->isEnabled());
    // A file of that name is no folder; a folder copied from Windows may be in lower case.
    WriteAll(s.t.dir / "RECORD", {'x'});
    emit help->aboutToShow();
    EXPECT_FALSE(m.allowed("RepairRecordFilesClick"));
    std::filesystem::remove(s.t.dir / "RECORD");
    std::filesystem::create_directory(s.t.dir / "record");
    emit help->aboutToShow();
    EXPECT_TRUE(m.allowed("RepairRecordFilesClick"));
    // The entry repairs the recordings of that folder and says what it did.
    WriteAll(s.t.dir / "record/261214_120000.WAV", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0,
                                                    0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0,
                                                    'd', 'a', 't', 'a', 0, 0, 0, 0, 1, 2, 3, 4});
    m.action("RepairRecordFilesClick")->trigger();
    ASSERT_FALSE(s.t.messages.texts().empty());
    EXPECT_EQ(s.t.messages.texts().back(), "Record files checked: 1, repaired: 1.");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(TStartForm, FunctionKeysGoToAnOpenQsoWorkWindowWithoutSending) {
    StartedForm s;
    TStartForm& form = *s.form;
    std::vector<int> sent;
    form.sendKey = [&](int key) { sent.push_back(key); };
    form.show();
    form.activateWindow();
    QWidget work;  // stands in for the QSO Work window
    work.setFocusPolicy(Qt::StrongFocus);
    form.setQsoWorkWindow(&work);

    // Closed: F5 is a message key of the send window; letters are never sent.
    QTest::keyClick(&form, Qt::Key_F5);
    QTest::keyClick(&form, Qt::Key_A);
    EXPECT_EQ(sent, std::vector<int>{Qt::Key_F5});

    work.show();
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return work.hasFocus(); }, 1000));

    // Esc hides the "Worked also" window as well.
    form.workedAlsoForm().setList("QSOs with country F", {"a line"});
    ASSERT_TRUE(form.workedAlsoForm().isVisible());
    form.activateWindow();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.workedAlsoForm().isVisible());
    EXPECT_EQ(sent.size(), 1u);
}

// The ADIF entries of the main menu.
TEST(MainMenu, AdifEntries) {
    TestStation t;
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    auto caption = [&](const char* name) {
        QAction* a = form.findChild<QAction*>(name);
        return a ? a->text() : QString("(missing %1)").arg(name);
    };
    EXPECT_EQ(caption("ExportADIFClick"), "A&DIF");
    EXPECT_EQ(caption("ImportADIFSkipClick"), "&Skip contests");
    EXPECT_EQ(caption("ImportADIFConvertClick"), "&Convert contests to QSOs");
    EXPECT_EQ(form.findChild<QMenu*>("ExportMenu")->title(), "E&xport");
    EXPECT_EQ(form.findChild<QMenu*>("ImportQSOsMenu")->title(), "&Import QSOs");
    // Both wait for the loader: the import finds its duplicates through the worked index.
    auto enabled = [&](const char* menu) { return form.findChild<QMenu*>(menu)->menuAction()->isEnabled(); };
    EXPECT_FALSE(enabled("ExportMenu"));
    EXPECT_FALSE(enabled("ImportQSOsMenu"));
    FileLoadEvent loaded;
    loaded.kind = FileLoadEvent::Kind::LogsLoaded;
    loaded.logText = "Loaded QSOs: 0";
    form.loaderEvent(loaded);
    QCoreApplication::processEvents();
    EXPECT_TRUE(enabled("ExportMenu"));
    EXPECT_TRUE(enabled("ImportQSOsMenu"));

    // The export asks for period, operators and contests first.
    t.logs().table().registerFile("LOG_2026.ORV", 0);
    form.mainMenu().setLogsLoaded(true);  // the export waits for the loader
    bool contestsOffered = false;
    QString title;
    QTimer::singleShot(0, [&] {
        contestsOffered = form.selYearForm().contestBox()->isVisible();
        title = form.selYearForm().windowTitle();
        form.selYearForm().reject();
    });
    form.findChild<QAction*>("ExportADIFClick")->trigger();
    EXPECT_TRUE(contestsOffered);
    EXPECT_EQ(title, "Select years/period");
    EXPECT_FALSE(form.longOperationRunning());
}

// "Auto Change TRX 1/2" is offered with transceivers in slots 1 and 2 and toggles the contest
// windows' rule.
TEST(MainMenu, AutoChangeTrxNeedsTwoTransceiversAndTogglesTheMark) {
    TestStation t;
    TStartUpForm startup;
    TStartForm form(t.station, startup, {t.dir.path()}, "/opt/orvane");
    QAction* mark = form.findChild<QAction*>("AutoChangeTrxClick");
    ASSERT_NE(mark, nullptr);
    QMenu* contest = form.findChild<QMenu*>("ContestMenu");
    ASSERT_NE(contest, nullptr);
    emit contest->aboutToShow();
    EXPECT_FALSE(mark->isEnabled());
    for (int slot : {1, 2}) {
        RadioSlotSetup setup;
        setup.hamlibModel = 1;  // Hamlib's dummy
        t.station.radio().setSlot(slot, setup);
    }
    emit contest->aboutToShow();
    EXPECT_TRUE(mark->isEnabled());
    EXPECT_FALSE(mark->isChecked());
    mark->trigger();
    EXPECT_TRUE(t.station.contestAutoChangeTrx);
    EXPECT_TRUE(mark->isChecked());
    mark->trigger();
    EXPECT_FALSE(t.station.contestAutoChangeTrx);
}

}  // namespace
}  // namespace orvane
