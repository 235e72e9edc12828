/*
 * Turns one snapshot of worker threads into the lines of the table: processor time as seconds
 * text, running time as h:mm:ss, and the share of one core. update keeps each thread's processor
 * time and the time of the call between calls. So a thread already seen at the previous refresh is
 * measured over the interval since then, and a new thread is measured over its whole life.
 */
#include "base/ThreadLoad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane {

namespace {

// Whole milliseconds split into seconds and a three-digit remainder: 12345 ms gives "12.345".
std::string Seconds(std::chrono::nanoseconds cpu) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(cpu).count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    return text;
}

// Hours do not wrap at a day: 3725 s gives "1:02:05". A negative duration shows as "0:00:00".
std::string Clock(std::chrono::steady_clock::duration running) {
    const long long s = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(running).count());
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// Zero when either duration is not positive. The share is capped at one core: 1.5 s used in 1 s
// gives 100, and 0.25 s in 1 s gives 25.
int Percent(std::chrono::nanoseconds used, std::chrono::steady_clock::duration wall) {
    if (wall <= std::chrono::steady_clock::duration::zero() || used <= std::chrono::nanoseconds::zero()) return 0;
    const double share = std::chrono::duration<double>(used) / std::chrono::duration<double>(wall);
    return static_cast<int>(std::lround(std::min(share, 1.0) * 100));
}

}  // namespace

std::vector<ThreadLoadLine> ThreadLoadTable::update(const std::vector<ThreadActivityRow>& rows,
                                                    std::chrono::steady_clock::time_point now) {
    std::vector<ThreadLoadLine> lines;
    std::unordered_map<long, std::chrono::nanoseconds> seen;
    lines.reserve(rows.size());
    for (const ThreadActivityRow& row : rows) {
        ThreadLoadLine line{row.name, row.tid, Seconds(row.cpu), 0, Clock(now - row.started)};
        auto before = lastCpu_.find(row.tid);
        // The stored time is used only when the previous refresh was not before the thread's
        // start. A thread started later is measured from its start, even under a stored id.
        if (before != lastCpu_.end() && last_ >= row.started) line.percent = Percent(row.cpu - before->second, now - last_);
        else line.percent = Percent(row.cpu, now - row.started);
        seen.emplace(row.tid, row.cpu);
        lines.push_back(std::move(line));
    }
    lastCpu_ = std::move(seen);  // ended threads drop out; a reused id starts afresh by its start time
    last_ = now;
    return lines;
}

}  // namespace orvane
