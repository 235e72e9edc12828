/*
 * Builds and checks export file names. The year of a proposed name comes from the period's end, a
 * chosen name gets the format's extension only when it has none, and a name is checked against the
 * program's own data files by its upper-cased base name alone.
 */
#include "base/ExportFileName.h"

#include "base/PeriodSelection.h"
#include "platform/Paths.h"

namespace orvane {

std::string ProposedExportFile(const std::string& dir, std::string_view extension, int year) {
    return JoinPath(dir, "LOG_" + std::to_string(year) + "." + std::string(extension));
}

int ExportFileYear(DateTimeValue periodEnd, int currentYear) {
    // An unset end, and any year after the current one or before 1920, falls back to the current
    // year; a period ending in 2025 with current year 2026 gives "LOG_2025".
    if (periodEnd < kUnsetDateLimit) return currentYear;
    const int year = DecodeDate(periodEnd).year;
    return year > currentYear || year < 1920 ? currentYear : year;
}

std::string ExportFileWithExtension(const std::string& chosen, std::string_view extension) {
    if (chosen.empty()) return chosen;
    // Only '/' separates folders here, so a dot in a folder name is not taken for an extension.
    const std::size_t slash = chosen.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = chosen.rfind('.');
    // A dot that starts the name (".notes") is a hidden file's name, not an extension.
    if (dot != std::string::npos && dot > nameStart) {
        if (dot + 1 < chosen.size()) return chosen;
        return chosen + std::string(extension);  // "NAME." takes the extension only
    }
    return chosen + "." + std::string(extension);
}

namespace {
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool IsProgramDataFile(const std::string& path) {
    // Comparing upper-cased names makes "country.txt" and "log.orv" count as program data too.
    const std::string name = UpperName(BaseName(path));
    for (std::string_view file : {"COUNTRY.TXT", "CNTY_OWN.TXT", "CNTY_OLD.TXT"})
        if (name == file) return true;
    const std::size_t dot = name.rfind('.');
    // A name without any dot can only match the fixed names above.
    if (dot == std::string::npos) return false;
    const std::string_view ext = std::string_view(name).substr(dot + 1);
    return ext == "ORV" || ext == "OR~" || ext == "ST2" || ext == "STN";
}

std::string ProgramDataFileText(const std::string& path) {
    return BaseName(path) + " is a log, contest or settings file of the program. Choose another name.";
}

}  // namespace orvane
