// The texts the log store shows; kept exactly, other stations' users know them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::logmsg {

// Each fixed text has one "\r\n" that splits it into two lines. The first line names the failed
// step on the log file. The second line says what to do: exit and check, make room, or note that a
// QSO was skipped.
inline constexpr std::string_view kCreateFailed =
    "Creation of log file failed !\r\nExit program, check drive and try again.";
inline constexpr std::string_view kOpenFailed =
    "Open of log file failed !\r\nExit program, check files and try again.";
// Unlike the other exit texts, this one asks only to make room, not to check the files.
inline constexpr std::string_view kDiskFull = "Disk of log file full !\r\nExit program and make room.";
inline constexpr std::string_view kCloseFailed =
    "Close of log file failed !\r\nExit program, check files and try again.";
// This is the only log-file text here that does not tell the user to exit: the read failure costs
// one QSO, and work goes on.
inline constexpr std::string_view kReadFailed = "Read of log file failed, QSO skipped !\r\nCheck files !";
// The backup texts end by saying backup is disabled and do not ask to exit, since the log file
// itself is unharmed by them.
inline constexpr std::string_view kBackupCopyFailed = "Backup of log file failed !\r\nBackup disabled.";
inline constexpr std::string_view kSizeError =
    "Size error in log-File !\r\nExit program, check files and try again.";
inline constexpr std::string_view kWriteError =
    "Write error in log file !\r\nExit program, check files and try again.";
inline constexpr std::string_view kBackupWriteError = "Write error in backup file ! Backup disabled.";
inline constexpr std::string_view kBackupDiskFull = "Disk of backup file full ! Backup disabled.";

// The builders join their arguments as given, with no quoting or separator added.
inline std::string NewLogFile(const std::string& path) { return "New log file " + path + " created."; }
inline std::string BackupDifferent(const std::string& name) {
    return "Backup file different to actual file " + name + ".\r\nBackup disabled.";
}
// The dir is joined straight onto the name, so it must already end in a separator: "BAK/" and
// "A.ORV" give "New backup file BAK/A.ORV created belatedly."
inline std::string BackupBelated(const std::string& dir, const std::string& name) {
    return "New backup file " + dir + name + " created belatedly.";
}
inline std::string BulkOpenFailed(const std::string& path) {
    return "Open of file " + path + " failed !\r\nData not loaded.";
}
inline std::string BulkReadFailed(const std::string& path) {
    return "Read of file " + path + " failed !\r\nData not loaded.";
}
inline std::string WrongYear(const std::string& name) { return "File " + name + ": Wrong year. File ignored."; }
inline std::string WrongSize(const std::string& name) { return "File " + name + ": Wrong size. File ignored."; }
// The byte count is written in decimal by std::to_string: 37 gives "(37 bytes)".
inline std::string TornTailSaved(const std::string& file, std::uint64_t bytes, const std::string& saved) {
    return "File " + file + ": Incomplete last QSO (" + std::to_string(bytes) + " bytes) saved as " + saved +
           " and cut off.";
}
inline std::string TornTailNotSaved(const std::string& file) {
    return "File " + file + ": Incomplete last QSO could not be saved and cut off. Check drive !";
}
inline std::string BackupCaughtUp(const std::string& path, std::uint64_t qsos) {
    return "Backup file " + path + " caught up with " + std::to_string(qsos) + " QSOs of the actual file.";
}
inline std::string BackupCatchUpFailed(const std::string& path) {
    return "Backup file " + path + " could not be caught up with the actual file.\r\nBackup disabled.";
}
inline std::string SortFinished(const std::string& path) {
    return "Sorting of backup file " + path + " finished belatedly.";
}
inline std::string DuplicateName(const std::string& name) {
    return "File " + name + ": Same name in other case. File ignored.";
}

}  // namespace orvane::logmsg
