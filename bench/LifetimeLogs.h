// The lifetime log of the benchmarks: 1,000,000 QSOs in twenty yearly files, generated once
// into a temporary folder from the real calls of MASTER.SCP (Debian's hamradio-files) with a
// realistic band and mode mix, and a station working on that folder.
#pragma once

#include <string>
#include <vector>

#include "app/ScreenlessStation.h"

namespace orvane::bench {

inline constexpr int kYears = 20;
inline constexpr int kQsosPerYear = 50'000;
inline constexpr int kFirstYear = 2007;

struct Logs {
    std::string dir;
    std::vector<std::string> calls;
};

const Logs& LifetimeLogs();

// A station on the lifetime log's folder, its files scanned.
struct BenchStation : ScreenlessStation {
    BenchStation() {
        station.setWorkingDirectory(LifetimeLogs().dir);
        station.logs().ScanLogFiles();
    }
};

}  // namespace orvane::bench
