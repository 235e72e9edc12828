// The "worked" command of orvane-cli: the worked-before answer for a call over every log.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

// worked DIR CALL [--band B --mode M] [--stats]
int WorkedCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
