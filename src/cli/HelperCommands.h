// The helper commands of orvane-cli: "qrb" (distance and bearing between two locators) and
// "band" (the band of a typed frequency).
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int Qrb(const std::vector<std::string>& args);
int Band(const std::vector<std::string>& args);

}  // namespace orvane::cli
