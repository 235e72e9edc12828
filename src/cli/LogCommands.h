// The "log" commands of orvane-cli.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int LogList(const std::vector<std::string>& args);
int LogDump(const std::vector<std::string>& args);
int LogAdd(const std::vector<std::string>& args);

// A band by index or name ("20M"), a mode by index or name ("CW"); -1 when unknown.
int BandIndex(const std::string& text);
int ModeIndex(const std::string& text);

}  // namespace orvane::cli
