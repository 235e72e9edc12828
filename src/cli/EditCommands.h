// "log modify" of orvane-cli: group modification of one field over a period.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int LogModifyCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
