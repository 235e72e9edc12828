// orvane-cli net run: a station of the network without windows, for a computer that only
// shares the log, and for trying the network out (it can log QSOs of its own at random).
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int NetRun(const std::vector<std::string>& args);

}  // namespace orvane::cli
