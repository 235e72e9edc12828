// orvane-cli log copy-all, import-new and import-updated: the yearly logs carried between the
// computers of a station, for scripts. Every question takes its first answer.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int LogCopyAllCommand(const std::vector<std::string>& args);
int LogImportNewCommand(const std::vector<std::string>& args);
int LogImportUpdatedCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
