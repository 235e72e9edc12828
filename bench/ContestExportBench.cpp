// The entry of a contest of 13,000 QSOs: the counting pass and the Cabrillo 3.0 text (target
// well under a second, as the export window waits for it), beside a floor measured in the same
// run: a plain pass that copies every record and writes one short line for it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "LifetimeLogs.h"
#include "contest/ContestExport.h"

namespace {

using namespace orvane;

// The fixture and the floor both use this count.
constexpr int kQsos = 13'000;

// Builds the entry once per process. Every QSO is dated the same day, and its frequency is 25 kHz
// above the lower edge of its band.
const ContestEntry& ExportFixture() {
    static const ContestEntry e = [] {
        ContestEntry e;
        e.contest = &ContestByName("CQ World Wide DX");
        e.stem = "WWDX26C_";
        e.mode = kContestModeCw;
        const std::vector<std::string>& calls = bench::LifetimeLogs().calls;
        static constexpr std::uint8_t kBands[] = {0, 1, 2, 4, 6, 8};
        for (int i = 0; i < kQsos; ++i) {
            QsoRecord r;
            r.ordinary = 0;
            r.callSign = calls[static_cast<std::size_t>(i * 7) % calls.size()];
            r.band = kBands[i % 6];
            r.frequencyHz = BandLowerEdgeHz(r.band) + 25000;
            r.mode = 0;
            r.date = {23, 11, 2026};
            // The first value steps every 10 QSOs and wraps at 60, and the second steps every 600
            // QSOs. For example, i = 1234 gives {3, 2}.
            r.utc1 = r.utc2 = {static_cast<std::uint8_t>(i / 10 % 60), static_cast<std::uint8_t>(i / 600 % 24)};
            r.sentRst = "599";
            r.rcvdRst = "599";
            r.sentNr = "5";
            r.rcvdNr = std::to_string(i % 40 + 1);
            r.points = 3;
            e.records.push_back(r);
        }
        return e;
    }();
    return e;
}

// Copies each record and formats one short line for it, then keeps the best of five rounds.
double PlainPassSeconds(const ContestEntry& e) {
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::string out;
        for (const QsoRecord& r : e.records) {
            QsoRecord copy = r;
            char line[96];
            std::snprintf(line, sizeof line, "QSO: %s %s %s\r\n", copy.callSign.str().c_str(), copy.sentNr.str().c_str(),
                          copy.rcvdNr.str().c_str());
            out += line;
        }
        benchmark::DoNotOptimize(out);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_ContestExportCabrillo3(benchmark::State& state) {
    const ContestEntry& e = ExportFixture();
    const double floor = PlainPassSeconds(e);
    ContestHeaderValues header;
    header.call = "K3LR";
    header.kHz = true;
    const ContestExportChoices choices;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The tally is recomputed in each iteration because the Cabrillo text is built from it, so
        // the measured time covers both passes.
        const ContestTally tally = TallyContest(e, {});
        const std::string text = CabrilloText({&e, &tally, &header, &choices, {}}, true);
        benchmark::DoNotOptimize(text);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The mean export time divided by the floor; for example, 40 ms against a 4 ms pass gives 10.
    state.counters["export_to_plain"] = total / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_ContestExportCabrillo3)->Unit(benchmark::kMillisecond);

}  // namespace
