// "orvane-cli settings show DIR" and "settings set DIR NAME=VALUE...": the own station and the
// main station settings of a working directory, changed through the program's load and save.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int SettingsShow(const std::vector<std::string>& args);
int SettingsSet(const std::vector<std::string>& args);

}  // namespace orvane::cli
