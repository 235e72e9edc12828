// The file name of an export as the save dialog proposes it and as it is taken: "LOG_xxxx."
// and the format's extension in the working directory; a chosen name without an extension
// gets "." and the format's extension.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::string_view kExportDialogTitle = "Choose file name for export";

std::string ProposedExportFile(const std::string& dir, std::string_view extension);
std::string ExportFileWithExtension(const std::string& chosen, std::string_view extension);

}  // namespace orvane
