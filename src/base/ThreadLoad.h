// The lines of the "Thread Activity" table: each running worker with its processor time and
// how much of one core it used since the table was last refreshed.
#pragma once

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ThreadActivity.h"

namespace orvane {

struct ThreadLoadLine {
    std::string name;
    long tid = 0;
    std::string cpu;         // processor time so far, seconds with milliseconds: "12.345"
    int percent = 0;         // of one core since the last refresh (since the start at first sight)
    std::string runningFor;  // "h:mm:ss"
};

class ThreadLoadTable {
public:
    std::vector<ThreadLoadLine> update(const std::vector<ThreadActivityRow>& rows,
                                       std::chrono::steady_clock::time_point now);

private:
    std::unordered_map<long, std::chrono::nanoseconds> lastCpu_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace orvane
