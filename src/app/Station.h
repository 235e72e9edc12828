// The one object that holds the process-wide state of the running station: the services of
// the outside world, the folders, the switches and every table. Created by the start-up,
// passed by reference; a test builds its own on a temporary folder.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "base/EntryFieldMode.h"
#include "base/Greeting.h"
#include "base/PeriodSelection.h"
#include "base/WindowSlot.h"
#include "app/Settings.h"
#include "base/Switches.h"
#include "base/SystemLog.h"
#include "log/CountryHooks.h"
#include "log/LogFiles.h"
#include "platform/DirectoryLock.h"

namespace orvane {

class Clock;
class ClusterModule;
class ContestModule;
class NetModule;
class RadioModule;
class CountryData;
class IotaNames;
class NameList;
class ReferenceLists;
class TFileLoad;
class WorkedIndex;
class WorkedStatistics;
class WorkedTables;
class FileSystem;
class Messages;
class Progress;
class StartupLog;

struct StationServices {
    FileSystem& fs;
    Messages& messages;
    StartupLog& startup;
    const Clock& clock;
    Progress& progress;
};

class Station {
public:
    explicit Station(StationServices services);
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    FileSystem& fs() { return s_.fs; }
    Messages& messages() { return s_.messages; }
    StartupLog& startup() { return s_.startup; }
    const Clock& clock() const { return s_.clock; }
    Progress& progress() { return s_.progress; }

    // Guards the worked index and the QSO key table for every lookup and change.
    std::recursive_mutex& criticalSection() { return criticalSection_; }

    Switches switches;
    std::string programDirectory;
    std::string workingDirectory;  // ends with "/"
    // Held from the start-up on, so that a second program on the same directory stops.
    DirectoryLock directoryLock;
    bool settingsLoaded = false;
    std::atomic<bool> closing{false};

    // The settings of "Orvane.ST2": the station part as running, and the chief operator's
    // section as last saved (kept while another operator is active).
    Settings settings = DefaultSettings();
    // The section of the active operator as running; ownCall is its own call.
    OperatorSection operatorSection = DefaultOperatorSection();
    // Own station; the settings fill these.
    std::string ownCall;
    std::string operatorName;  // the active operator, upper case; empty for the chief
    // The mask of the text import, as the operator left it in its window this session.
    std::string importMask;
    std::uint16_t contestTxId = 0;  // "TX ID" of the contest windows, 0 or 1
    bool contestAutoChangeTrx = false;  // "Auto Change TRX 1/2" of the contest windows
    double ownLongitude = 0, ownLatitude = 0;  // hundredths of a degree, from the locator
    bool settingsChanged = false;  // saved at program end when set
    // The images as last loaded or saved; the end of the program saves when the running ones differ.
    SavedSettingsImages savedSettings;
    // Set after "Orvane.ST2" was imported from elsewhere: no path may write it again until restart.
    bool settingsFrozen = false;
    std::uint8_t stationNumber = 0;  // the network number; the log store stamps appends with it

    // The greeting texts of the send window's macros "Ogd" and "Pgd".
    Greetings greetings;
    // The printer the program prints to: the configured one when it is installed, else the
    // system's default; empty when no printer is installed (prints go to PDF files then).
    std::string printer;

    // Overwrite mode and change suppression of every entry field of the program.
    EntryFieldMode entryFields;

    SystemLog& systemLog() { return systemLog_; }
    LogFiles& logs() { return logs_; }
    const CountryHooks& country() const { return *country_; }
    void setCountryHooks(std::unique_ptr<CountryHooks> hooks);
    // The loaded country file; empty until the start-up loaded it.
    std::shared_ptr<CountryData> countryData;
    // The name list "NAME.TXT"; empty when there is none (or in the QSL-only mode).
    std::shared_ptr<const NameList> names;
    // The island names of "IOTA.REF" (or "IOTA.TXT"); empty when there is no such list.
    std::shared_ptr<const IotaNames> iotaNames;

    void setWorkingDirectory(const std::string& dir);
    PeriodDialogServices periodDialogServices();
    WindowPlaces windowPlaces() { return {operatorSection.windowSlots, operatorSection.windowFlags}; }

    // Every logged QSO by call, the award statistics and the reference lists; each has its own
    // plain lock, since the loader fills them while the main thread uses them.
    WorkedIndex& worked() { return *worked_; }
    WorkedStatistics& statistics() { return *statistics_; }
    ReferenceLists& lists() { return *lists_; }
    // The contest logs: which contests are open, opening and closing them.
    ContestModule& contest() { return *contest_; }
    // The DX cluster: the spot path's settings, the spots and their list.
    ClusterModule& cluster() { return *cluster_; }
    // The station network: peers, synchronisation of the shared log, serial numbers.
    NetModule& net() { return *net_; }
    // The transceivers: the TRX slots, their workers and the active slot.
    RadioModule& radio() { return *radio_; }
    // The start-up loader while it exists (from start-up step 26 to the shutdown).
    std::unique_ptr<TFileLoad> loader;

private:
    StationServices s_;
    std::recursive_mutex criticalSection_;
    SystemLog systemLog_;
    std::unique_ptr<CountryHooks> country_;
    std::unique_ptr<CountryHooks> forwarder_;  // what the log store holds; forwards to country_
    LogFiles logs_;
    std::unique_ptr<WorkedIndex> worked_;
    std::unique_ptr<WorkedStatistics> statistics_;
    std::unique_ptr<ReferenceLists> lists_;
    // Told by the log store of every QSO logged, changed or deleted.
    std::unique_ptr<WorkedTables> workedTables_;
    std::unique_ptr<ContestModule> contest_;
    std::unique_ptr<ClusterModule> cluster_;
    std::unique_ptr<NetModule> net_;
    std::unique_ptr<RadioModule> radio_;
};

}  // namespace orvane
