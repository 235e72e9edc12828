#include "app/Startup.h"

#include "app/KeyingStation.h"
#include "app/RadioStation.h"
#include "radio/DigitalModule.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/BackupDirectory.h"
#include "base/Clock.h"
#include "base/Greeting.h"
#include "app/Housekeeping.h"
#include "base/Messages.h"
#include "base/StartupLog.h"
#include "app/StartupMessages.h"
#include "app/SettingsFile.h"
#include "app/Station.h"
#include "app/StationServices.h"
#include "net/NetModule.h"
#include "net/UdpTransport.h"
#include "base/StatusTexts.h"
#include "base/TextHelpers.h"
#include "awards/IotaNames.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryData.h"
#include "country/NameList.h"
#include "country/ReferenceLists.h"
#include "app/TFileLoad.h"
#include "contest/ContestFiles.h"
#include "log/OldLogConversion.h"
#include "exchange/CountryLookups.h"
#include "app/CountryStartup.h"
#include "log/QsoRecord.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

constexpr std::uint64_t kLowSpaceBytes = 1000 * 1024;

bool IsUsableDirectory(FileSystem& fs, const std::string& dir) {
    return !dir.empty() && dir.front() == '/' && fs.info(dir).isDirectory;
}

// Step 4: the working directory of the command line, or the chooser.
bool ChooseWorkingDirectory(Station& st, StartupUi& ui) {
    std::string dir = st.switches.workingDir ? *st.switches.workingDir : DefaultWorkingDirectory();
    if (!st.switches.workingDir && !st.fs().info(dir).exists) {
        // The first start on the default folder prepares it, with its backup folder.
        if (!st.fs().makeDirectory(dir).ok()) dir.clear();
        else (void)st.fs().makeDirectory(JoinPath(dir, "BACKUP"));
    }
    if (IsUsableDirectory(st.fs(), dir)) {
        st.setWorkingDirectory(dir);
        return true;
    }
    if (st.messages().ask(MessageKind::Confirmation, startmsg::kInvalidWorkingDir, Buttons::YesNo) != Answer::Yes)
        return false;
    std::optional<std::string> chosen = ui.chooseDirectory(std::string(startmsg::kSelectWorkingDir), "/");
    if (!chosen || !IsUsableDirectory(st.fs(), *chosen)) return false;
    st.setWorkingDirectory(*chosen);
    return true;
}

bool LockWorkingDirectory(Station& st) {
    const LockAttempt lock = st.directoryLock.lock(st.workingDirectory);
    switch (lock.outcome) {
        case LockOutcome::Taken: return true;
        case LockOutcome::Held:
            st.messages().error(startmsg::DirectoryInUse(st.workingDirectory, lock.holderPid, lock.holderHost));
            return false;
        case LockOutcome::Failed:
            // A folder whose file system cannot lock is still worked in, as before.
            st.startup().add(StartupLevel::Warning,
                             startmsg::DirectoryNotLocked(st.workingDirectory, std::strerror(lock.error)));
            return true;
    }
    return true;
}

// The user's own "NAME.TXT" in the working directory, else the one delivered beside the
// program; the list is read from one place only, as a whole.
std::string NameListPath(Station& st) {
    for (const std::string& dir : {st.workingDirectory, st.programDirectory}) {
        if (dir.empty()) continue;
        std::string found = FindNoCase(st.fs(), dir, kNameListFile);
        if (!found.empty() && !st.fs().info(JoinPath(dir, found)).isDirectory) return JoinPath(dir, found);
    }
    return {};
}

}  // namespace

std::string MainCaption(const Station& station) {
    std::string caption = std::string(startmsg::kAppTitle) + " " + std::to_string(kProgramVersionMajor) + "." +
                          (kProgramVersionMinor < 10 ? "0" : "") + std::to_string(kProgramVersionMinor) + " " +
                          "" /* version suffix */ + " - " + station.ownCall;
    if (!station.operatorName.empty()) caption += " - " + station.operatorName;
    return caption;
}

std::string DefaultWorkingDirectory() {
    if (const char* home = std::getenv("ORVANE_HOME"); home && *home) return home;
    const char* user = std::getenv("HOME");
    return JoinPath(user && *user ? user : "/tmp", "Orvane");
}

StartupResult RunStartup(Station& st, StartupUi& ui, const std::vector<std::string>& args,
                         const std::string& programDirectory) {
    // 1. Caption. The large-font warning of step 2 is not made: Qt scales the windows.
    ui.setCaption(MainCaption(st));
    // The network's station name (the host's, or ORVANE_STATION for several programs on one
    // host); its identifier goes into every new QSO, with or without the network.
    st.net().setStationName(StationNameFromEnvironment());

    // 3. Program directory.
    st.programDirectory = WithSlash(programDirectory);

    // 4. Switches and working directory.
    st.switches = ParseSwitches(args);
    if (st.switches.help) {
        st.messages().information(kSwitchHelp);
        return StartupResult::Finished;
    }
    if (!ChooseWorkingDirectory(st, ui)) return StartupResult::Exit;
    // One program per working directory: a second would append to the same logs without
    // seeing the other's QSOs. Nothing in the directory is touched before this.
    if (!LockWorkingDirectory(st)) return StartupResult::Exit;

    // 5. A new trace for a run with debug switches.
    if (st.switches.debugFlags) {
        std::string syslog = FindNoCase(st.fs(), st.workingDirectory, kSystemLogName);
        if (!syslog.empty()) (void)st.fs().remove(JoinPath(st.workingDirectory, syslog));
    }
    st.systemLog().configure(st.workingDirectory, st.switches.debugFlags);

    // 6. Free space of the log drive.
    auto space = st.fs().freeSpace(st.workingDirectory);
    if (space.ok() && space.value < kLowSpaceBytes) st.messages().warning(startmsg::LowDiskSpace(space.value / 1024));

    // 7. Status bar.
    Housekeeping clock(st.clock());
    HousekeepingChanges texts = clock.start();
    ui.setStatusTexts(texts.dateText, texts.timeText, kNetworkStandAlone);

    // 8. Settings: those of older versions converted, then "Orvane.ST2". Without them the
    // messages window stays, and step 14 asks for the own station.
    if (!UpdateOldSettings(st)) return StartupResult::Exit;
    st.settingsLoaded = LoadSettings(st);
    if (!st.settingsLoaded) ui.keepMessagesOpen();
    ui.setCaption(MainCaption(st));
    // 10. The transceiver slots of the settings and "PORTS.TXT" (the "Own Station" window of
    // step 14 shows them); the port checks plug in here.
    ConfigureRadio(st);
    // 11. Country file (fatal when it cannot be loaded); the notebook plugs in here.
    if (!LoadCountryFile(st)) return StartupResult::Exit;

    // 12. Backup directory, asked for until one passes the check. The own call's area digit
    // waited for the country file.
    ResolveOwnCountry(st);
    DirectoryChooser choose = [&ui](const DirectoryRequest& r) -> std::optional<DirectoryChoice> {
        std::optional<std::string> dir = ui.chooseDirectory(r.title, r.start);
        if (!dir) return std::nullopt;
        return DirectoryChoice{WithSlash(*dir), {}};
    };
    if (!EstablishBackupDirectory(st, choose)) return StartupResult::Exit;

    // 13. Log files of the older formats, once (fatal when the user ends it).
    int converted = 0;
    if (!ConvertOldLogs(OldLogServicesOf(st), CountryConversion(st.countryData), &converted)) return StartupResult::Exit;
    if (converted > 0) ui.keepMessagesOpen();
    // 14. A first start asks for the own station; so does every start until an own call is
    // given (a question cancelled at the first start comes back).
    // The keyer settings first: the window shows and edits them.
    ConfigureKeying(st);
    if (!st.settingsLoaded || TrimBlanks(st.ownCall).empty()) ui.openOwnStationSettings();
    // 15. The transceivers and after them their keyers, and the voice files (not in the
    // QSL-only mode).
    if (!st.switches.onlyQsl) {
        OpenTransceivers(st);
        OpenKeyers(st);
        LoadVoiceFiles(st);
    }
    // 18. The printer of the settings when it is installed.
    SelectStartupPrinter(st, ui.installedPrinters());
    // 19. Window states plug in here.

    // 20. The yearly log files, then the contest files after them: the loader reads both into
    // the worked index. The scan of the logs also mends what a crash left in either kind (torn
    // tails, twins behind, a sort half done), and the start-up messages say so.
    const long qsos = st.logs().ScanLogFiles() + ScanContestFiles(st.fs(), st.logs(), st.messages());
    for (const LogRecovery& r : st.logs().TakeRecoveries())
        st.startup().add(r.failed ? StartupLevel::Error : StartupLevel::Warning, r.text);

    // 21. The worked index for the QSOs found, and the statistics for the loaded entities.
    std::uint64_t kb = 0;
    if (!st.worked().AllocWorked(static_cast<std::size_t>(std::max(qsos, 0L)), false, kb)) {
        st.messages().error(workedmsg::AllocFailed(kb));
        return StartupResult::Exit;
    }
    st.statistics().reset(st.countryData ? st.countryData->tables() : nullptr);
    // 22. The greetings of the own station; the partner's as for an empty country panel.
    const int utcHour = st.clock().now().time.hour;
    OwnGreeting(st.greetings, st.ownLongitude, utcHour);
    Greeting(st.greetings, true, WholeHundredths(st.ownLongitude), "", utcHour);
    // 23. The island names of the IOTA list, and the name list (in 24.-25. the cluster plugs in here).
    st.iotaNames = LoadIotaNames(st.fs(), st.workingDirectory);
    if (!st.switches.onlyQsl) st.names = LoadNameList(st.fs(), NameListPath(st), st.startup(), st.messages());

    // 26. The loader reads the logs into the index, then the reference lists. Each file only
    // up to the records it has now: QSOs logged from here on are indexed by their logging.
    FileLoadSettings load{st.programDirectory, st.workingDirectory, !st.switches.onlyQsl, st.switches.outDb};
    st.loader = std::make_unique<TFileLoad>(
        FileLoadTargets{st.fs(), st.logs(), st.worked(), &st.statistics(), st.lists(),
                        [&ui](const FileLoadEvent& e) { ui.loaderEvent(e); }},
        load);
    st.loader->start(LogFileJobs(st.fs(), st.logs()));

    // 28. The housekeeping timer is the window's; the work window reopens here.
    st.startup().add(StartupLevel::Remark, std::string(startmsg::kStartupCompleted));
    return StartupResult::Running;
}

void RunShutdown(Station& st) {
    // 1. From here on workers and timers stop what they do.
    st.closing = true;
    // 2.-7. The network receiver, transceivers and keyers, the loader, the cluster and the
    // search workers are stopped and joined here, each before the data it uses are freed.
    // 3. The transceivers: their workers stop and nothing more is handed to the windows.
    st.radio().setWake({});
    st.radio().keying().setWake({});
    st.radio().digital().setWake({});
    // A digital engine the program started ends with it.
    st.radio().digital().close();
    st.radio().keying().CloseAll();
    StoreKeying(st);
    st.radio().CloseAll();
    // 4. The loader.
    if (st.loader) st.loader->stop();
    // 8. Changed settings (never after an import of settings froze them).
    if (SettingsNeedSaving(st)) (void)SaveSettings(st);
    // 9. The shared memory: nothing fills the index any more.
    st.worked().FreeWorked();
    // The directory is free for the next start.
    st.directoryLock.release();
}

void HandleLoaderEvent(Station& st, const FileLoadEvent& e, bool& errorsIgnored) {
    switch (e.kind) {
        case FileLoadEvent::Kind::LogErrors:
            if (!errorsIgnored &&
                st.messages().ask(MessageKind::Error, e.message, Buttons::OkIgnore) == Answer::Ignore)
                errorsIgnored = true;
            break;
        case FileLoadEvent::Kind::MemoryError:
            (void)st.messages().ask(MessageKind::Error, e.message, Buttons::AbortOnly);
            break;
        case FileLoadEvent::Kind::Status:
            if (e.locators > 0) st.startup().add(StartupLevel::Remark, std::string(loadmsg::kLoadedLocators) + std::to_string(e.locators));
            if (e.managers > 0) st.startup().add(StartupLevel::Remark, std::string(loadmsg::kLoadedManagers) + std::to_string(e.managers));
            if (e.masters > 0) st.startup().add(StartupLevel::Remark, std::string(loadmsg::kLoadedMasters) + std::to_string(e.masters));
            break;
        case FileLoadEvent::Kind::LogsLoaded:
        case FileLoadEvent::Kind::Finished:
            break;
    }
}

}  // namespace orvane
