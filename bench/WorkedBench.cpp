// The worked index over the lifetime log of LifetimeLogs.h (1,000,000 QSOs in twenty files).
// - Loading them as the start-up loader does (index and statistics) beside a plain read of
//   the same files in the same iteration. Target: load_to_plain <= 3.
// - The memory of the index per QSO. Target: bytes_per_qso <= 48.
// - WorkedStatus and IsDuplicate per call on that index, beside a floor of the same run: one
//   record read through the same reader. Target: under 5 microseconds per call.
#include <benchmark/benchmark.h>

#include "LifetimeLogs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "app/Station.h"
#include "awards/WorkedStatistics.h"
#include "country/ReferenceLists.h"
#include "app/TFileLoad.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"
#include "qso/PartialCallSearch.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedStatus.h"

namespace {

using namespace orvane;
using namespace orvane::bench;

// The processor time this process has had: the load runs on one thread, so beside the wall
// time it tells the work done apart from the time other programs of a busy machine took.
double ProcessSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Pages the process was given fresh: each is a fault and a page cleared by the system, a
// share of the load time that no plain read has.
long PageFaults() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

struct Timing {
    double wall = 0, cpu = 0;
};

Timing PlainRead(Station& st) {
    std::vector<char> block(500 * kQsoRecordSize);
    auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessSeconds();
    for (int f = 1; f <= st.logs().table().count(); ++f) {
        int fd = ::open((LifetimeLogs().dir + st.logs().table().at(f).name).c_str(), O_RDONLY);
        while (::read(fd, block.data(), block.size()) > 0) benchmark::DoNotOptimize(block.data());
        ::close(fd);
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), ProcessSeconds() - c0};
}

Timing Fastest(Timing a, Timing b) { return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)}; }

// Both in one iteration, so that the ratio is taken under the same machine load. The floor of
// an iteration is the fastest of three plain reads around its load: a single read is noisy on
// a shared machine, and the fastest never makes the ratio look better than it is.
constexpr int kPlainReads = 3;

void BM_WorkedLoadRatio(benchmark::State& state) {
    BenchStation bench;
    Station& st = bench.station;
    double plain = 0, load = 0, plainCpu = 0, loadCpu = 0, bytesPerQso = 0;
    long faults = 0;
    for (auto _ : state) {
        Timing floor = PlainRead(st);
        for (int r = 1; r < kPlainReads - 1; ++r) floor = Fastest(floor, PlainRead(st));
        WorkedIndex index(bench.messages);
        WorkedStatistics statistics;
        ReferenceLists lists(bench.messages);
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = ProcessSeconds();
        const long f0 = PageFaults();
        std::uint64_t kb = 0;
        (void)index.AllocWorked(std::size_t{kYears} * kQsosPerYear, false, kb);
        TFileLoad loader({RealFileSystem(), st.logs(), index, &statistics, lists, {}}, {"", "", false, false});
        loader.run(LogFileJobs(RealFileSystem(), st.logs()));
        load += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        loadCpu += ProcessSeconds() - c0;
        faults += PageFaults() - f0;
        floor = Fastest(floor, PlainRead(st));
        plain += floor.wall;
        plainCpu += floor.cpu;
        bytesPerQso = static_cast<double>(index.memoryBytes()) / static_cast<double>(index.count());
        if (index.count() != std::size_t{kYears} * kQsosPerYear) state.SkipWithError("not every QSO was indexed");
    }
    state.counters["load_to_plain"] = load / plain;  // target: <= 3
    state.counters["load_to_plain_cpu"] = loadCpu / plainCpu;
    state.counters["load_ms"] = load / static_cast<double>(state.iterations()) * 1e3;
    state.counters["plain_ms"] = plain / static_cast<double>(state.iterations()) * 1e3;
    state.counters["faults_per_load"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
    state.counters["bytes_per_qso"] = bytesPerQso;   // target: <= 48
    state.SetItemsProcessed(state.iterations() * kYears * kQsosPerYear);
}

struct Loaded {
    BenchStation bench;
    std::vector<std::string> probes;
    Loaded() {
        Station& st = bench.station;
        std::uint64_t kb = 0;
        (void)st.worked().AllocWorked(std::size_t{kYears} * kQsosPerYear, false, kb);
        TFileLoad loader({RealFileSystem(), st.logs(), st.worked(), nullptr, st.lists(), {}}, {"", "", false, false});
        loader.run(LogFileJobs(RealFileSystem(), st.logs()));
        std::mt19937 rng(7);
        const auto& calls = LifetimeLogs().calls;
        for (int i = 0; i < 4096; ++i) probes.push_back(calls[rng() % calls.size()]);
    }
};

Loaded& Index() {
    static Loaded loaded;
    return loaded;
}

QsoRecord Probe(const std::string& call) {
    QsoRecord rec;
    InitQsoRecord(rec, 0);
    rec.callSign = call;
    rec.band = 4;
    rec.mode = 0;
    rec.date = {11, 12, 2026};
    rec.utc1 = {5, 12};
    return rec;
}

// Per call: the status, its earlier QSOs read from the files (all in the page cache), and
// the floor of one record read through the same reader (its files already open).
void BM_WorkedStatusPerCall(benchmark::State& state) {
    Loaded& l = Index();
    Station& st = l.bench.station;
    std::size_t i = 0;
    double floor = 0, status = 0;
    long hits = 0;
    // One reader for the whole run, as the QSO window keeps one.
    LogFilesWorkedReader reader(RealFileSystem(), st.logs());
    for (auto _ : state) {
        QsoRecord rec = Probe(l.probes[i++ % l.probes.size()]);
        auto t0 = std::chrono::steady_clock::now();
        {
            QsoRecord one;
            benchmark::DoNotOptimize(reader.readWorked(1, static_cast<int>(i % kQsosPerYear), one));
        }
        auto t1 = std::chrono::steady_clock::now();
        WorkedStatusResult r = WorkedStatus(st.worked(), reader, rec);
        hits += static_cast<long>(r.hits.size());
        auto t2 = std::chrono::steady_clock::now();
        floor += std::chrono::duration<double>(t1 - t0).count();
        status += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["status_us"] = status / n * 1e6;       // target: < 5
    state.counters["one_read_us"] = floor / n * 1e6;      // the floor
    state.counters["status_to_one_read"] = status / floor;
    state.counters["hits_per_call"] = static_cast<double>(hits) / n;
}

void BM_IsDuplicatePerCall(benchmark::State& state) {
    Loaded& l = Index();
    Station& st = l.bench.station;
    std::size_t i = 0;
    double dup = 0;
    LogFilesWorkedReader reader(RealFileSystem(), st.logs());
    for (auto _ : state) {
        QsoRecord rec = Probe(l.probes[i++ % l.probes.size()]);
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(IsDuplicate(st.worked(), reader, rec, 10));
        dup += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["duplicate_us"] = dup / static_cast<double>(state.iterations()) * 1e6;  // target: < 5
}

// The partial search of three typed characters over the million-QSO index and the 85,000
// calls of MASTER.SCP, as the worker runs it for each keystroke (target: under 5 ms), beside a
// floor of the same run: the same pattern looked for in a flat list of the index's calls.
void BM_PartialSearch(benchmark::State& state) {
    Loaded& l = Index();
    Station& st = l.bench.station;
    st.lists().publishMasters(BuildMasterList(LifetimeLogs().calls));
    std::vector<std::string> flat;
    st.worked().ForEachWorked([&](const WorkedEntry& e) {
        std::string call = e.call();
        if (flat.empty() || flat.back() != call) flat.push_back(std::move(call));
        return true;
    });
    std::vector<std::string> patterns;
    for (const std::string& probe : l.probes)
        if (probe.size() >= 4) patterns.push_back(probe.substr(1, 3));
    std::size_t i = 0, found = 0;
    double search = 0, floor = 0, searchCpu = 0;
    for (auto _ : state) {
        const std::string& pattern = patterns[i++ % patterns.size()];
        timespec c0{}, c1{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
        auto t0 = std::chrono::steady_clock::now();
        found += PartialSearch(st.worked(), &st.lists(), {pattern, "", 4, 0, worksearch::kMaster}, kMaxSimilarCalls).size();
        auto t1 = std::chrono::steady_clock::now();
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
        searchCpu += static_cast<double>(c1.tv_sec - c0.tv_sec) + static_cast<double>(c1.tv_nsec - c0.tv_nsec) * 1e-9;
        std::size_t naive = 0;
        for (const std::string& call : flat) naive += call.find(pattern) != std::string::npos;
        benchmark::DoNotOptimize(naive);
        floor += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        search += std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["search_ms"] = search / static_cast<double>(state.iterations()) * 1e3;  // target: < 5
    // The processor time of the search alone: on a busy machine the wall time also holds
    // what other programs took.
    state.counters["search_cpu_ms"] = searchCpu / static_cast<double>(state.iterations()) * 1e3;
    state.counters["search_to_flat_scan"] = search / floor;
    benchmark::DoNotOptimize(found);
}

BENCHMARK(BM_WorkedLoadRatio)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WorkedStatusPerCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsDuplicatePerCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartialSearch)->Unit(benchmark::kMillisecond);

}  // namespace
