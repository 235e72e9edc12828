// A contest of 20,000 QSOs: opening it (its file read into the session with the duplicate table)
// against a plain read of the same file in the same run (target: at most 3 times the floor), and
// the duplicate check of a typed call (target: under 10 microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "ContestFile.h"
#include "LifetimeLogs.h"
#include "app/ScreenlessStation.h"
#include "app/Station.h"
#include "contest/ContestFiles.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "log/QsoRecordOps.h"

namespace orvane::bench {

// Builds the folder and file only on the first call, through the static initializer. A file left
// by an earlier run is reused when its size is exactly kContestQsos records; a file of any other
// size is rewritten from scratch.
const std::string& ContestDir() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "orvane-bench-contest").string() + "/";
        std::filesystem::create_directories(d);
        // The stem "WWDX26C_" is the same one the Wwdx selection and the entry benchmarks' Window
        // open, so they all reach this file.
        const std::string file = d + "WWDX26C_.ORV";
        if (std::filesystem::exists(file) &&
            std::filesystem::file_size(file) == std::uintmax_t{kContestQsos} * kQsoRecordSize)
            return d;
        // Calling LifetimeLogs also writes the lifetime log files on its first use.
        const std::vector<std::string>& calls = bench::LifetimeLogs().calls;
        std::FILE* out = std::fopen(file.c_str(), "wb");
        QsoRecord rec;
        InitQsoRecord(rec, 0);
        rec.ordinary = 0;
        for (int i = 0; i < kContestQsos; ++i) {
            // With a stride of 7 and a list whose size shares no factor with 7, such as the 85,000
            // synthetic calls, all 20,000 calls differ.
            rec.callSign = calls[static_cast<std::size_t>(i * 7) % calls.size()];
            // QSOs 0 to 9,999 fall on day 28 and the rest on day 29.
            rec.date = {static_cast<std::uint8_t>(28 + i / 10000), 11, 2026};
            // The first value cycles from 0 to 59 with each QSO, and the second steps every 60
            // QSOs and wraps at 24. For example, i = 125 gives {5, 2}.
            rec.utc1 = {static_cast<std::uint8_t>(i % 60), static_cast<std::uint8_t>(i / 60 % 24)};
            rec.utc2 = rec.utc1;
            static constexpr std::uint8_t kBands[] = {0, 1, 2, 4, 6, 8};
            // The six band values are used in turn, so each band gets about a sixth of the QSOs.
            rec.band = kBands[i % 6];
            rec.mode = 0;
            rec.sentNr = "14";
            // Received numbers cycle from 1 to 40.
            rec.rcvdNr = std::to_string(i % 40 + 1);
            PadQsoRecord(rec);
            // The checksum is set after padding, so it is computed over the padded fields.
            SetRecordChecksum(rec);
            QsoBytes b = EncodeQsoRecord(rec);
            // Each record takes kQsoRecordSize bytes, so the finished file has the size the reuse
            // check above expects.
            std::fwrite(b.data(), 1, b.size(), out);
        }
        std::fclose(out);
        return d;
    }();
    return dir;
}

}  // namespace orvane::bench

namespace {

using namespace orvane;
using bench::ContestDir;
using bench::kContestQsos;

// Takes the best of three rounds, so a cold first read or a scheduler hiccup does not set the
// floor. The file is read in blocks of 500 records.
double PlainReadSeconds(const std::string& path) {
    double best = 1e9;
    std::vector<char> block(500 * kQsoRecordSize);
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        int fd = ::open(path.c_str(), O_RDONLY);
        std::size_t total = 0;
        // The loop ends on end of file (0) or an error (-1).
        for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) total += static_cast<std::size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

ContestSelection Wwdx() {
    const ContestDescriptor& d = ContestByName("CQ World Wide DX");
    return {&d, kContestModeCw, kAllContestBands, 0, true, "WWDX26C_"};
}

// The scan and the floor run once, before timing starts. Only Open is timed, and Close runs
// between timings. The counter is the mean open time divided by the floor, so an open of 30 ms
// against a 12 ms read gives 2.5, inside the target of 3.
void BM_ContestOpen(benchmark::State& state) {
    ScreenlessStation s;
    s.station.setWorkingDirectory(ContestDir());
    (void)ScanContestFiles(s.station.fs(), s.station.logs(), s.station.messages());
    const double floor = PlainReadSeconds(ContestDir() + "WWDX26C_.ORV");
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        OpenContest* open = s.station.contest().Open(Wwdx());
        benchmark::DoNotOptimize(open);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // An open that fails or loads fewer than all 20,000 records would make the timing
        // meaningless, so the run is marked as failed.
        if (!open || open->session.count() != kContestQsos) state.SkipWithError("contest not opened whole");
        // Closing after each iteration makes the next Open load the whole file again.
        s.station.contest().Close(open);
    }
    state.counters["open_to_plain"] = total / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_ContestOpen)->Unit(benchmark::kMillisecond);

void BM_ContestDuplicateCheck(benchmark::State& state) {
    ScreenlessStation s;
    s.station.setWorkingDirectory(ContestDir());
    (void)ScanContestFiles(s.station.fs(), s.station.logs(), s.station.messages());
    // The contest is opened once, and only the duplicate lookups are timed.
    OpenContest* open = s.station.contest().Open(Wwdx());
    const std::vector<std::string>& calls = bench::LifetimeLogs().calls;
    std::size_t i = 0;
    for (auto _ : state) {
        // A stride of 13 walks across the call list, so successive lookups do not hit neighbouring
        // entries.
        const std::string& call = calls[(i++ * 13) % calls.size()];
        benchmark::DoNotOptimize(open->session.isDuplicate(call, 4, 0));
    }
}
BENCHMARK(BM_ContestDuplicateCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
