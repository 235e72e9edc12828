// Texts of the settings file, the operators, the settings imports and the backup directory.
#pragma once

#include <string>
#include <string_view>

namespace orvane::setmsg {

// The three settings-file texts name the fixed file Orvane.ST2, the same name as kSettingsFileName
// in SettingsFile.h.
inline constexpr std::string_view kReadError = "Read error at file Orvane.ST2 - Settings not loaded.";
inline constexpr std::string_view kSizeError = "Size error of file Orvane.ST2 - Settings not loaded.";
inline constexpr std::string_view kWriteError = "Write error at file Orvane.ST2 - Settings not saved.";
// The name is joined with ".ST2", so it is passed without an extension: "JOE" gives "Read error at
// file JOE.ST2 - ...".
inline std::string OperatorReadError(const std::string& name) {
    return "Read error at file " + name + ".ST2 - Operator settings not reloaded.";
}
inline std::string OperatorWriteError(const std::string& name) {
    return "Write error at file " + name + ".ST2 - Operator settings not saved.";
}
inline std::string CreateOperator(const std::string& name) { return "Create new operator " + name + " ?"; }
// The name is shown in quotes exactly as passed, and the rules in the text are the same ones
// ValidOperatorName states.
inline std::string BadOperatorName(const std::string& name) {
    return "Invalid operator name \"" + name + "\": 1 to 8 characters A-Z, 0-9, - and _ (not ORVANE).";
}
inline constexpr std::string_view kSettingsKeptAside = "The rejected settings file was kept as ORVANE.BAD.";
inline constexpr std::string_view kChiefOnly =
    "This function is only possible for \"Chief Op\" (see Settings - Operator).";
inline constexpr std::string_view kImportStationTitle = "Import settings from other Orvane work directory";
inline constexpr std::string_view kImportQslTitle = "Import QSL settings from other Orvane work directory or operator";
inline constexpr std::string_view kImportAbsurd = "Import of settings from actual log is absurd.";
inline std::string ImportFailed(const std::string& path) { return "Import of settings from file " + path + " failed."; }
// Multi-line texts break their lines with "\r\n" pairs.
inline std::string ImportStationQuestion(const std::string& call) {
    return "***  Attention  ***\r\nDo you really want to overwrite all actual settings\r\nexcept call/name/location/backup\r\n"
           "with the settings of \"" + call + "\" ?";
}
// The call and the label are joined with nothing between them, so any separator comes from the
// label: "DL1ABC" and " (JOE)" give "DL1ABC (JOE)".
inline std::string ImportQslQuestion(const std::string& call, const std::string& label) {
    return "***  Attention  ***\r\nDo you really want to overwrite the whole QSL Layout\r\nwith the settings of \"" + call +
           label + "\" ?";
}
inline constexpr std::string_view kImported = "Setting imported. Program will terminate now.\r\nRestart Orvane manually.";
// The path is shown exactly as passed, and the text takes two lines.
inline std::string UpdateFailed(const std::string& path) { return "Write error at file " + path + "\r\n!!! Orvane Update failed !!!"; }
inline constexpr std::string_view kSelectBackupTitle = "Select backup directory";
inline constexpr std::string_view kBackupIsWorking =
    "Backup directory must be different from working directory. Try again.";
// The kb value is printed as a whole number of kilobytes: 512 gives "Only 512 KB disk space on
// backup file drive."
inline std::string BackupLowSpace(unsigned long long kb) {
    return "Only " + std::to_string(kb) + " KB disk space on backup file drive.";
}

}  // namespace orvane::setmsg
