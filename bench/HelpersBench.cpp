// The helpers on hot paths: upper-casing every typed or received call, and the band of every
// spot and tuned frequency. Each is reported beside a floor measured in the same run (a plain
// copy, a plain range scan), so the figures read as ratios, not as absolute times.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/BandPlan.h"
#include "base/Bands.h"
#include "base/TextHelpers.h"

namespace {

std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    const char* prefixes[] = {"dl", "oe", "hb9", "w", "ja", "vk", "zs", "pa", "g", "ea8"};
    for (int i = 0; i < 1000; ++i) calls.push_back(std::string(prefixes[i % 10]) + std::to_string(i % 10) + "abc/p");
    return calls;
}

std::vector<std::int64_t> Frequencies() {
    std::vector<std::int64_t> f;
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 1000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        f.push_back(static_cast<std::int64_t>(1800000 + x % 148000000));
    }
    return f;
}

void BM_CopyFloor(benchmark::State& state) {
    auto calls = Calls();
    for (auto _ : state)
        for (const auto& c : calls) benchmark::DoNotOptimize(std::string(c));
}
BENCHMARK(BM_CopyFloor);

void BM_UpperText(benchmark::State& state) {
    auto calls = Calls();
    for (auto _ : state)
        for (const auto& c : calls) benchmark::DoNotOptimize(orvane::UpperText(c));
}
BENCHMARK(BM_UpperText);

void BM_ScanFloor(benchmark::State& state) {
    auto freqs = Frequencies();
    for (auto _ : state)
        for (std::int64_t f : freqs) benchmark::DoNotOptimize(f / 1000 >= 14000 && f / 1000 <= 14350);
}
BENCHMARK(BM_ScanFloor);

void BM_BandOfFrequency(benchmark::State& state) {
    auto freqs = Frequencies();
    for (auto _ : state)
        for (std::int64_t f : freqs) benchmark::DoNotOptimize(orvane::BandOfFrequency(f));
}
BENCHMARK(BM_BandOfFrequency);

void BM_PlanSegment(benchmark::State& state) {
    auto freqs = Frequencies();
    for (auto _ : state)
        for (std::int64_t f : freqs) benchmark::DoNotOptimize(orvane::PlanSegment(f));
}
BENCHMARK(BM_PlanSegment);

}  // namespace
