// "dxcc" and "lotw import" of orvane-cli: the DXCC standings of the logs, and the import of an
// online confirmation report.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

// dxcc DIR [--all]
int DxccCommand(const std::vector<std::string>& args);
// lotw import DIR REPORT.ADI [--yes-to-all] [--dry-run] [--backup DIR]
int LotwImportCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
