// The texts of the log file check and repair.
#pragma once

#include <string>
#include <string_view>

namespace orvane::checkmsg {

// Captions and fixed texts of the check and repair windows.
inline constexpr std::string_view kCheckCaption = "Log File Check";
inline constexpr std::string_view kRepairCaption = "Log File Repair";
inline constexpr std::string_view kRepairButton = "Repair";
// Lines starting with two spaces are detail lines shown under a file's heading in the report.
inline constexpr std::string_view kOpenPrimaryFailed = "  Open of primary file failed.";
inline constexpr std::string_view kBackupMissing = "  Backup file missing.";
inline constexpr std::string_view kOpenBackupFailed = "  Open of backup file failed.";
inline constexpr std::string_view kAllOk = "All files ok.";
// Shown when the repair cannot copy a file.
inline constexpr std::string_view kCopyFailed = "Copy failed. Exit Orvane and check filesystem.";
// Ends with a line break so SystemFailure can put the restore or copy advice on the next line.
inline constexpr std::string_view kFinish = "Finish Orvane, save log files, check/repair file system.\r\n";
inline constexpr std::string_view kRestoreBackup = "Possibly restore backup file.";
inline constexpr std::string_view kCopyPrimary = "Possibly copy primary to backup file.";
inline constexpr std::string_view kRepairWindowCaption = "Choose Repaired Data";
inline constexpr std::string_view kNetworkShares =
    "The network shares this file. Stop the network before the repair.";

// DifferentNumber(10, 8) gives "  Different QSO number: Primary 10 - Backup 8".
inline std::string DifferentNumber(unsigned long long p, unsigned long long b) {
    return "  Different QSO number: Primary " + std::to_string(p) + " - Backup " + std::to_string(b);
}
// Counter("  Primary file: ", 3, " possibly distorted QSOs.") gives "  Primary file: 3 possibly
// distorted QSOs."
inline std::string Counter(std::string_view what, long n, std::string_view tail) {
    return std::string(what) + std::to_string(n) + std::string(tail);
}
// The summary line with a count, as CheckLogs builds it when errors were found.
inline std::string ErrorsDetected(long n) { return std::to_string(n) + " errors detected above."; }
// "Open of primary file NAME failed by operating system.\r\n..." and its kin.
inline std::string SystemFailure(std::string_view what, const std::string& name, bool primary) {
    // The advice follows the side that failed: a failing primary suggests restoring the backup,
    // and a failing backup suggests copying the primary.
    return std::string(what) + (primary ? " of primary file " : " of backup file ") + name +
           " failed by operating system.\r\n" + std::string(kFinish) +
           std::string(primary ? kRestoreBackup : kCopyPrimary);
}
// Asks the user to confirm the backup path after backup was turned back on.
inline std::string BackupReenabled(const std::string& dir) {
    return "Backup re-enabled.\r\nBackup path " + dir + " valid ?";
}
// Asks whether to copy the primary log to make a new backup file.
inline std::string BackupMissingAsk(const std::string& name) {
    return "Backup file " + name + " missing.\r\nCopy primary log file to generate a new backup file ?";
}
// Unlike DifferentNumber, this form starts with the file name and has no indent, so it stands
// alone in a dialog.
inline std::string DifferentNumberAsk(const std::string& name, unsigned long long p, unsigned long long b) {
    return name + ": Different QSO number: Primary " + std::to_string(p) + " - Backup " + std::to_string(b) +
           "\r\nFinish Orvane, save both files, check file dates/times\r\nCopy the valid file to the outdated file.";
}

}  // namespace orvane::checkmsg
