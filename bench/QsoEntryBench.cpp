// Typing a call into the QSO Work window on the lifetime log (1,000,000 QSOs, LifetimeLogs.h):
// every keystroke runs the controller's call change with its lookups (worked status and the
// earlier QSOs read from the files in the page cache, the reference lists, the name list, the
// country of the delivered country file). Per keystroke, beside a floor of the same run: one
// record read through a reader of the same files. Target: keystroke_us under 2000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "LifetimeLogs.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryData.h"
#include "app/StationServices.h"
#include "app/CountryStartup.h"
#include "app/TFileLoad.h"
#include "qso/QsoEntryController.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedStatus.h"

namespace {

using namespace orvane;
using namespace orvane::bench;

// The station as after its start: country file, statistics, index filled by the loader.
struct Started {
    BenchStation bench;
    std::vector<std::string> probes;
    Started() {
        Station& st = bench.station;
        st.programDirectory = ORVANE_DATA_DIR "/";
        if (!LoadCountryFile(st)) std::fprintf(stderr, "country file not loaded\n");
        st.statistics().reset(st.countryData ? st.countryData->tables() : nullptr);
        std::uint64_t kb = 0;
        (void)st.worked().AllocWorked(std::size_t{kYears} * kQsosPerYear, false, kb);
        TFileLoad loader({RealFileSystem(), st.logs(), st.worked(), &st.statistics(), st.lists(), {}},
                         {"", "", false, false});
        loader.run(LogFileJobs(RealFileSystem(), st.logs()));
        std::mt19937 rng(11);
        const auto& calls = LifetimeLogs().calls;
        for (int i = 0; i < 1024; ++i) probes.push_back(calls[rng() % calls.size()]);
    }
};

void BM_QsoWindowKeystroke(benchmark::State& state) {
    static Started started;
    Station& st = started.bench.station;
    QsoEntryController window(QsoEntryServicesOf(st));
    window.OpenQsoWindow();
    LogFilesWorkedReader reader(RealFileSystem(), st.logs());
    std::size_t i = 0;
    double typing = 0, floor = 0;
    long keystrokes = 0, reads = 0;
    for (auto _ : state) {
        const std::string& call = started.probes[i++ % started.probes.size()];
        auto t0 = std::chrono::steady_clock::now();
        for (std::size_t n = 1; n <= call.size(); ++n) window.setCall(call.substr(0, n));
        auto t1 = std::chrono::steady_clock::now();
        {
            QsoRecord one;
            benchmark::DoNotOptimize(reader.readWorked(1, static_cast<int>(i % kQsosPerYear), one));
        }
        auto t2 = std::chrono::steady_clock::now();
        typing += std::chrono::duration<double>(t1 - t0).count();
        floor += std::chrono::duration<double>(t2 - t1).count();
        keystrokes += static_cast<long>(call.size());
        ++reads;
        state.PauseTiming();
        window.setCall("");  // Esc for the next call
        state.ResumeTiming();
    }
    const double perKey = typing / static_cast<double>(keystrokes);
    const double oneRead = floor / static_cast<double>(reads);
    state.counters["keystroke_us"] = perKey * 1e6;  // target: < 2000
    state.counters["one_read_us"] = oneRead * 1e6;  // the floor
    state.counters["keystroke_to_one_read"] = perKey / oneRead;
}

BENCHMARK(BM_QsoWindowKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
