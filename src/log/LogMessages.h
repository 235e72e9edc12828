// The texts the log store shows; kept exactly, other stations' users know them.
#pragma once

#include <string>
#include <string_view>

namespace orvane::logmsg {

inline constexpr std::string_view kCreateFailed =
    "Creation of log file failed !\r\nExit program, check drive and try again.";
inline constexpr std::string_view kOpenFailed =
    "Open of log file failed !\r\nExit program, check files and try again.";
inline constexpr std::string_view kDiskFull = "Disk of log file full !\r\nExit program and make room.";
inline constexpr std::string_view kCloseFailed =
    "Close of log file failed !\r\nExit program, check files and try again.";
inline constexpr std::string_view kReadFailed = "Read of log file failed, QSO skipped !\r\nCheck files !";
inline constexpr std::string_view kBackupCopyFailed = "Backup of log file failed !\r\nBackup disabled.";
inline constexpr std::string_view kSizeError =
    "Size error in log-File !\r\nExit program, check files and try again.";
inline constexpr std::string_view kWriteError =
    "Write error in log file !\r\nExit program, check files and try again.";
inline constexpr std::string_view kBackupWriteError = "Write error in backup file ! Backup disabled.";
inline constexpr std::string_view kBackupDiskFull = "Disk of backup file full ! Backup disabled.";

inline std::string NewLogFile(const std::string& path) { return "New log file " + path + " created."; }
inline std::string BackupDifferent(const std::string& name) {
    return "Backup file different to actual file " + name + ".\r\nBackup disabled.";
}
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
inline std::string DuplicateName(const std::string& name) {
    return "File " + name + ": Same name in other case. File ignored.";
}

}  // namespace orvane::logmsg
