// The file name of an export as the save dialog proposes it and as it is taken: "LOG_" and
// the year of the exported period, "." and the format's extension in the working directory
// ("LOG_2026.ADI"); a chosen name without an extension gets "." and the format's extension.
#pragma once

#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace orvane {

inline constexpr std::string_view kExportDialogTitle = "Choose file name for export";

std::string ProposedExportFile(const std::string& dir, std::string_view extension, int year);
// The year a proposed name carries: the last year of the chosen period (its end), or the
// current year when the period is not set or reaches beyond it.
int ExportFileYear(DateTimeValue periodEnd, int currentYear);
std::string ExportFileWithExtension(const std::string& chosen, std::string_view extension);

// An export or print file never replaces the program's own data: the logs and contest files
// (".ORV"), their sort and temporary copies (".OR~"), the settings (".ST2", ".STN") and the
// country files, in any folder (the backup folder holds the same names) and in any case.
bool IsProgramDataFile(const std::string& path);
// "LOG_2026.ORV is a log, contest or settings file of the program. Choose another name."
std::string ProgramDataFileText(const std::string& path);

}  // namespace orvane
