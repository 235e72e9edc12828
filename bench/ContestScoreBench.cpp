// Scoring a contest of 13,000 QSOs from scratch (every QSO through the exchange check's phases
// 1 to 3, the duplicate rule and the multiplier lists; target under 50 ms), and the phase-2
// recalculation of one keystroke against those 13,000 QSOs (target under 20 microseconds).
// Both are reported beside a floor measured in the same run: a plain pass over the same records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LifetimeLogs.h"
#include "base/Messages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "contest/ContestScoring.h"
#include "country/CountryFileParser.h"
#include "country/ResolveCall.h"

namespace {

using namespace orvane;

// The fixture and the per-record floor share this count.
constexpr int kQsos = 13'000;

// records and worked are filled together, so the same index in both refers to the same QSO.
struct Fixture {
    CheckContext context;
    std::vector<QsoRecord> records;
    std::vector<CountryResult> worked;
};

// Built once per process. Each call is resolved here, ahead of timing, so the scoring benchmarks
// measure scoring without resolution.
const Fixture& ScoreFixture() {
    static const Fixture f = [] {
        Fixture f;
        std::ifstream in(ORVANE_DATA_DIR "/COUNTRY.TXT", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        StreamMessages messages(stderr);
        StartupLines startup;
        NullProgress progress;
        const std::optional<CountryTables> tables = ParseCountryText(text, "COUNTRY.TXT", {messages, startup, progress});
        f.context.contest = &ContestByName("CQ World Wide DX");
        f.context.own.call = "K3LR";
        // The own station's country is resolved with the same last argument, 1, as the worked
        // calls below.
        ResolveCall(*tables, "K3LR", "", f.context.own.country, 1);
        const std::vector<std::string>& calls = bench::LifetimeLogs().calls;
        static constexpr std::uint8_t kBands[] = {0, 1, 2, 4, 6, 8};
        for (int i = 0; i < kQsos; ++i) {
            QsoRecord r;
            r.ordinary = 0;
            r.callSign = calls[static_cast<std::size_t>(i * 7) % calls.size()];
            r.band = kBands[i % 6];
            r.mode = 0;
            r.sentNr = "5";
            CountryResult c;
            ResolveCall(*tables, r.callSign.view(), "", c, 1);
            int zone = 0;
            // Picks the lowest zone from 1 to 40 that is set for the call. If bits 14 and 15 are
            // set, the received number becomes "14"; with no zone set, it is also "14".
            for (int z = 1; z <= 40 && !zone; ++z)
                if (c.cqZones.test(static_cast<std::size_t>(z))) zone = z;
            r.rcvdNr = std::to_string(zone ? zone : 14);
            f.records.push_back(r);
            f.worked.push_back(std::move(c));
        }
        return f;
    }();
    return f;
}

// The floor: every record copied and one field summed.
double PlainPassSeconds(const Fixture& f) {
    // Keeps the best of five rounds, as the export floor does.
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        long sum = 0;
        for (const QsoRecord& r : f.records) {
            QsoRecord copy = r;
            sum += copy.callSign.length;
        }
        benchmark::DoNotOptimize(sum);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Each iteration starts a new scorer and feeds it all 13,000 records in order, so the time covers
// the whole from-scratch score.
void BM_ContestScoreFromScratch(benchmark::State& state) {
    const Fixture& f = ScoreFixture();
    const double floor = PlainPassSeconds(f);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ContestScorer scorer(f.context);
        for (std::size_t i = 0; i < f.records.size(); ++i) {
            // Each record is copied before add, just as the floor copies each record.
            QsoRecord r = f.records[i];
            scorer.add(r, f.worked[i]);
        }
        benchmark::DoNotOptimize(scorer.score());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["score_to_plain"] = total / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_ContestScoreFromScratch)->Unit(benchmark::kMillisecond);

void BM_ContestKeystrokeRecalculation(benchmark::State& state) {
    const Fixture& f = ScoreFixture();
    // The scorer is filled once, before timing; each iteration then times a single preview against
    // the full set.
    ContestScorer scorer(f.context);
    for (std::size_t i = 0; i < f.records.size(); ++i) {
        QsoRecord r = f.records[i];
        scorer.add(r, f.worked[i]);
    }
    // For example, a 1.3 ms plain pass gives 0.1 µs per record.
    const double floor = PlainPassSeconds(f) / kQsos;  // one record's share of the plain pass
    std::size_t i = 0;
    double total = 0;
    for (auto _ : state) {
        // A stride of 13 over the records, as the keystroke benchmarks use for calls.
        const std::size_t k = (i++ * 13) % f.records.size();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scorer.preview(f.records[k], f.worked[k]));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["keystroke_to_plain_record"] = total / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_ContestKeystrokeRecalculation)->Unit(benchmark::kMicrosecond);

}  // namespace
