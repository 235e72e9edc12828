// The "log" commands of orvane-cli.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int LogList(const std::vector<std::string>& args);
int LogDump(const std::vector<std::string>& args);
int LogAdd(const std::vector<std::string>& args);

}  // namespace orvane::cli
