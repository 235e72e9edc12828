// "log check" and "log sort" of orvane-cli.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int LogCheckCommand(const std::vector<std::string>& args);
int LogSortCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
