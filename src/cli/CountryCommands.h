// The country commands of orvane-cli: "country from-cty" (the third-party country data as a
// country file of this program) and "resolve" (calls to their entities).
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int CountryFromCty(const std::vector<std::string>& args);
int Resolve(const std::vector<std::string>& args);

}  // namespace orvane::cli
