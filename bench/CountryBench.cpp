// Call resolution over the 85,000 real calls of the master-call list against the full
// converted country file, beside a floor measured in the same iteration: a hash-set lookup of
// the same calls. Target: at least 1,000,000 resolutions a second on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Messages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "country/CountryFileParser.h"
#include "country/CtyConverter.h"
#include "country/ResolveCall.h"
#include "platform/FileSystem.h"
#include "platform/TextFiles.h"

namespace {

using namespace orvane;

// tables stays empty when any of the three data files could not be read.
struct RealData {
    std::optional<CountryTables> tables;
    std::vector<std::string> calls;
};

// Reads cty.dat, cty.csv and MASTER.SCP once. If any read fails, the data is returned empty and
// both benchmarks skip. Otherwise the first two are converted into country text and parsed, and
// every non-empty line of MASTER.SCP not starting with '#' becomes a call.
const RealData& Data() {
    static RealData data = [] {
        RealData d;
        const std::string dir = "/usr/share/hamradio-files/";
        auto dat = ReadWholeFile(RealFileSystem(), dir + "cty.dat");
        auto csv = ReadWholeFile(RealFileSystem(), dir + "cty.csv");
        auto master = ReadWholeFile(RealFileSystem(), dir + "MASTER.SCP");
        if (!dat.ok() || !csv.ok() || !master.ok()) return d;
        CtyConversion c = ConvertCtyToCountryFile(dat.value, csv.value);
        StreamMessages messages(stderr);
        StartupLines startup;
        NullProgress progress;
        d.tables = ParseCountryText(c.text, "COUNTRY.TXT", {messages, startup, progress});
        std::istringstream in(master.value);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') d.calls.push_back(line);
        return d;
    }();
    return data;
}

void BM_ResolveMasterCalls(benchmark::State& state) {
    const RealData& d = Data();
    if (!d.tables) {
        state.SkipWithError("hamradio-files is not installed");
        return;
    }
    // Building the set is not timed; only its lookups make up the floor.
    std::unordered_set<std::string> set(d.calls.begin(), d.calls.end());
    CountryResult r;
    double floor = 0, resolve = 0;
    // Both passes run in each iteration over the same calls, so the floor and the resolutions face
    // the same machine state. Their times are summed separately.
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::size_t found = 0;
        for (const std::string& c : d.calls) found += set.count(c);
        benchmark::DoNotOptimize(found);
        auto t1 = std::chrono::steady_clock::now();
        for (const std::string& c : d.calls) {
            // The fifth argument is 0 here, where the WAE variant below passes 1.
            ResolveCall(*d.tables, c, "", r, 0, nullptr);
            benchmark::DoNotOptimize(r.entry);
        }
        auto t2 = std::chrono::steady_clock::now();
        floor += std::chrono::duration<double>(t1 - t0).count();
        resolve += std::chrono::duration<double>(t2 - t1).count();
    }
    // For example, 85,000 calls over 10 iterations resolved in 0.5 s in total give resolve_per_s
    // of about 1,700,000.
    double n = static_cast<double>(d.calls.size()) * static_cast<double>(state.iterations());
    state.counters["resolve_per_s"] = n / resolve;  // target: >= 1,000,000
    state.counters["hashset_per_s"] = n / floor;
    state.counters["resolve_to_floor"] = resolve / floor;
}
BENCHMARK(BM_ResolveMasterCalls)->Unit(benchmark::kMillisecond);

// With the WAE list, as a contest does.
void BM_ResolveMasterCallsWae(benchmark::State& state) {
    const RealData& d = Data();
    if (!d.tables) {
        state.SkipWithError("hamradio-files is not installed");
        return;
    }
    CountryResult r;
    for (auto _ : state)
        for (const std::string& c : d.calls) {
            ResolveCall(*d.tables, c, "", r, 1, nullptr);
            benchmark::DoNotOptimize(r.entry);
        }
    // Reports every resolved call as one item, so the report shows resolutions per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(d.calls.size()));
}
BENCHMARK(BM_ResolveMasterCallsWae)->Unit(benchmark::kMillisecond);

}  // namespace
