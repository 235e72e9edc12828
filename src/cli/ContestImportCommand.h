// orvane-cli contest import: a contest entry of another program into a new contest file.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int ContestImportCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
