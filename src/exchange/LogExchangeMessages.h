// The texts of carrying yearly logs between the computers of a station.
#pragma once

#include <string>
#include <string_view>

namespace orvane::exchangemsg {

// Copying every log into another folder.
inline constexpr std::string_view kCopyTitle = "Copy log file :";
// CopyAllLogs shows this when the destination resolves to the data folder itself.
inline constexpr std::string_view kExportIntoDataDirectory = "Export into the actual data directory not possible.";
// CopyAllLogs asks this with Yes and Abort: Yes skips the file, Abort ends the copy.
inline constexpr std::string_view kNewerDestination = "Newer destination file exists ! Export rejected !\r\nSkip file ?";
// CopyAllLogs asks this with Yes, No, Abort, No to All and Yes to All. The last two then answer
// for every later file.
inline constexpr std::string_view kOlderDestination = "Older or same destination file exists ! Overwrite ?";
inline constexpr std::string_view kCopyFailed = "File copy failed. Export aborted.";
// Copied(3, 5) gives "3 (of 5) log files copied.".
inline std::string Copied(int copied, int files) {
    return std::to_string(copied) + " (of " + std::to_string(files) + ") log files copied.";
}

// New QSOs of another station's log.
inline constexpr std::string_view kImportFromDataDirectory =
    "Import of current loaded data files impossible.\r\nChoose import directory different from data directory.\r\n"
    "Import aborted.";
// The texts split their lines with CR LF, the break the message boxes show.
inline constexpr std::string_view kMustMerge = "Import data must be merged into log file.\r\nContinue ?";
inline constexpr std::string_view kBackupRenameFailed = "Renaming of backup file failed.\r\nBackup disabled.";
inline constexpr std::string_view kNetworkShares = "The network shares this file. Stop the network before merging.";
inline constexpr std::string_view kNoLogFile = "Only yearly log files (LOG_yyyy.ORV) can be imported.";
// The name is inserted as given, before the line break and "Import aborted.".
inline std::string RenameFailed(const std::string& name) {
    return "Renaming of file " + name + " failed.\r\nImport aborted.";
}
// LinesImported(12) gives "12 lines imported.".
inline std::string LinesImported(long count) { return std::to_string(count) + " lines imported."; }
// The operator text is inserted unchanged, with no trimming or upper-casing.
inline std::string WriteOperator(const std::string& op) {
    return "Write operator " + op + " into all imported QSOs ?";
}

// Changed QSOs of another station's logs.
inline constexpr std::string_view kCloseContestWindows = "Close all contest work windows.";
inline constexpr std::string_view kUpdateFromDataDirectory = "Import from actual data directory not possible.";
inline constexpr std::string_view kProcessingTitle = "Processing log file :";
inline constexpr std::string_view kAlsoNewQsos =
    "Import files contained also new QSOs.\r\nOnly existing QSOs were updated !";
// The old call comes first, then the new one: ChangeCall("A1", "B2") asks "Change call sign A1
// into B2 ?".
inline std::string ChangeCall(const std::string& oldCall, const std::string& newCall) {
    return "Change call sign " + oldCall + " into " + newCall + " ?";
}

}  // namespace orvane::exchangemsg
