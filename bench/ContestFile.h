// The contest file of the contest benchmarks: 20,000 CQ WW CW QSOs of real calls, made once in
// a temporary folder ("WWDX26C_.ORV").
#pragma once

#include <string>

namespace orvane::bench {

inline constexpr int kContestQsos = 20'000;

// The folder holding the file, made on first use.
const std::string& ContestDir();

}  // namespace orvane::bench
