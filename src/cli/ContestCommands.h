// The "contest" commands of orvane-cli.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int ContestList(const std::vector<std::string>& args);
int ContestNew(const std::vector<std::string>& args);

}  // namespace orvane::cli
