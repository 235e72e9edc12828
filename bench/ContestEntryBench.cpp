// The contest window at 20,000 QSOs: a keystroke in the call field (duplicate check, known
// exchange, resolution, exchange check phases 1 and 2; target under 1 ms) and logging a QSO
// (checks, durable write, intake, statistics; target under 20 ms, most of it the fsync), each
// beside the floor it cannot beat, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "ContestFile.h"
#include "LifetimeLogs.h"
#include "app/ScreenlessStation.h"
#include "app/Station.h"
#include "contest/ContestEntryController.h"
#include "contest/ContestFiles.h"
#include "contest/ContestModule.h"
#include "country/CountryFileParser.h"
#include "log/LogFiles.h"

namespace {

using namespace orvane;

// Parses the country file once per process. If parsing fails, empty tables are returned and the
// benchmarks run against them.
const CountryTables& Tables() {
    static const CountryTables tables = [] {
        std::ifstream in(ORVANE_DATA_DIR "/COUNTRY.TXT", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        StreamMessages m(stderr);
        StartupLines s;
        NullProgress p;
        auto t = ParseCountryText(text, "COUNTRY.TXT", {m, s, p});
        return t ? std::move(*t) : CountryTables();
    }();
    return tables;
}

// The 20,000-QSO contest file of the contest benchmarks, copied to a folder of its own.
std::string ContestCopy(const char* name) {
    const std::string source = bench::ContestDir() + "WWDX26C_.ORV";
    const std::string dir = (std::filesystem::temp_directory_path() / name).string() + "/";
    // Clearing the folder first gives each run a fresh 20,000-QSO copy. Without it, QSOs appended
    // by the logging benchmark would pile up.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // If the source file is missing, the folder stays empty and the count check in each benchmark
    // skips it.
    if (std::filesystem::exists(source)) std::filesystem::copy_file(source, dir + "WWDX26C_.ORV");
    return dir;
}

// The members are declared in this order, so the controller is destroyed before the station whose
// open contest it refers to. The controller exists only when Open succeeded.
struct Window {
    explicit Window(const std::string& dir) {
        s.station.setWorkingDirectory(dir);
        (void)ScanContestFiles(s.station.fs(), s.station.logs(), s.station.messages());
        const ContestDescriptor& d = ContestByName("CQ World Wide DX");
        open = s.station.contest().Open({&d, kContestModeCw, kAllContestBands, 0, true, "WWDX26C_"});
        if (open)
            c = std::make_unique<ContestEntryController>(
                ContestEntryServices{s.station.messages(), s.station.clock(), s.station.logs(), Tables(), "DL1AAA", ""},
                *open);
    }
    ScreenlessStation s;
    OpenContest* open = nullptr;
    std::unique_ptr<ContestEntryController> c;
};

void BM_ContestKeystroke(benchmark::State& state) {
    Window w(ContestCopy("orvane-bench-contest-keys"));
    // A null controller or a short load skips the benchmark; the check on c comes first, so open
    // is never dereferenced when it is null.
    if (!w.c || w.open->session.count() < 20'000) {
        state.SkipWithError("the 20,000-QSO contest did not open");
        return;
    }
    const std::vector<std::string>& calls = bench::LifetimeLogs().calls;
    // The floor: the duplicate check alone, which every keystroke runs.
    double floor = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        // Averages 1,000 lookups with a stride of 17 and keeps the best of three rounds as the
        // per-lookup floor.
        for (std::size_t i = 0; i < 1000; ++i) benchmark::DoNotOptimize(w.open->session.isDuplicate(calls[i * 17 % calls.size()], 4, 0));
        floor = std::min(floor, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 1000);
    }
    std::size_t i = 0;
    double total = 0;
    for (auto _ : state) {
        const std::string& call = calls[(i++ * 13) % calls.size()];
        const auto start = std::chrono::steady_clock::now();
        // Only filling the call field is timed. Clearing it afterwards puts the window back to an
        // empty call before the next iteration.
        w.c->setCall(call);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        w.c->setCall("");
    }
    const double each = total / static_cast<double>(state.iterations());
    state.counters["keystroke_us"] = each * 1e6;
    // For example, 250 µs per keystroke gives keystroke_us 250 and of_1ms_target 0.25.
    state.counters["to_dupe_check"] = each / floor;
    state.counters["of_1ms_target"] = each / 1e-3;
}
BENCHMARK(BM_ContestKeystroke)->Unit(benchmark::kMicrosecond);

void BM_ContestLogQso(benchmark::State& state) {
    const std::string dir = ContestCopy("orvane-bench-contest-log");
    Window w(dir);
    if (!w.c || w.open->session.count() < 20'000) {
        state.SkipWithError("the 20,000-QSO contest did not open");
        return;
    }
    // The floor: one record written and synced to a file of the same folder.
    double floor = 1e9;
    {
        // Each round opens the file, appends one record-sized block, syncs and closes it, so
        // floor.bin grows by five records. The best round is kept.
        std::vector<char> record(kQsoRecordSize, 'x');
        const std::string path = dir + "floor.bin";
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            benchmark::DoNotOptimize(::write(fd, record.data(), record.size()));
            ::fsync(fd);
            ::close(fd);
            floor = std::min(floor, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    const std::vector<std::string>& calls = bench::LifetimeLogs().calls;
    std::size_t i = 0;
    double total = 0;
    for (auto _ : state) {
        // The stride of 29 differs from those of the other benchmarks, and the received exchange
        // is filled before each Log.
        w.c->setCall(calls[(i++ * 29) % calls.size()]);
        w.c->setRcvd("14");
        ContestField focus;
        const auto start = std::chrono::steady_clock::now();
        LogOutcome out = w.c->Log(focus);
        // A Blocked outcome is retried once inside the timed span, so a QSO that needs a second
        // Log call is measured whole.
        if (out == LogOutcome::Blocked) out = w.c->Log(focus);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Any outcome other than Logged after the retry marks the run as failed.
        if (out != LogOutcome::Logged) state.SkipWithError("QSO not logged");
    }
    const double each = total / static_cast<double>(state.iterations());
    state.counters["log_ms"] = each * 1e3;
    state.counters["to_one_fsync"] = each / floor;
    state.counters["of_20ms_target"] = each / 20e-3;
}
// The count is fixed at 200 because each iteration appends one synced QSO to the copy.
BENCHMARK(BM_ContestLogQso)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
