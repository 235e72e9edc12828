// The command line, the start-up sequence and its messages, the system log and the
// housekeeping clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "awards/IotaNames.h"
#include "country/NameList.h"
#include "app/TFileLoad.h"
#include "qso/WorkedIndex.h"
#include "app/Housekeeping.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/StationServices.h"
#include "app/SettingsFile.h"
#include "base/LastFrequency.h"
#include "base/StatusTexts.h"
#include "base/Switches.h"
#include "log/QsoRecordOps.h"
#include "platform/DirectoryLock.h"

namespace orvane {
namespace {

// Test double for the start-up's user interface: it records every caption, status text, chooser
// title and loader event, and answers the directory chooser with `chosen`. When `chosen` is unset,
// the chooser acts as if cancelled.
class FakeStartupUi final : public StartupUi {
public:
    void setCaption(const std::string& c) override { caption = c; }
    std::optional<std::string> chooseDirectory(const std::string& title, const std::string&) override {
        chooserTitles.push_back(title);
        return chosen;
    }
    void setStatusTexts(const std::string& d, const std::string& t, const std::string& n) override {
        date = d, time = t, network = n;
    }
    void keepMessagesOpen() override { keptOpen = true; }
    // The loader calls this from its own thread while the test thread reads `events`, so both
    // sides take `eventsMutex`.
    void loaderEvent(const FileLoadEvent& e) override {
        std::lock_guard lock(eventsMutex);
        events.push_back(e);
    }
    void openOwnStationSettings() override { ++ownStationAsked; }
    // Returns the list the test placed in `printers`; left empty, it reports no installed printer.
    InstalledPrinters installedPrinters() override { return printers; }

    std::mutex eventsMutex;
    std::vector<FileLoadEvent> events;  // from the loader's thread
    std::string caption, date, time, network;
    std::vector<std::string> chooserTitles;
    std::optional<std::string> chosen;
    bool keptOpen = false;
    int ownStationAsked = 0;
    InstalledPrinters printers;
};

// Switch names are compared without regard to case. Words that are not switches are taken as the
// working directory.
TEST(Switches, EachSwitchInAnyCase) {
    Switches s = ParseSwitches({"-log_trx", "-LOG_MEM", "-Log_Err", "-log_sound", "-out_db", "-threads", "-nosound",
                                "-simplezero", "-qsl", "-nopacket", "/home/op/Log", "/second/dir"});
    // The four debug switches together set the four bits 0x0F.
    EXPECT_EQ(s.debugFlags, 0x0F);
    EXPECT_TRUE(s.outDb && s.threads && s.noSound && s.simpleZero && s.onlyQsl && s.noPacket);
    EXPECT_FALSE(s.help);
    // The second folder name is dropped: only the first non-switch word becomes the working
    // directory.
    EXPECT_EQ(s.workingDir, "/home/op/Log");  // the first only, case kept
    EXPECT_TRUE(ParseSwitches({"-ONLYQSL"}).onlyQsl);
    EXPECT_TRUE(ParseSwitches({"/?"}).help);
    EXPECT_TRUE(ParseSwitches({"-help?"}).help);
    EXPECT_FALSE(ParseSwitches({}).workingDir.has_value());
    // The Linux way of asking is no folder name.
    for (const char* ask : {"--help", "--HELP", "-h", "-?"}) {
        Switches h = ParseSwitches({ask});
        EXPECT_TRUE(h.help) << ask;
        EXPECT_FALSE(h.workingDir.has_value()) << ask;
    }
    // A word that merely begins like a help switch is not one, so it is kept as a folder name.
    EXPECT_EQ(ParseSwitches({"--helpdesk"}).workingDir, "--helpdesk");
}

// A program folder that delivers a small country file.
const std::string kProgramDir = ORVANE_TESTDATA "/country/program";

// Fixture that runs the whole start against the fake UI, with the test data folder as the program
// directory.
class StartupRun : public ::testing::Test {
protected:
    // The loader posts to the window until the shutdown stops it.
    ~StartupRun() override { RunShutdown(t.station); }
    // Passes `args` as the command line and the small country file's folder as the program
    // directory.
    StartupResult run(std::vector<std::string> args) {
        return RunStartup(t.station, ui, args, kProgramDir);
    }
    // The folder "BACKUP" that a prepared working directory has.
    void makeBackupFolder(const std::string& dir) { std::filesystem::create_directory(dir + "/BACKUP"); }
    // Declared before `ui`, so the destructor's shutdown runs while both still exist. That
    // shutdown stops the loader before `ui`, which receives its events, is destroyed.
    TestStation t;
    FakeStartupUi ui;
};

TEST_F(StartupRun, HelpSwitchShowsTheSwitchesAndEnds) {
    // A help request ends the start with `Finished`, after one message listing the restriction and
    // debug switches.
    EXPECT_EQ(run({"?"}), StartupResult::Finished);  // a normal end, not a failed start
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].text,
              "Restriction parameters:  -NOSOUND  -SIMPLEZERO  -ONLYQSL\r\n"
              "Debug parameters:  -LOG_TRX  -LOG_MEM  -LOG_SOUND  -LOG_ERR  -THREADS");
}

// Two programs on one working directory: the second stops before it touches a file, and says
// which process holds the directory; once that one has ended, the directory is free.
TEST_F(StartupRun, SecondProgramOnTheSameDirectoryStopsAndNamesTheHolder) {
    // Without the BACKUP folder, the later successful run would stop at the backup chooser instead
    // of reaching `Running`.
    makeBackupFolder(t.dir.path());
    WriteAll(t.dir / "SYSLOG.TXT", {'x'});
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    // The child holds the directory lock until the parent writes to `done`. The `ready` pipe makes
    // the parent wait until the lock is really taken.
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        DirectoryLock lock;
        char c = lock.lock(t.dir.path()).outcome == LockOutcome::Taken ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        // `_exit` ends the forked copy without running the test framework's exit handlers or
        // destructors a second time.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    // The debug switch is given so that a refused start can be checked for not replacing the other
    // program's system log.
    EXPECT_EQ(run({t.dir.path(), "-LOG_ERR"}), StartupResult::Exit);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
    // The refusal names the holder by its process id, here the child's pid, and by the host name.
    EXPECT_EQ(t.messages.asked[0].text, "The working directory " + t.dir.path() + " is in use by Orvane (process " +
                                            std::to_string(other) + " on " + host +
                                            ").\r\nOnly one Orvane may work in a directory. Program start aborted.");
    EXPECT_TRUE(std::filesystem::exists(t.dir / "SYSLOG.TXT"));  // the other program's trace stays
    // No settings file is written by the refused start.
    EXPECT_FALSE(std::filesystem::exists(t.dir / "Orvane.ST2"));

    (void)!write(done[1], &c, 1);
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
    // Cleared so that the next run's message count starts from zero.
    t.messages.clear();
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Running);
    EXPECT_TRUE(t.station.directoryLock.held());
    // While this one runs, a third is refused; after its shutdown the directory is free.
    DirectoryLock third;
    // A lock attempt during the run reports `Held` rather than blocking.
    EXPECT_EQ(third.lock(t.dir.path()).outcome, LockOutcome::Held);
    RunShutdown(t.station);
    EXPECT_EQ(third.lock(t.dir.path()).outcome, LockOutcome::Taken);
}

TEST_F(StartupRun, MissingWorkingDirectoryAskedAndDeclinedEndsWithoutFiles) {
    std::string missing = t.dir / "nothere";
    // The only queued answer declines the offer to choose another directory.
    t.messages.answers = {Answer::No};
    EXPECT_EQ(run({missing}), StartupResult::Exit);
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(t.messages.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(t.messages.asked[0].text,
              "Invalid working directory specified with start parameter.\r\nDo you want to select the working directory ?");
    EXPECT_TRUE(ui.chooserTitles.empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
    // Declining leaves nothing behind: the missing folder is not created and the test folder stays
    // empty.
    EXPECT_TRUE(std::filesystem::is_empty(t.dir.path()));
}

TEST_F(StartupRun, RelativeWorkingDirectoryIsRefusedAndTheChooserCanCancel) {
    // A relative path counts as invalid. The user agrees to choose, but the chooser, with `chosen`
    // unset, returns nothing, so the start ends with `Exit`.
    t.messages.answers = {Answer::Yes};
    EXPECT_EQ(run({"relative/dir"}), StartupResult::Exit);
    EXPECT_EQ(ui.chooserTitles, std::vector<std::string>{"Select working directory"});
}

TEST_F(StartupRun, ChosenWorkingDirectoryIsUsed) {
    std::filesystem::create_directory(t.dir / "chosen");
    t.messages.answers = {Answer::Yes};
    ui.chosen = t.dir / "chosen";
    makeBackupFolder(*ui.chosen);
    // A drive-letter path is not an absolute path here, so it is refused and the chosen folder is
    // used.
    EXPECT_EQ(run({"C:\\ORVANE"}), StartupResult::Running);
    // The stored working directory always ends in a slash, even when the chooser returned none.
    EXPECT_EQ(t.station.workingDirectory, t.dir / "chosen/");
}

TEST_F(StartupRun, NormalStartScansTheLogsAndCompletes) {
    std::filesystem::create_directory(t.dir / "BACKUP");
    QsoRecord r = QsoRecordBuilder();
    PadQsoRecord(r);
    SetRecordChecksum(r);
    QsoBytes b = EncodeQsoRecord(r);
    // One padded record with a valid checksum, written as a year log the start can scan.
    WriteAll(t.dir / "LOG_2026.ORV", std::vector<std::uint8_t>(b.begin(), b.end()));
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Running);
    // `t.dir.path()` already ends with a slash, so it equals the stored working directory
    // unchanged.
    EXPECT_EQ(t.station.workingDirectory, t.dir.path());
    EXPECT_EQ(t.station.programDirectory, kProgramDir + "/");
    // With no own call set, the caption ends in " - " with nothing after it.
    EXPECT_EQ(ui.caption, "Orvane 6.18  - ");
    // These texts come from the test station's fixed clock, 12:05 UTC on Dec 11, 2026.
    EXPECT_EQ(ui.date, "Dec 11, 2026");
    EXPECT_EQ(ui.time, "12:05 UTC");
    EXPECT_EQ(ui.network, "Network: Stand-alone");
    EXPECT_EQ(t.station.logs().table().count(), 1);
    // The single table entry is also the current-year entry; its year, 2026, matches the clock.
    EXPECT_EQ(t.station.logs().table().currentYearEntry, 1);
    EXPECT_TRUE(t.station.logs().backupOn());
    // The BACKUP subfolder of the working directory was found and taken as the backup directory,
    // with a trailing slash.
    EXPECT_EQ(t.station.logs().backupDirectory(), t.dir / "BACKUP/");
    auto lines = t.startup.lines();
    ASSERT_FALSE(lines.empty());
    // Level 0 marks the closing line as plain information, not a warning.
    EXPECT_EQ(lines.back().text, "Startup completed.");
    EXPECT_EQ(lines.back().level, 0);
    EXPECT_TRUE(t.messages.asked.empty());
}

TEST_F(StartupRun, AStartAfterACrashMendsTheLogAndItsTwinAndSaysSo) {
    std::filesystem::create_directory(t.dir / "BACKUP");
    std::vector<std::uint8_t> log;
    for (const char* call : {"A1A", "B2B"}) {
        QsoRecord r = QsoRecordBuilder().call(call);
        PadQsoRecord(r);
        SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        log.insert(log.end(), b.begin(), b.end());
    }
    std::vector<std::uint8_t> torn = log;
    // Ten bytes of a partly written QSO follow the two complete records.
    torn.insert(torn.end(), 10, 0x33);  // the QSO that was being written
    WriteAll(t.dir / "LOG_2026.ORV", torn);
    // The backup holds only the first 364 bytes, one whole record of the two. The start must
    // therefore append the one QSO it lacks.
    WriteAll(t.dir / "BACKUP/LOG_2026.ORV", std::vector<std::uint8_t>(log.begin(), log.begin() + 364));
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Running);
    // Still one log file: mending the file does not add a table entry.
    EXPECT_EQ(t.station.logs().table().count(), 1);
    // The torn tail is cut off, leaving exactly the two complete records.
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), log);
    // After catching up, the backup is byte for byte the same as the mended log.
    EXPECT_EQ(ReadAll(t.dir / "BACKUP/LOG_2026.ORV"), log);
    std::vector<std::pair<int, std::string>> warnings;
    for (const StartupLine& line : t.startup.lines())
        if (line.level == static_cast<int>(StartupLevel::Warning)) warnings.emplace_back(line.level, line.text);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "File LOG_2026.ORV: Incomplete last QSO (10 bytes) saved as LOG_2026.TRN and cut off."},
        {1, "Backup file " + t.dir.path() + "BACKUP/LOG_2026.ORV caught up with 1 QSOs of the actual file."},
    };
    EXPECT_EQ(warnings, expected);
    EXPECT_TRUE(t.messages.asked.empty());
}

TEST_F(StartupRun, LoaderIndexesTheLogsInTheBackgroundAndStopsAtShutdown) {
    makeBackupFolder(t.dir.path());
    WriteAll(t.dir / "LOG_2026.ORV", LogFileImage({QsoRecordBuilder().call("DL1ABC"), QsoRecordBuilder().call("K1AA")}));
    ASSERT_EQ(run({t.dir.path()}), StartupResult::Running);
    ASSERT_TRUE(t.station.loader);
    while (!t.station.loader->finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(t.station.worked().count(), 2u);
    // The index was sized up front from the scan's QSO count, not grown one QSO at a time.
    EXPECT_EQ(t.station.worked().capacity(), 2u);  // allocated for the QSOs the scan found
    EXPECT_EQ(t.station.worked().CollectWorked("DL1ABC", true).size(), 1u);
    // The lock is needed because the loader thread may still be appending events.
    std::lock_guard lock(ui.eventsMutex);
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events.back().kind, FileLoadEvent::Kind::Finished);
    // The last event is the loader's `Finished` report, carrying the total QSO count.
    EXPECT_EQ(ui.events.back().logText, "Loaded QSOs: 2");
}

// Step 23: the user's "NAME.TXT" of the working directory (any case of the name) is loaded
// before the start completes; the QSL-only mode loads none.
// A contest file's QSOs are logged QSOs too: the loader reads them with the yearly logs.
TEST_F(StartupRun, ContestFilesEnterTheWorkedIndexWithTheYearlyLogs) {
    makeBackupFolder(t.dir.path());
    WriteAll(t.dir / "LOG_2026.ORV", LogFileImage({QsoRecordBuilder().call("DL1ABC")}));
    QsoRecord contest = QsoRecordBuilder().call("K1AA").date(2025, 11, 29);
    // With `ordinary` cleared, the record is stored in the contest file below rather than in a
    // year log.
    contest.ordinary = 0;
    WriteAll(t.dir / "WWDX25C_.ORV", LogFileImage({contest}));
    ASSERT_EQ(run({t.dir.path()}), StartupResult::Running);
    while (!t.station.loader->finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Both files are in the log table, year log first, and the loader indexes QSOs from both.
    EXPECT_EQ(t.station.logs().table().names(), (std::vector<std::string>{"LOG_2026.ORV", "WWDX25C_.ORV"}));
    EXPECT_EQ(t.station.worked().count(), 2u);
    EXPECT_EQ(t.station.worked().CollectWorked("K1AA", true).size(), 1u);
}

TEST_F(StartupRun, NameListOfTheWorkingDirectoryIsLoaded) {
    makeBackupFolder(t.dir.path());
    // The file name is lower case, yet it is still found as the name list.
    WriteAll(t.dir / "name.txt", {'D', 'L', '1', 'A', 'B', 'C', ' ', 'H', 'a', 'n', 's', '\r', '\n'});
    ASSERT_EQ(run({t.dir.path()}), StartupResult::Running);
    ASSERT_TRUE(t.station.names);
    // The name is stored upper-cased, and a call with a prefix such as "EA8/" still finds the
    // entry for the base call.
    EXPECT_EQ(t.station.names->LookupName("EA8/DL1ABC", 11), "HANS");
    auto lines = t.startup.lines();
    ASSERT_GE(lines.size(), 2u);
    // The name-list line comes just before the closing line of the start.
    EXPECT_EQ(lines[lines.size() - 2].text, "Name list loaded: 1 entries.");
    EXPECT_EQ(lines.back().text, "Startup completed.");
    // Shut down here so the second station below starts with this loader stopped.
    RunShutdown(t.station);

    TestStation qslOnly;
    FakeStartupUi qslUi;
    makeBackupFolder(qslOnly.dir.path());
    // An upper-case NAME.TXT is present, so the second run's empty `names` can come only from the
    // QSL-only mode.
    std::filesystem::copy_file(t.dir / "name.txt", qslOnly.dir / "NAME.TXT");
    ASSERT_EQ(RunStartup(qslOnly.station, qslUi, {"-ONLYQSL", qslOnly.dir.path()}, kProgramDir),
              StartupResult::Running);
    EXPECT_FALSE(qslOnly.station.names);
    RunShutdown(qslOnly.station);
}

// Without an own list in the working directory, the one delivered beside the program is used.
TEST_F(StartupRun, NameListBesideTheProgramWhenTheWorkingDirectoryHasNone) {
    const std::string program = t.dir / "program";
    const std::string work = t.dir / "work";
    std::filesystem::create_directories(work + "/BACKUP");
    std::filesystem::create_directory(program);
    // The program folder must still deliver the country file for the start to reach `Running`.
    std::filesystem::copy_file(kProgramDir + "/COUNTRY.TXT", program + "/COUNTRY.TXT");
    WriteAll(program + "/NAME.TXT", {'K', '1', 'A', 'A', ' ', 'B', 'O', 'B', '\n'});
    // The working folder has no NAME.TXT, so the list beside the program is loaded.
    ASSERT_EQ(RunStartup(t.station, ui, {work}, program), StartupResult::Running);
    ASSERT_TRUE(t.station.names);
    EXPECT_EQ(t.station.names->LookupName("K1AA", 11), "BOB");
}

// Count fields of loader events become start-up lines; log errors raise one error box, and
// answering Ignore suppresses further boxes.
TEST(LoaderEvents, CountsAsStartupLinesAndTheErrorBoxUntilIgnored) {
    TestStation t;
    bool ignored = false;
    FileLoadEvent counts;
    counts.locators = 12;
    // Only non-zero counts produce a line, so each event here adds exactly one.
    HandleLoaderEvent(t.station, counts, ignored);
    // Reset so the locator count is not reported a second time together with the masters.
    counts = {};
    counts.masters = 85000;
    HandleLoaderEvent(t.station, counts, ignored);
    std::vector<std::string> lines;
    for (const auto& l : t.startup.lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Loaded Locators: 12", "Loaded Master Calls: 85000"}));

    FileLoadEvent errors;
    errors.kind = FileLoadEvent::Kind::LogErrors;
    // The error text gets the advice line "Execute HELP --> CHECK LOGS FILES !" appended, as the
    // expected message shows.
    errors.message = LoadErrorsText("Read error in LOG_2025.ORV\r\n");
    t.messages.answers = {Answer::Ignore};
    HandleLoaderEvent(t.station, errors, ignored);
    // The first answer was Ignore, which set `ignored`, so no second box is shown.
    HandleLoaderEvent(t.station, errors, ignored);  // ignored: no second box
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(t.messages.asked[0].buttons, Buttons::OkIgnore);
    EXPECT_EQ(t.messages.asked[0].text, "Read error in LOG_2025.ORV\r\nExecute HELP --> CHECK LOGS FILES !");
}

// The program never runs without a backup directory: without a "BACKUP" folder the chooser
// asks; escaping it ends the start, a chosen folder is checked, taken and saved at the end.
TEST_F(StartupRun, WithoutBackupFolderTheChooserAsksUntilOneIsChosen) {
    // No BACKUP folder and a chooser that returns nothing: the start ends with `Exit`, and backup
    // stays off.
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Exit);
    EXPECT_EQ(ui.chooserTitles, std::vector<std::string>{"Select backup directory"});
    EXPECT_FALSE(t.station.logs().backupOn());

    TestStation second;
    FakeStartupUi secondUi;
    std::filesystem::create_directory(t.dir / "elsewhere");
    secondUi.chosen = t.dir / "elsewhere";
    // The second station's working folder has no BACKUP either, so the chooser offers "elsewhere",
    // which is accepted.
    EXPECT_EQ(RunStartup(second.station, secondUi, {second.dir.path()}, kProgramDir), StartupResult::Running);
    EXPECT_TRUE(second.station.logs().backupOn());
    EXPECT_EQ(second.station.logs().backupDirectory(), t.dir / "elsewhere/");
    EXPECT_EQ(secondUi.ownStationAsked, 1);  // a first start: no settings file yet
    // An own call is set so that the shutdown has settings worth writing.
    SetOwnCall(second.station, "DL1ABC");
    RunShutdown(second.station);
    // The chosen backup folder is written into the settings file at shutdown.
    EXPECT_TRUE(std::filesystem::exists(second.dir / "Orvane.ST2"));

    // The next start takes the stored folder without asking.
    TestStation third;
    // Copying the settings file gives the third start the stored backup folder and own call.
    std::filesystem::copy_file(second.dir / "Orvane.ST2", third.dir / "Orvane.ST2");
    FakeStartupUi thirdUi;
    EXPECT_EQ(RunStartup(third.station, thirdUi, {third.dir.path()}, kProgramDir), StartupResult::Running);
    EXPECT_TRUE(thirdUi.chooserTitles.empty());
    EXPECT_EQ(thirdUi.ownStationAsked, 0);
    // The stored folder is reused even though the third working folder has no BACKUP subfolder.
    EXPECT_EQ(third.station.logs().backupDirectory(), t.dir / "elsewhere/");
    RunShutdown(third.station);  // the loader reports to thirdUi: stopped before that goes
}

// A settings file without an own call (the first start's question was cancelled): every
// start asks again until one is given.
TEST_F(StartupRun, WithoutAnOwnCallEveryStartAsksForIt) {
    makeBackupFolder(t.dir.path());
    Settings s = DefaultSettings();
    // A settings file exists, but with an empty own call the own-station dialog still opens.
    s.chief.ownCall = "";
    WriteAll(t.dir / "Orvane.ST2", EncodeSettings(s));
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Running);
    EXPECT_TRUE(t.station.settingsLoaded);
    EXPECT_EQ(ui.ownStationAsked, 1);
}

TEST_F(StartupRun, LowerCaseDebugSwitchStartsANewSystemLog) {
    makeBackupFolder(t.dir.path());
    // An old lower-case log file is present; a debug switch given in lower case replaces it.
    WriteAll(t.dir / "syslog.txt", {'o', 'l', 'd'});
    EXPECT_EQ(run({"-log_err", t.dir.path()}), StartupResult::Running);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "syslog.txt"));
    t.station.systemLog().write(2, "trace");
    // Each entry is written as its text followed by CR LF.
    EXPECT_EQ(ReadAll(t.dir / "SYSLOG.TXT"), (std::vector<std::uint8_t>{'t', 'r', 'a', 'c', 'e', '\r', '\n'}));
    // A level-0 entry is dropped in this configuration, so the file keeps its 7 bytes.
    t.station.systemLog().write(0, "no transceiver traces without -LOG_TRX");
    EXPECT_EQ(ReadAll(t.dir / "SYSLOG.TXT").size(), 7u);
}

TEST_F(StartupRun, LowDiskSpaceIsWarned) {
    makeBackupFolder(t.dir.path());
    // 999 × 1024 bytes of free space is reported as 999 KB.
    t.files.freeSpaceOverride = 999 * 1024;
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Running);
    // Log and backup are on the same drive, so each warning appears once, in this order.
    ASSERT_EQ(t.messages.asked.size(), 2u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Warning);
    EXPECT_EQ(t.messages.asked[0].text, "Only 999 KB disk space on log file drive.");
    EXPECT_EQ(t.messages.asked[1].kind, MessageKind::Warning);
    EXPECT_EQ(t.messages.asked[1].text, "Only 999 KB disk space on backup file drive.");
}

TEST_F(StartupRun, FirstStartPreparesTheDefaultFolder) {
    std::string home = t.dir / "home/Orvane";
    std::filesystem::create_directory(t.dir / "home");
    // The variable is saved and restored so that later tests see the same environment.
    const char* old = std::getenv("ORVANE_HOME");
    std::string saved = old ? old : "";
    setenv("ORVANE_HOME", home.c_str(), 1);
    // With no arguments, the default folder from ORVANE_HOME is used: it is created together with
    // its BACKUP subfolder, without asking.
    StartupResult result = run({});
    if (old) setenv("ORVANE_HOME", saved.c_str(), 1);
    else unsetenv("ORVANE_HOME");
    EXPECT_EQ(result, StartupResult::Running);
    EXPECT_TRUE(std::filesystem::is_directory(home + "/BACKUP"));
    EXPECT_EQ(t.station.workingDirectory, home + "/");
    EXPECT_TRUE(t.station.logs().backupOn());
    EXPECT_TRUE(t.messages.asked.empty());
}

// The settings are loaded before the country file: the own call's area digit is computed only
// once the tables are there, and the caption names the own call and operator of the file.
TEST_F(StartupRun, SettingsOfTheFileAndTheOwnCallResolvedAfterTheCountryFile) {
    makeBackupFolder(t.dir.path());
    Settings s = DefaultSettings();
    s.chief.ownCall = "DL1ABC";
    s.operatorName = "GUEST";
    WriteAll(t.dir / "Orvane.ST2", EncodeSettings(s));
    OperatorSection guest = DefaultOperatorSection();
    guest.ownCall = "DA2XY";
    // The main file names the operator GUEST; that operator's own section is read from guest.st2.
    WriteAll(t.dir / "guest.st2", EncodeOperatorSection(guest));
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Running);
    EXPECT_TRUE(t.station.settingsLoaded);
    // The caption shows the operator section's call, DA2XY, not the main file's DL1ABC.
    EXPECT_EQ(ui.caption, "Orvane 6.18  - DA2XY - GUEST");
    // The area digit '2' comes from the operator's call DA2XY, resolved once the country tables
    // are loaded.
    EXPECT_EQ(t.station.operatorSection.country.areaDigit, '2');
    EXPECT_FALSE(ui.keptOpen);
    EXPECT_EQ(ui.ownStationAsked, 0);
    EXPECT_TRUE(t.messages.asked.empty());
    // The digit found is saved at the end, into the operator's own file.
    RunShutdown(t.station);
    EXPECT_EQ(DecodeOperatorSection(ReadAll(t.dir / "guest.st2").data()).country.areaDigit, '2');
    // The main file's own area digit stays 0; only the operator's file receives the found digit.
    EXPECT_EQ(DecodeSettings(ReadAll(t.dir / "Orvane.ST2").data()).chief.country.areaDigit, 0);
}

// What the QSO window changes in the settings (band, mode, the frequency remembered for the
// band, the options) has no mark of its own: the end saves it because the image differs.
TEST_F(StartupRun, ARestartKeepsTheQsoWindowsBandModeAndFrequency) {
    makeBackupFolder(t.dir.path());
    Settings s = DefaultSettings();
    s.chief.ownCall = "DL1ABC";
    WriteAll(t.dir / "Orvane.ST2", EncodeSettings(s));
    ASSERT_EQ(run({t.dir.path()}), StartupResult::Running);
    // Saving first means a later difference can come only from the QSO window's changes.
    ASSERT_TRUE(SaveSettings(t.station));  // what the start itself found is saved
    ASSERT_FALSE(SettingsNeedSaving(t.station));
    {
        QsoEntryController window(QsoEntryServicesOf(t.station));
        window.StartNewQso();
        // Band 2 and mode 0 are the window's indices for 40 m and CW.
        window.setBand(2);  // 40 m
        window.setMode(0);  // CW
        // The comma is the decimal separator: 7025,5 is stored as 7025500 for band 2.
        window.setFrequencyText("7025,5");
        window.setOption(qsoopt::kBeginIsEnd, true);
    }
    // The window raises no change flag; the need to save is found by comparing the settings image.
    EXPECT_FALSE(t.station.settingsChanged);
    EXPECT_TRUE(SettingsNeedSaving(t.station));
    RunShutdown(t.station);

    TestStation again;
    // A fresh station over the second test station's services loads the settings written by the
    // first run's shutdown.
    Station restarted({again.files, again.messages, again.startup, again.clock, again.progress});
    restarted.setWorkingDirectory(t.dir.path());
    ASSERT_TRUE(LoadSettings(restarted));
    EXPECT_EQ(restarted.operatorSection.qsoBand, 2);
    EXPECT_EQ(restarted.operatorSection.qsoMode, 0);
    EXPECT_EQ(restarted.operatorSection.qsoOptions & qsoopt::kBeginIsEnd, qsoopt::kBeginIsEnd);
    EXPECT_EQ(DefaultFrequency(restarted.settings.lastFrequency, 0, 2), 7025500);
    // The just-loaded settings equal the saved image, so nothing needs saving.
    EXPECT_FALSE(SettingsNeedSaving(restarted));
}

// The greetings are made from the own locator of the settings: at 12:05 UTC a station in
// Japan (PM95, about 139 degrees east) has 21 hours, "ge"; longitude 0 would give "ga".
TEST_F(StartupRun, GreetingsOfTheOwnStationFromTheSettings) {
    makeBackupFolder(t.dir.path());
    Settings s = DefaultSettings();
    s.chief.ownCall = "JA1XYZ";
    s.chief.ownLocator = "PM95";
    WriteAll(t.dir / "Orvane.ST2", EncodeSettings(s));
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Running);
    EXPECT_EQ(t.station.greetings.own, "ge");
    // No entity is shown yet: the partner's greeting is by the own longitude as well.
    EXPECT_EQ(t.station.greetings.partner, "ge");
}

TEST_F(StartupRun, PrinterOfTheSettingsWhenInstalledAndARemarkWhenThereIsNone) {
    makeBackupFolder(t.dir.path());
    Settings s = DefaultSettings();
    s.printerName = "Laser";
    WriteAll(t.dir / "Orvane.ST2", EncodeSettings(s));
    // Counts the "No printer installed." lines and checks that each is at level 0.
    auto noPrinterLines = [&] {
        int n = 0;
        for (const StartupLine& l : t.startup.lines()) {
            if (l.text != "No printer installed.") continue;
            EXPECT_EQ(l.level, 0);
            ++n;
        }
        return n;
    };
    // None installed: prints go to PDF files, and the start says so once.
    EXPECT_EQ(run({t.dir.path()}), StartupResult::Running);
    // The settings name "Laser", but none is installed, so no printer is selected.
    EXPECT_EQ(t.station.printer, "");
    EXPECT_EQ(noPrinterLines(), 1);
    EXPECT_TRUE(t.messages.asked.empty());
    RunShutdown(t.station);

    TestStation other;
    makeBackupFolder(other.dir.path());
    WriteAll(other.dir / "Orvane.ST2", EncodeSettings(s));
    FakeStartupUi withPrinters;
    // "Laser" is among the installed printers, so the settings' choice is kept over "Office".
    withPrinters.printers = {{"Office", "Laser"}, "Office"};
    EXPECT_EQ(RunStartup(other.station, withPrinters, {other.dir.path()}, kProgramDir), StartupResult::Running);
    EXPECT_EQ(other.station.printer, "Laser");
    for (const StartupLine& l : other.startup.lines()) EXPECT_NE(l.text, "No printer installed.");
    EXPECT_EQ(other.station.settings.printerName, "Laser");
    RunShutdown(other.station);
}

TEST_F(StartupRun, IotaListOfTheWorkingDirectoryIsLoadedEvenForQslOnly) {
    makeBackupFolder(t.dir.path());
    const std::string list = "OC-001 Australia\r\n";
    WriteAll(t.dir / "IOTA.TXT", std::vector<std::uint8_t>(list.begin(), list.end()));
    // The IOTA list is loaded even in QSL-only mode, unlike the name list.
    EXPECT_EQ(run({t.dir.path(), "-ONLYQSL"}), StartupResult::Running);
    ASSERT_NE(t.station.iotaNames, nullptr);
    // `ParseIota` returns an optional, dereferenced here for a reference known to be valid.
    EXPECT_EQ(t.station.iotaNames->IotaName(*ParseIota("OC-001")), "Australia");
}

TEST_F(StartupRun, CaptionNamesTheOperator) {
    t.station.ownCall = "DL1ABC";
    t.station.operatorName = "DJ2XY";
    // The caption is the version, then two spaces, then the own call and the operator, each after
    // " - ".
    EXPECT_EQ(MainCaption(t.station), "Orvane 6.18  - DL1ABC - DJ2XY");
}

TEST(SystemLogCap, StopsAfter20000LinesInOneRun) {
    TestStation t;
    // Configured directly, without a start, so only the line cap is tested.
    t.station.systemLog().configure(t.dir.path(), 0x04);
    for (int i = 0; i < 20005; ++i) t.station.systemLog().write(2, "x");
    EXPECT_EQ(t.station.systemLog().linesWritten(), 20000);
    // Each "x" entry takes 3 bytes with its CR LF: 20000 × 3 = 60000 bytes. The five extra writes
    // add nothing.
    EXPECT_EQ(ReadAll(t.dir / "SYSLOG.TXT").size(), 20000u * 3);
}

TEST(StatusTexts, DateAndTime) {
    EXPECT_EQ(StatusDateText({2007, 1, 5}), "Jan 5, 2007");
    EXPECT_EQ(StatusDateText({2026, 12, 31}), "Dec 31, 2026");
    // The hours and minutes are zero-padded to two digits; seconds are left out.
    EXPECT_EQ(StatusTimeText({7, 5, 0, 0}), "07:05 UTC");
    EXPECT_EQ(StatusTimeText({23, 59, 59, 0}), "23:59 UTC");
}

TEST(HousekeepingClock, ReadsOnceASecondAndReportsMinuteDateAndYear) {
    FixedClock clock;
    // Two seconds before the new year, so the clock's next reading crosses minute, date and year
    // at once.
    clock.time = {{2026, 12, 31}, {23, 59, 58, 0}};
    Housekeeping hk(clock);
    HousekeepingChanges first = hk.start();
    EXPECT_EQ(first.timeText, "23:59 UTC");
    EXPECT_EQ(first.dateText, "Dec 31, 2026");
    // `start()` reports the initial texts but no year change.
    EXPECT_FALSE(first.year);
    clock.time = {{2027, 1, 1}, {0, 0, 1, 0}};
    // The new time is set now, yet the first four ticks report nothing because the clock is not
    // read on them.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(hk.tick().minute);  // 200 ms ticks: the clock is read on the fifth
    HousekeepingChanges next = hk.tick();
    // On the fifth tick the jump to 00:00:01 on Jan 1 changes minute, date and year.
    EXPECT_TRUE(next.minute && next.date && next.year);
    EXPECT_EQ(next.timeText, "00:00 UTC");
    EXPECT_EQ(next.dateText, "Jan 1, 2027");
    // Only the seconds change, so within the same minute no change is reported after the next five
    // ticks.
    clock.time.time.second = 30;
    for (int i = 0; i < 4; ++i) hk.tick();
    HousekeepingChanges same = hk.tick();
    EXPECT_FALSE(same.minute || same.date || same.year);
}

}  // namespace
}  // namespace orvane
