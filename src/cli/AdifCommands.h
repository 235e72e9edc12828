// "adif export", "adif import" and "export" (the log as text or CSV) of orvane-cli.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int AdifExportCommand(const std::vector<std::string>& args);
int AdifImportCommand(const std::vector<std::string>& args);
int TextExportCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
