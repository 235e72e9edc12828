// orvane-cli cluster: a telnet connection to a cluster node, logged in as the program logs in,
// printing every spot as the intake took it.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int ClusterCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
