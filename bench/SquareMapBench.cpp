// The map of worked squares redrawn, world and zoom, with every square of the world worked on
// some band and class and a quarter of them confirmed: the paints found from the square table
// and painted over the base image. Target: redraw_ms < 50.
#include <benchmark/benchmark.h>

#include <random>

#include "awards/LocatorList.h"
#include "map/SquareMap.h"

namespace {

using namespace orvane;

WorkedStatistics& AllSquaresWorked() {
    static WorkedStatistics s;
    static const bool filled = [] {
        std::mt19937 rng(5);
        QsoRecord r;
        for (int sq = 0; sq < kSquareCount; ++sq) {
            r.locator = SquareText(sq);
            r.band = static_cast<std::uint8_t>(rng() % 18);
            r.mode = static_cast<std::uint8_t>(rng() % 3);
            r.qslFlags = rng() % 4 == 0 ? qsl::kReceived : 0;
            s.AddQso(r);
        }
        return true;
    }();
    (void)filled;
    return s;
}

void BM_SquareMapRedraw(benchmark::State& state) {
    WorkedStatistics& stats = AllSquaresWorked();
    SquareMap map("JO62QM");
    map.setZoom(state.range(0) == 1);
    map.filters.bands = (1u << 9) - 1;  // the HF bands: the filters are asked for every square
    for (auto _ : state) {
        map.paint(WorkedSquarePaints(SquareTable(stats), "JO62QM", map.filters));
        benchmark::DoNotOptimize(map.image().pixels().data());
    }
    state.counters["redraw_ms"] = benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);  // target: < 50
    state.SetLabel(state.range(0) == 1 ? "zoom" : "world");
}
BENCHMARK(BM_SquareMapRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
