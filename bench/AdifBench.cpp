// ADIF export and import of a log of 100,000 QSOs, beside a plain read of the same ADIF file
// in the same run. Targets: import at least 50,000 QSOs a second, export at least 200,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/Clock.h"
#include "app/Messages.h"
#include "app/Progress.h"
#include "app/StartupLog.h"
#include "app/Station.h"
#include "exchange/AdifExport.h"
#include "exchange/AdifImport.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"

namespace {

using namespace orvane;

constexpr int kQsos = 100'000;

struct Bench {
    StreamMessages messages{stderr};
    StartupLines startup;
    SystemClock clock;
    NullProgress progress;
    Station station{{RealFileSystem(), messages, startup, clock, progress}};
};

std::string Folder(const std::string& name) {
    std::string dir = (std::filesystem::temp_directory_path() / ("orvane-bench-" + name)).string() + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A log of 100,000 QSOs over two years, and its ADIF export.
const std::string& AdifFile() {
    static const std::string path = [] {
        std::string dir = Folder("adif-source");
        Bench b;
        b.station.setWorkingDirectory(dir);
        for (int year : {2025, 2026}) {
            std::vector<QsoRecord> recs;
            for (int i = 0; i < kQsos / 2; ++i) {
                QsoRecord r;
                InitQsoRecord(r, 0);
                r.callSign = "DL" + std::to_string(i % 9000 + 1000) + "AB";
                r.date = {static_cast<std::uint8_t>(i % 28 + 1), static_cast<std::uint8_t>(i % 12 + 1),
                          static_cast<std::uint16_t>(year)};
                r.utc1 = {static_cast<std::uint8_t>(i % 60), static_cast<std::uint8_t>(i % 24)};
                r.utc2 = r.utc1;
                r.band = static_cast<std::uint8_t>(i % 9);
                r.mode = static_cast<std::uint8_t>(i % 3);
                r.sentRst = "599";
                r.rcvdRst = "579";
                r.name = "HANS";
                recs.push_back(r);
            }
            int table = 0;
            b.station.logs().AppendBatch(LogFiles::LogFileName(year), recs, table);
        }
        b.station.logs().ScanLogFiles();
        std::string out = dir + "export.adi";
        ExportAdifLog(b.station.logs(), RealFileSystem(), out, {});
        return out;
    }();
    return path;
}

void BM_AdifPlainRead(benchmark::State& state) {
    const std::string& path = AdifFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        std::size_t n = 0;
        while (std::getline(in, line)) n += line.size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kQsos);
}

void BM_AdifExport(benchmark::State& state) {
    std::string dir = std::filesystem::path(AdifFile()).parent_path().string();
    Bench b;
    b.station.setWorkingDirectory(dir);
    b.station.logs().ScanLogFiles();
    for (auto _ : state) {
        long count = 0;
        std::size_t bytes = 0;
        WriteAdifLog(b.station.logs(), RealFileSystem(), {},
                     [&bytes](std::string_view piece) {
                         bytes += piece.size();
                         return true;
                     },
                     count);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kQsos);
}

class QuietUi final : public AdifImportUi {
public:
    AdifErrorAnswer inputError(const std::string&) override { return AdifErrorAnswer::SkipAll; }
    bool progress(const std::string&, int) override { return true; }
};

void BM_AdifImport(benchmark::State& state) {
    const std::string& path = AdifFile();
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = Folder("adif-import");
        Bench b;
        b.station.setWorkingDirectory(dir);
        QuietUi ui;
        state.ResumeTiming();
        AdifImportResult r = ImportAdif({b.station.logs(), RealFileSystem(), b.messages, b.progress}, path, {}, ui);
        benchmark::DoNotOptimize(r.imported);
    }
    state.SetItemsProcessed(state.iterations() * kQsos);
}

BENCHMARK(BM_AdifPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdifExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdifImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
