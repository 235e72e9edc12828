// The import of an online confirmation (LoTW) report: an ADIF file whose records with
// QSL_RCVD "Y" confirm logged QSOs. A dry run counts and lists what the report would change;
// the real pass puts the LoTW mark on each confirmed QSO that has none yet and takes over the
// report's zones, locator and IOTA reference where the log lacks them or the user agrees.
//
// A report QSO is a logged QSO of the same call (no portable forms), band, mode class and date
// whose begin time is at most 5 minutes away; of several, the nearest in time (and then the
// one in the report's mode).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "country/CountryTables.h"
#include "log/QsoRecord.h"
#include "qsl/AllQuestion.h"
#include "qsl/QslMarking.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;
class WorkedIndex;

namespace lotwmsg {
inline constexpr std::string_view kOpenFailed = "Open of report file failed !";
inline constexpr std::string_view kReadError = "Report file read error !";
}  // namespace lotwmsg

inline constexpr int kLotwTimeWindowMinutes = 5;

// The zones of a call's entity when its resolution is certain.
struct CallZones {
    CqZoneSet cq;
    ItuZoneSet itu;
};

struct LotwServices {
    LogFiles& logs;
    FileSystem& fs;
    const WorkedIndex& worked;
    // Says why the report cannot be read, and asks the zone check (Yes, No).
    Messages& messages;
    // Asks the correction questions (Yes, No, No to All, Yes to All).
    AskAll askCorrection;
    // nullopt when the call's entity is not certain (or no country file is loaded).
    std::function<std::optional<CallZones>(const std::string& call)> zonesOfCall;
};

struct LotwCounters {
    long read = 0;      // "Read records:"
    long matching = 0;  // "Matching QSL records:"
    long fresh = 0;     // "New QSL records:"
    bool operator==(const LotwCounters&) const = default;
};

struct LotwDryRun {
    bool opened = false;  // false: the report could not be read (said in a box)
    LotwCounters counters;
    std::vector<std::string> memo;
};

struct LotwImportResult {
    bool opened = false;
    long marked = 0;       // QSOs that got the LoTW mark
    long corrected = 0;    // of those, QSOs with a zone, locator or IOTA taken from the report
    long writeFailed = 0;  // QSOs the writer could not rewrite (it said why); they stay as they were
};

// The logged QSO a report record confirms, or nullopt.
std::optional<LoggedQso> FindLoggedQso(LogFiles& logs, const WorkedIndex& worked, const QsoRecord& report);

// Reads the report and says what the real pass would do; changes nothing.
LotwDryRun LotwDryRunOf(LotwServices& s, const std::string& reportPath);
// Marks and corrects the confirmed QSOs, asking through the services' messages.
LotwImportResult ImportLotwReport(LotwServices& s, const std::string& reportPath);

// What the corrections of one confirmed QSO do, for the real pass and its tests: the report's
// record and the log's, changed in place. answerMemory: 0 ask, 1 No to all, 2 Yes to all.
// True when anything was taken over.
bool ApplyLotwCorrections(LotwServices& s, const QsoRecord& report, QsoRecord& logged, int& answerMemory);

// A locator the report may give: 4, 6 or 8 characters (square, subsquare, extended square).
bool IsReportLocator(std::string_view locator);

}  // namespace orvane
