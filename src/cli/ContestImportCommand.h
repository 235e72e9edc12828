// orvane-cli contest import: a contest log of another logger (Cabrillo, ADIF or EDI, told by
// its content) into new contest files of a folder.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int ContestImportCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
