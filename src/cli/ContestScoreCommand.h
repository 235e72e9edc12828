// orvane-cli contest score: the score of a Cabrillo entry as the contest window computes it.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

int ContestScoreCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
