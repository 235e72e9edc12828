// The QSO window following the radio, with a simulated radio on a pseudo-terminal and the main
// thread played as the main window plays it: the housekeeping tick every 200 ms polls the next of
// the five slots (so slot 1 once a second), and a worker's wake makes the main thread take the
// readings and hand the active slot's to the QSO entry.
//
// BM_RadioDialToQsoWindow: the operator turns the dial at a random moment; latency_ms is the
// time until the QSO entry shows the new frequency. Target: under one poll period (1000 ms) plus
// 50 ms. Its floor, in the same run, is the wait for the next poll of the slot (poll_wait_ms),
// which the schedule imposes; path_ms is the rest, the program's own part (request out, reply in,
// parsed by the worker, handed over, taken by the entry): the 50 ms. A pseudo-terminal has no
// baud rate: on a real line the reply's own bytes add their time (38 bytes at 4800 baud, 80 ms).
//
// BM_RadioSilentCostsTheMainThread: the main thread's calls into the radio (poll, set, take) with
// a radio that never answers, against the same calls with an answering radio in the same run:
// max_call_us shows that no call waits on the port (a wait would show the 300 ms receive
// timeout or the write timeout).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "RadioSimulator.h"
#include "app/RadioStation.h"
#include "app/ScreenlessStation.h"
#include "app/StationServices.h"
#include "qso/QsoEntryController.h"
#include "radio/RadioModule.h"

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

constexpr auto kTick = std::chrono::milliseconds(200);
constexpr int kCw = 0;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A station in a folder of its own with slot 1 on the simulated radio, active, and the QSO
// window open and following it.
struct FollowingStation {
    explicit FollowingStation(RadioSimulator& radio, int model) {
        char dir[] = "/tmp/orvane-radio-bench-XXXXXX";
        folder = ::mkdtemp(dir) ? dir : "/tmp";
        screenless.station.setWorkingDirectory(folder);
        RadioModule& r = screenless.station.radio();
        r.setWake([this] {
            std::lock_guard lock(mutex);
            woken = true;
            wake.notify_one();
        });
        RadioSlotSetup s;
        s.settings.model = static_cast<std::uint8_t>(model);
        s.settings.catPort = 3;
        s.device = radio.device();
        r.setSlot(1, s);
        r.setActiveSlot(1);
        opened = !r.OpenTrx(1).warning;
        entry.OpenQsoWindow();
    }
    ~FollowingStation() {
        screenless.station.radio().CloseAll();
        std::error_code ec;
        if (folder != "/tmp") std::filesystem::remove_all(folder, ec);
    }
    // The main thread until `until` or until done(): ticks and woken takes, as the main window.
    // Returns the time of each poll of slot 1 in `slot1Polls`.
    template <class Done>
    bool run(Clock::time_point until, Done done, std::vector<Clock::time_point>* slot1Polls = nullptr) {
        RadioModule& r = screenless.station.radio();
        while (Clock::now() < until) {
            if (Clock::now() >= nextTick) {
                nextTick += kTick;
                pollCounter = pollCounter % 5 + 1;
                if (pollCounter == 1 && slot1Polls) slot1Polls->push_back(Clock::now());
                r.poll();
            }
            {
                std::unique_lock lock(mutex);
                wake.wait_until(lock, std::min(nextTick, until), [this] { return woken; });
                woken = false;
            }
            for (const RadioEvent& e : r.take())
                if (e.kind == RadioEvent::Reading && e.reading.slot == r.activeSlot())
                    entry.takeTransceiverReading(e.reading.hz, e.reading.mode);
            if (done()) return true;
        }
        return false;
    }

    std::string folder;
    ScreenlessStation screenless;
    StationRadioLink link{screenless.station};
    QsoEntryController entry{QsoEntryServicesOf(screenless.station), QsoLinks{&link}};
    bool opened = false;
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
    Clock::time_point nextTick = Clock::now();
    int pollCounter = 0;  // mirrors the module's: 1..5
};

void BM_RadioDialToQsoWindow(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    RadioSimulator radio(model, 0x5A, 14'025'000, kCw);
    FollowingStation st(radio, model);
    if (!st.opened) {
        state.SkipWithError("the slot did not open");
        return;
    }
    // Until the entry follows the radio at all.
    st.run(Clock::now() + std::chrono::seconds(5), [&] { return st.entry.record().frequencyHz == 14'025'000; });
    std::mt19937 rng(7);
    std::vector<double> latency, wait, path;
    std::int64_t hz = 14'025'000;
    for (auto _ : state) {
        // Some time passes, then the operator turns the dial, at any moment between two polls.
        const auto before = Clock::now() + std::chrono::milliseconds(rng() % 1000);
        st.run(before, [] { return false; });
        hz += 1'000;
        std::vector<Clock::time_point> polls;
        const auto turned = Clock::now();
        radio.turnTo(hz, kCw);
        const bool seen = st.run(turned + std::chrono::seconds(5), [&] { return st.entry.record().frequencyHz == hz; }, &polls);
        const auto shown = Clock::now();
        if (!seen || polls.empty()) {
            state.SkipWithError("the QSO window did not follow the radio");
            return;
        }
        latency.push_back(Ms(shown - turned));
        wait.push_back(Ms(polls.front() - turned));
        path.push_back(Ms(shown - polls.front()));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["latency_ms_max"] = *std::max_element(latency.begin(), latency.end());  // target < 1050
    state.counters["latency_ms_median"] = median(latency);
    state.counters["poll_wait_ms_median"] = median(wait);                               // the floor
    state.counters["path_ms_max"] = *std::max_element(path.begin(), path.end());        // target < 50
    state.counters["path_ms_median"] = median(path);
    state.counters["latency_to_poll_period"] = *std::max_element(latency.begin(), latency.end()) / Ms(5 * kTick);
}
// A Kenwood (text) and a Yaesu classic (binary block) radio.
BENCHMARK(BM_RadioDialToQsoWindow)->Arg(4)->Arg(1)->Iterations(12)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main thread's calls for the span of 100 housekeeping ticks' worth of work, each timed.
double LongestCallUs(RadioModule& r, int calls) {
    double longest = 0;
    for (int i = 0; i < calls; ++i) {
        const auto t0 = Clock::now();
        r.poll();
        r.TrxCommand(TrxCommandKind::Set, 1, kCw, false, 7'000'000 + (i % 50) * 100);
        (void)r.take();
        longest = std::max(longest, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return longest;
}

void BM_RadioSilentCostsTheMainThread(benchmark::State& state) {
    RadioSimulator silent(1), answering(1);
    silent.setSilent(true);
    FollowingStation quiet(silent, 1), loud(answering, 1);
    if (!quiet.opened || !loud.opened) {
        state.SkipWithError("a slot did not open");
        return;
    }
    double silentUs = 0, answeringUs = 0;
    for (auto _ : state) {
        silentUs = std::max(silentUs, LongestCallUs(quiet.screenless.station.radio(), 100));
        answeringUs = std::max(answeringUs, LongestCallUs(loud.screenless.station.radio(), 100));
    }
    state.counters["silent_max_call_us"] = silentUs;
    state.counters["answering_max_call_us"] = answeringUs;  // the floor
    state.counters["silent_to_answering"] = silentUs / std::max(answeringUs, 1.0);
}
BENCHMARK(BM_RadioSilentCostsTheMainThread)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
