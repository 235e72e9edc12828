// Carrying the yearly logs between the computers of a multi-operator station: every log (and
// contest file) copied into another folder; the QSOs of another station's log taken into the
// log of the same year, appended or merged in time order; and the changes another station
// made to QSOs both logs hold taken back.
//
// A merge writes the merged log beside the old one and puts it in place only when it is whole;
// the old log stays as "LOG~yyyy.ORV" (which no scan takes for a log). QSOs from another
// station keep their stamps and station number, so that its later changes find them again.
#pragma once

#include <ctime>
#include <string>

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;
class Progress;
class ReferenceLists;
class WorkedIndex;

struct LogExchangeServices {
    LogFiles& logs;
    FileSystem& fs;
    Messages& messages;
    Progress& progress;
    // Follows the records of a merged log to their new places.
    WorkedIndex& worked;
    // The managers and locators of updated QSOs go into the reference lists.
    ReferenceLists* lists = nullptr;
};

// Two file times further apart than this are older and newer: a copy on a FAT stick keeps its
// time only to two seconds.
inline constexpr std::time_t kFileTimeTolerance = 2;

struct LogCopyResult {
    int files = 0;   // the logs there were to copy
    int copied = 0;
    bool aborted = false;  // refused, ended by the user, or a copy failed
};

// "All Orv Logs": each file of the log-file table (with its companion) into destination.
LogCopyResult CopyAllLogs(LogExchangeServices s, const std::string& destination);

struct NewQsosResult {
    long imported = 0;
    long alreadyLogged = 0;  // dropped by the merge as present
    bool merged = false;
    bool aborted = false;    // refused or declined: nothing changed
    bool failed = false;     // a read or write failed (said); what was stored stays
};

// "New QSOs": the QSOs of another station's "LOG_yyyy.ORV" at path into the log of that year.
// operatorName (when not empty) is written into every imported QSO.
NewQsosResult ImportNewQsos(LogExchangeServices s, const std::string& path, const std::string& operatorName);

struct UpdatedQsosResult {
    int files = 0;
    long updated = 0;
    int wrongFiles = 0;
    long tooOld = 0;
    long different = 0;
    bool newQsos = false;  // a file of the other station holds QSOs behind the own log's last
    bool aborted = false;
    bool failed = false;
};

// "Updated QSOs": each log of folder whose QSOs another station changed after they were
// exchanged. contestWindowsOpen refuses it (their QSOs could be rewritten under them).
UpdatedQsosResult ImportUpdatedQsos(LogExchangeServices s, const std::string& folder, bool contestWindowsOpen);
// The report of an update.
std::string UpdatedQsosReport(const UpdatedQsosResult& r);

}  // namespace orvane
