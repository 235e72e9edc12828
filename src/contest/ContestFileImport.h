// A contest file of this program from another folder (another computer's log of the same
// contest, a copy from a backup medium) brought into the working folder under its own name:
// appended when its QSOs come after those of the file there, else merged in time order, the
// older file kept as ".OR~".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;

namespace ownimportmsg {
inline constexpr std::string_view kRegularLog = "Regular QSO file selected.\r\nContest import aborted.";
inline constexpr std::string_view kWrongYear = "Wrong year in file name.\r\nImport aborted.";
inline constexpr std::string_view kSameDirectory =
    "Import of current loaded data files impossible.\r\nChoose import directory different from data "
    "directory.\r\nImport aborted.";
inline constexpr std::string_view kMergeQuestion = "Import data must be merged into log file.\r\nContinue ?";
inline constexpr std::string_view kBackupRenameFailed = "Renaming of backup file failed.\r\nBackup disabled.";
std::string RenameFailed(std::string_view name);  // "Renaming of file " + name + " failed.\r\nImport aborted."
std::string Imported(long count);                 // count + " lines imported."
}  // namespace ownimportmsg

// One record of the merged file: from the file there (old) or from the imported one, by place.
struct MergeStep {
    bool imported = false;
    std::size_t index = 0;
    bool operator==(const MergeStep&) const = default;
};

struct MergePlan {
    std::vector<MergeStep> order;
    std::size_t sameQsos = 0;  // imported records that were there already (not written again)
};

// The merged file in time order: before each imported record the old ones up to its date and
// time, then the imported one unless an old record is the same QSO (date, hour and minute,
// call, mode and band), the remaining old ones last. Deleted records do not carry over.
MergePlan PlanContestMerge(const std::vector<QsoRecord>& old, const std::vector<QsoRecord>& imported);

struct OwnImportResult {
    bool ok = false;
    long imported = 0;  // imported records written
    std::string message;
};

// The menu command's work after the file was chosen: every refusal and question in a box; the
// result box is left to the caller (its text is the message). The worked list follows every
// record moved (taken out and put back under its new place).
OwnImportResult ImportOwnContestFile(LogFiles& logs, FileSystem& fs, Messages& messages, const std::string& sourcePath);

}  // namespace orvane
