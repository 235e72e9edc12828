// The award scans and the QSO statistics over a lifetime log of
// 1,000,000 QSOs (twenty yearly files) whose QSOs carry zones, squares, districts and award
// references, beside a plain read of the same files in the same iteration.
// - Each item scan: scan_to_plain <= 3 (and in processor time, scan_cpu_to_plain).
// - The QSO statistics (one walk over the loaded index and one over the entities' counters):
//   stats_to_plain <= 3.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "BenchTiming.h"
#include "app/ScreenlessStation.h"
#include "app/TFileLoad.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryTables.h"
#include "country/ReferenceLists.h"
#include "log/QsoRecordOps.h"
#include "qso/WorkedIndex.h"
#include "scan/QsoStatistics.h"
#include "scan/ScanList.h"

namespace {

using namespace orvane;
using namespace orvane::bench;

// Twenty yearly files of 50,000 QSOs each make the 1,000,000 QSOs that the statistics check
// counts, for the years 2000 to 2019.
constexpr int kAwardYears = 20;
constexpr int kAwardQsosPerYear = 50'000;
// Each prefix is one entity: it starts the generated calls, is stored as the QSO's country and
// gets one entry in Tables.
constexpr std::array<const char*, 8> kPrefixes{"DL", "F", "G", "I", "K", "JA", "VK", "PY"};

// Continents come from continent++ % 6 + 1, so DL gets 2, F 3, G 4, I 5, K 6, JA 1, VK 2 and PY 3,
// and all six continents occur.
std::shared_ptr<CountryTables> Tables() {
    auto t = std::make_shared<CountryTables>();
    int continent = 1;
    for (const char* p : kPrefixes) {
        CountryEntry e;
        e.prefix = p;
        e.continent = static_cast<std::uint8_t>(continent++ % 6 + 1);
        t->entries.push_back(e);
    }
    return t;
}

// Built once per process; a yearly file already on disk is kept when its size is exactly 50,000
// records, so later runs skip the generation. A skipped file draws nothing from the generator, so
// the files written after it differ from those of a full generation.
const std::string& AwardLogs() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "orvane-bench-awards").string() + "/";
        std::filesystem::create_directories(d);
        std::mt19937 rng(31);
        for (int y = 0; y < kAwardYears; ++y) {
            const std::string file = d + LogFiles::LogFileName(2000 + y);
            if (std::filesystem::exists(file) &&
                std::filesystem::file_size(file) == std::uintmax_t{kAwardQsosPerYear} * kQsoRecordSize)
                continue;
            std::vector<std::uint8_t> bytes;
            bytes.reserve(std::size_t{kAwardQsosPerYear} * kQsoRecordSize);
            QsoRecord rec;
            InitQsoRecord(rec, 0);
            for (int i = 0; i < kAwardQsosPerYear; ++i) {
                // The same index picks the call's prefix and the stored country, so call and
                // country always agree.
                const std::size_t e = rng() % kPrefixes.size();
                rec.callSign = std::string(kPrefixes[e]) + std::to_string(rng() % 10) + char('A' + rng() % 26) +
                               char('A' + rng() % 26) + char('A' + rng() % 26);
                // The month is i / 5000 % 12 + 1: 5,000 QSOs a month, and i up to 49,999 gives at
                // most 9, so only months 1 to 10 occur.
                rec.date = {static_cast<std::uint8_t>(i % 28 + 1), static_cast<std::uint8_t>(i / 5000 % 12 + 1),
                            static_cast<std::uint16_t>(2000 + y)};
                rec.utc1 = {static_cast<std::uint8_t>(i % 60), static_cast<std::uint8_t>(i / 60 % 24)};
                rec.band = static_cast<std::uint8_t>(rng() % 11);
                rec.mode = static_cast<std::uint8_t>(rng() % 3);
                rec.country = kPrefixes[e];
                rec.cq = static_cast<std::uint8_t>(rng() % 41);
                rec.itu = static_cast<std::uint8_t>(rng() % 91);
                // Two field letters from A to R and two digits, a four-character square.
                std::string loc{char('A' + rng() % 18), char('A' + rng() % 18), char('0' + rng() % 10),
                                char('0' + rng() % 10)};
                rec.locator = loc;
                // Districts 0 to 399 and DOK references (a letter and 0 to 59) give the Districts
                // and Award scans below their items.
                rec.district = std::to_string(rng() % 400);
                rec.award1 = "DOK";
                rec.count1 = std::string(1, char('A' + rng() % 26)) + std::to_string(rng() % 60);
                // About a quarter received; of the rest, a third LoTW (about a quarter overall);
                // the remaining half without a confirmation. The else branch draws a second
                // number.
                rec.qslFlags = rng() % 4 == 0 ? qsl::kReceived : (rng() % 3 == 0 ? qsl::kLotw : 0);
                // The record is padded, given its checksum and encoded to its fixed size, then
                // appended to the year's buffer.
                PadQsoRecord(rec);
                SetRecordChecksum(rec);
                const QsoBytes b = EncodeQsoRecord(rec);
                bytes.insert(bytes.end(), b.begin(), b.end());
            }
            // Each year is written in one pass from the buffer.
            std::FILE* out = std::fopen(file.c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        return d;
    }();
    return dir;
}

// After the scan, the log table lists the twenty yearly files that PlainRead and the scans walk.
struct AwardStation : ScreenlessStation {
    AwardStation() {
        station.setWorkingDirectory(AwardLogs());
        station.logs().ScanLogFiles();
    }
};

// The floor reads every file of the log table in blocks of 500 records and decodes nothing. The
// table is indexed from 1 to count().
Span PlainRead(Station& st) {
    std::vector<char> block(500 * kQsoRecordSize);
    return Timed([&] {
        for (int f = 1; f <= st.logs().table().count(); ++f) {
            const int fd = ::open((AwardLogs() + st.logs().table().at(f).name).c_str(), O_RDONLY);
            while (::read(fd, block.data(), block.size()) > 0) benchmark::DoNotOptimize(block.data());
            ::close(fd);
        }
    });
}

// The floor of an iteration: the fastest of three plain reads, under the same machine load.
Span Floor(Station& st) {
    // Wall and processor minima are taken separately, so they may come from different reads.
    const Span a = PlainRead(st), b = PlainRead(st), c = PlainRead(st);
    return {std::min({a.wall, b.wall, c.wall}), std::min({a.cpu, b.cpu, c.cpu})};
}

void BM_ItemScanRatio(benchmark::State& state) {
    AwardStation bench;
    Station& st = bench.station;
    const auto tables = Tables();
    // The Districts request names DL and the Award request names DOK, matching the generated
    // fields; state.range(0) picks one of the five.
    const ScanRequest requests[] = {{ScanKind::CqZones}, {ScanKind::ItuZones}, {ScanKind::Wae},
                                    {ScanKind::Districts, "DL", ""}, {ScanKind::Award, "", "DOK"}};
    const ScanRequest& request = requests[state.range(0)];
    Span plain, scan;
    for (auto _ : state) {
        plain += Floor(st);
        ScanList list;
        scan += Timed([&] { list = RunItemScan(st.fs(), st.logs(), bench.progress, request, tables.get()); });
        benchmark::DoNotOptimize(list.items().size());
    }
    // Both ratios are of sums over all iterations, each scan set against the floor taken just
    // before it.
    state.counters["scan_to_plain"] = scan.wall / plain.wall;  // target: <= 3
    state.counters["scan_cpu_to_plain"] = scan.cpu / plain.cpu;
    state.counters["scan_ms"] = scan.wall / static_cast<double>(state.iterations()) * 1e3;
    state.counters["scan_cpu_ms"] = scan.cpu / static_cast<double>(state.iterations()) * 1e3;
    state.SetLabel(ScanCaption(request));
}
// DenseRange makes five runs, one per request, of two iterations each.
BENCHMARK(BM_ItemScanRatio)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);

// The lifetime log loaded into the worked index and the statistics, as at the program's start.
struct Loaded {
    AwardStation bench;
    std::shared_ptr<CountryTables> tables = Tables();
    Loaded() {
        Station& st = bench.station;
        // The statistics are reset with the test tables before the load, so that the load counts
        // QSOs against these entities.
        st.statistics().reset(tables);
        std::uint64_t kb = 0;
        (void)st.worked().AllocWorked(std::size_t{kAwardYears} * kAwardQsosPerYear, false, kb);
        TFileLoad loader({RealFileSystem(), st.logs(), st.worked(), &st.statistics(), st.lists(), {}}, {"", "", false, false});
        loader.run(LogFileJobs(RealFileSystem(), st.logs()));
    }
};

// Loaded on the first call only; later runs share the loaded index.
Loaded& Index() {
    static Loaded loaded;
    return loaded;
}

void BM_QsoStatisticsRatio(benchmark::State& state) {
    Loaded& l = Index();
    Station& st = l.bench.station;
    Span plain, stats;
    for (auto _ : state) {
        plain += Floor(st);
        QsoStatistics s;
        stats += Timed([&] {
            CountIndex(st.worked(), 0, s);
            CountContinents(st.statistics(), *l.tables, s);
        });
        // Every iteration checks the count against 1,000,000 and ends the run with an error when
        // any QSO is missing.
        if (s.qsos != long{kAwardYears} * kAwardQsosPerYear) state.SkipWithError("not every QSO was counted");
    }
    state.counters["stats_to_plain"] = stats.wall / plain.wall;  // target: <= 3
    state.counters["stats_cpu_to_plain"] = stats.cpu / plain.cpu;
    state.counters["stats_ms"] = stats.wall / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_QsoStatisticsRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
