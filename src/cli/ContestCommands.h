// The "contest" commands of orvane-cli.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int ContestList(const std::vector<std::string>& args);
int ContestNew(const std::vector<std::string>& args);
// "CW", "SSB" (or "FONE", "PHONE"), "RTTY" (or "DIGI"), "MIXED" as a contest mode; -1 for others.
int ContestModeOfText(const std::string& text);

}  // namespace orvane::cli
