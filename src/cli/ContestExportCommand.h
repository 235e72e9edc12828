// orvane-cli contest export: the entry files of a contest file for its sponsor.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int ContestExportCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
