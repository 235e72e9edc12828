// The log file check: every file of the table against its backup twin, record by record,
// with the report lines of the messages window.
#pragma once

#include <string>
#include <vector>

namespace orvane {

class Progress;

class CountryHooks;
class FileSystem;
class LogFiles;

struct FileCheckCounts {
    long primaryUnreadable = 0;
    long primaryDistorted = 0;
    long backupUnreadable = 0;
    long backupDistorted = 0;
    long different = 0;
    long inconsistent = 0;
    bool primaryOpenFailed = false;
    bool backupMissing = false;
    bool backupOpenFailed = false;
    // Twins of different record counts are not twins: one error, and the repair copies the
    // records only one side holds.
    bool sizesDiffer = false;
    // The file's companion of extra fields against its twin: one for each fault found.
    long companionFaults = 0;

    long errors() const {
        return primaryUnreadable + primaryDistorted + backupUnreadable + backupDistorted + different +
               inconsistent + (primaryOpenFailed ? 1 : 0) + ((backupMissing || backupOpenFailed) ? 1 : 0) +
               (sizesDiffer ? 1 : 0) + companionFaults;
    }
};

struct LogCheckResult {
    std::vector<std::string> lines;  // the report, file by file
    std::string summary;             // "All files ok." or n + " errors detected above."
    long errors = 0;
    bool ok() const { return errors == 0; }
};

// 1 for a yearly log ("LOG_..."), 0 for a contest file: the Ordinary byte its records carry.
int FileKind(const std::string& name);

// Checks one file and its twin; lines get the file's report.
// With a progress window, its gauge follows the records of the file.
FileCheckCounts CheckLogFile(LogFiles& logs, FileSystem& fs, const CountryHooks* hooks, const std::string& name,
                             std::vector<std::string>& lines, Progress* progress = nullptr);
// With a progress window, it names each file as it is checked ("Checking " + name).
LogCheckResult CheckLogs(LogFiles& logs, FileSystem& fs, const CountryHooks* hooks, Progress* progress = nullptr);

}  // namespace orvane
