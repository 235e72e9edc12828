// CW keyed by the program as the ear hears it: "PARIS " at 20 and 40 WPM played by the keying
// thread onto lines that timestamp each change, with and without the rest of the program busy
// on another thread. Each element (key down or key up between two changes) is compared with its
// nominal length; the counters give the median and the 99th percentile of the error in ms. The
// floor is the same measurement of bare absolute sleeps of the same lengths in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MonotonicClock.h"
#include "radio/CwKeyer.h"
#include "radio/CwSpeedTable.h"
#include "radio/KeyingPlan.h"

namespace {

using namespace orvane;

struct StampLines : KeyLines {
    void setKey(bool on) override {
        if (on != key) stamps.push_back(MonotonicNowNs());
        key = on;
    }
    void setPtt(bool) override {}
    std::vector<std::int64_t> stamps;  // written under the CW lock only
    bool key = false;
};

struct PlanSource : KeyingSource {
    explicit PlanSource(std::vector<KeyingStep> s) : steps(std::move(s)) {}
    bool more(std::vector<KeyingStep>& out) override {
        out = steps;
        return false;
    }
    std::vector<KeyingStep> steps;
};

// The nominal lengths between successive key changes of a plan.
std::vector<std::int64_t> Nominal(const std::vector<KeyingStep>& plan) {
    std::vector<std::int64_t> out;
    bool first = true;
    for (const KeyingStep& s : plan) {
        if (s.action != KeyingAction::KeyDown && s.action != KeyingAction::KeyUp) continue;
        if (!first) out.push_back(s.delayUs * 1000);
        first = false;
    }
    return out;
}

std::vector<KeyingStep> ParisPlan(int wpm, int words) {
    KeyingTiming t;
    t.speedIndex = CwSpeedIndexOf(wpm);
    std::vector<SendSymbol> symbols;
    for (int i = 0; i < words; ++i)
        for (char c : std::string("PARIS ")) symbols.push_back({c, 0});
    return KeyingPlanOf(symbols, t);
}

void Report(benchmark::State& state, std::vector<double> errorsMs) {
    if (errorsMs.empty()) return;
    std::sort(errorsMs.begin(), errorsMs.end());
    state.counters["median_err_ms"] = errorsMs[errorsMs.size() / 2];
    state.counters["p99_err_ms"] = errorsMs[std::min(errorsMs.size() - 1, errorsMs.size() * 99 / 100)];
    state.counters["max_err_ms"] = errorsMs.back();
    state.counters["elements"] = static_cast<double>(errorsMs.size());
}

// Bare absolute sleeps of the plan's lengths on a thread of its own: what the machine gives.
void BM_CwTimingFloor(benchmark::State& state) {
    const auto nominal = Nominal(ParisPlan(static_cast<int>(state.range(0)), 2));
    std::vector<double> errors;
    for (auto _ : state) {
        std::vector<std::int64_t> stamps;
        std::thread t([&] {
            RaiseThreadToRealTime();
            std::int64_t deadline = MonotonicNowNs();
            stamps.push_back(MonotonicNowNs());
            for (std::int64_t n : nominal) {
                deadline += n;
                SleepUntilNs(deadline);
                stamps.push_back(MonotonicNowNs());
            }
        });
        t.join();
        for (std::size_t i = 0; i < nominal.size(); ++i)
            errors.push_back(std::abs(static_cast<double>(stamps[i + 1] - stamps[i] - nominal[i])) / 1e6);
    }
    Report(state, errors);
}
BENCHMARK(BM_CwTimingFloor)->Arg(20)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// state.range(1): the main thread busy meanwhile (1) or idle (0).
void BM_CwKeyerParis(benchmark::State& state) {
    const auto plan = ParisPlan(static_cast<int>(state.range(0)), 2);
    const auto nominal = Nominal(plan);
    std::vector<double> errors;
    for (auto _ : state) {
        std::mutex cwLock;
        std::mutex doneMutex;
        std::condition_variable doneCv;
        bool done = false;
        StampLines lines;
        CwKeyer keyer(cwLock, [&] {
            std::lock_guard lock(doneMutex);
            done = true;
            doneCv.notify_all();
        });
        {
            std::lock_guard lock(cwLock);
            keyer.setLines(&lines);
        }
        PlanSource source(plan);
        std::atomic<bool> busy{state.range(1) != 0};
        std::thread worker([&] {
            // The rest of the program: work that also takes the CW lock now and then, as the
            // Send window does when the user types.
            volatile std::uint64_t x = 0;
            while (busy) {
                for (int i = 0; i < 100000; ++i) x = x + static_cast<std::uint64_t>(i);
                std::lock_guard lock(cwLock);
                x = x + 1;
            }
        });
        keyer.play(source);
        {
            std::unique_lock lock(doneMutex);
            doneCv.wait(lock, [&] { return done; });
        }
        busy = false;
        worker.join();
        std::lock_guard lock(cwLock);
        for (std::size_t i = 0; i + 1 < lines.stamps.size() && i < nominal.size(); ++i)
            errors.push_back(std::abs(static_cast<double>(lines.stamps[i + 1] - lines.stamps[i] - nominal[i])) / 1e6);
    }
    Report(state, errors);
}
BENCHMARK(BM_CwKeyerParis)
    ->Args({20, 0})
    ->Args({40, 0})
    ->Args({20, 1})
    ->Args({40, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
