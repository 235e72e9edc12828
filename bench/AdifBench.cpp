// ADIF export and import of a log of 100,000 QSOs, beside a plain read of the same ADIF file
// in the same run. Targets: import at least 50,000 QSOs a second, export at least 200,000.
// The import resolves every call with the delivered country file, writes a backup twin and
// enters every QSO into the worked index and the statistics, as the program does; importing
// the same file again finds every QSO a duplicate through the index. The export writes a real
// file with the DXCC numbers. A second pair does the same with a log whose every QSO brings
// fields the record cannot hold (kept in the companion and written again by the export).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "BenchTiming.h"
#include "app/StationServices.h"
#include "app/ScreenlessStation.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryData.h"
#include "exchange/CountryLookups.h"
#include "app/CountryStartup.h"
#include "exchange/AdifExport.h"
#include "exchange/AdifImport.h"
#include "exchange/AdifReader.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"

namespace {

using namespace orvane;
using namespace orvane::bench;

constexpr int kQsos = 100'000;

struct Bench : ScreenlessStation {
    // The working folder with the delivered country file loaded, as at the program's start.
    void open(const std::string& dir) {
        station.setWorkingDirectory(dir);
        station.programDirectory = ORVANE_DATA_DIR "/";
        if (!LoadCountryFile(station)) std::fprintf(stderr, "country file not loaded\n");
    }
};

// Calls of many entities, so that the resolver walks its tables as in a real log.
constexpr const char* kPrefixes[] = {"DL", "K", "G", "JA", "VK", "UA", "I", "F", "EA", "PY", "OH", "SM", "VE", "ZS"};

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
                r.callSign = kPrefixes[i % std::size(kPrefixes)] + std::to_string(i % 9 + 1) + "A" +
                             std::string(1, static_cast<char>('A' + i / 9 % 26)) + std::to_string(i % 1000);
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

// The floor: the ADIF file read line by line, nothing done with the lines.
double PlainRead(const std::string& path) {
    auto t0 = std::chrono::steady_clock::now();
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t n = 0;
    while (std::getline(in, line)) n += line.size();
    benchmark::DoNotOptimize(n);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_AdifPlainRead(benchmark::State& state) {
    const std::string& path = AdifFile();
    for (auto _ : state) benchmark::DoNotOptimize(PlainRead(path));
    state.SetItemsProcessed(state.iterations() * kQsos);
}

class QuietUi final : public AdifImportUi {
public:
    AdifErrorAnswer inputError(const std::string&) override { return AdifErrorAnswer::SkipAll; }
    bool progress(const std::string&, int) override { return true; }
};

// Export to a file and import into an empty folder with a backup folder, each beside a plain
// read of the same ADIF file in the same iteration, so that the ratios are taken under the
// same machine load.
void BM_AdifRatios(benchmark::State& state) {
    const std::string& path = AdifFile();
    Bench source;
    source.open(std::filesystem::path(path).parent_path().string() + "/");
    source.station.logs().ScanLogFiles();
    std::shared_ptr<const CountryData> sourceCountries = source.station.countryData;
    AdifExportRequest request;
    request.dxccOfPrefix = [sourceCountries](std::string_view p) { return DxccOfPrefix(*sourceCountries, p); };
    const std::string exported = Folder("adif-export") + "export.adi";
    double plain = 0, exportTime = 0, importTime = 0, againTime = 0;
    long imported = 0, duplicates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = Folder("adif-import");
        std::filesystem::create_directories(dir + "BACKUP");
        Bench b;
        b.open(dir);
        b.station.logs().setBackupDirectory(dir + "BACKUP/");
        b.station.logs().setBackupOn(true);
        // An empty index and fresh statistics, as the start-up leaves them for an empty folder.
        b.station.statistics().reset(b.station.countryData->tables());
        QuietUi ui;
        state.ResumeTiming();

        plain += PlainRead(path);
        auto t0 = std::chrono::steady_clock::now();
        AdifExportResult out = ExportAdifLog(source.station.logs(), RealFileSystem(), exported, request);
        auto t1 = std::chrono::steady_clock::now();
        AdifImportResult in = ImportAdif(b.station, path, {}, ui);
        auto t2 = std::chrono::steady_clock::now();
        // The same file again: every QSO is looked up in the index and read back as a duplicate.
        AdifImportResult again = ImportAdif(b.station, path, {}, ui);
        auto t3 = std::chrono::steady_clock::now();
        exportTime += std::chrono::duration<double>(t1 - t0).count();
        importTime += std::chrono::duration<double>(t2 - t1).count();
        againTime += std::chrono::duration<double>(t3 - t2).count();
        imported += in.imported;
        duplicates += again.duplicates;
        benchmark::DoNotOptimize(out.count);
    }
    const double n = static_cast<double>(kQsos) * static_cast<double>(state.iterations());
    state.counters["export_per_s"] = n / exportTime;  // target: >= 200,000
    state.counters["import_per_s"] = n / importTime;  // target: >= 50,000
    state.counters["export_to_plain"] = exportTime / plain;
    state.counters["import_to_plain"] = importTime / plain;
    state.counters["again_per_s"] = n / againTime;  // all duplicates, found through the index
    state.counters["again_to_plain"] = againTime / plain;
    state.counters["duplicates"] = static_cast<double>(duplicates) / static_cast<double>(state.iterations());
    state.counters["imported"] = static_cast<double>(imported) / static_cast<double>(state.iterations());
}

// A log of today as another program writes it: 100,000 QSOs, each with fields the record cannot
// hold (seconds, hertz, the own station, POTA/SOTA references, LoTW states, the name in its own
// case), so that every QSO leaves an entry in the companion.
const std::string& ModernAdifFile() {
    static const std::string path = [] {
        std::string dir = Folder("adif-modern");
        std::string text = "Exported by another logger\r\n<ADIF_VER:5>3.1.7 <PROGRAMID:5>Other <EOH>\r\n";
        char buf[640];
        const char* modes[][2] = {{"CW", ""}, {"SSB", "USB"}, {"MFSK", "FT4"}, {"FT8", ""}, {"DIGITALVOICE", "C4FM"}};
        for (int i = 0; i < kQsos; ++i) {
            const std::string call = kPrefixes[i % std::size(kPrefixes)] + std::to_string(i % 9 + 1) + "B" +
                                     std::string(1, static_cast<char>('A' + i / 9 % 26)) + std::to_string(i % 1000);
            const auto& m = modes[i % 5];
            const int year = 2025 + i % 2, month = i % 12 + 1, day = i % 28 + 1;
            const long hz = 14'000'000 + (i * 37) % 350'000;
            std::string submode = *m[1] ? "<SUBMODE:" + std::to_string(std::strlen(m[1])) + ">" + m[1] + " " : "";
            std::snprintf(buf, sizeof buf,
                          "<CALL:%zu>%s <QSO_DATE:8>%04d%02d%02d <TIME_ON:6>%02d%02d%02d <BAND:3>20m <FREQ:9>%ld.%06ld "
                          "<MODE:%zu>%s %s<RST_SENT:3>599 <RST_RCVD:3>579 <NAME:7>Hans-Jo <STATION_CALLSIGN:6>DL1XYZ "
                          "<MY_GRIDSQUARE:6>JO62qm <POTA_REF:6>K-%04d <SOTA_REF:9>W7W/LC-%03d <LOTW_QSL_SENT:1>Y "
                          "<QSO_DATE_OFF:8>%04d%02d%02d <TIME_OFF:6>%02d%02d%02d <EOR>\r\n",
                          call.size(), call.c_str(), year, month, day, i % 24, i % 60, i % 59, hz / 1'000'000,
                          hz % 1'000'000, std::strlen(m[0]), m[0], submode.c_str(), i % 10000, i % 1000, year, month,
                          day, i % 24, i % 60, i % 59 + 1);
            text += buf;
        }
        const std::string file = dir + "modern.adi";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

// The import of that log (extra fields to the companion, durable writes, duplicate checks,
// the resolver, the index) and the export of what it stored (every extra field written
// again), each beside a plain read of the same file in the same iteration.
void BM_AdifExtraFieldsRatios(benchmark::State& state) {
    const std::string& path = ModernAdifFile();
    double plain = 0, importTime = 0, exportTime = 0, importCpu = 0, exportCpu = 0;
    long imported = 0, exported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = Folder("adif-modern-import");
        std::filesystem::create_directories(dir + "BACKUP");
        Bench b;
        b.open(dir);
        b.station.logs().setBackupDirectory(dir + "BACKUP/");
        b.station.logs().setBackupOn(true);
        b.station.statistics().reset(b.station.countryData->tables());
        std::shared_ptr<const CountryData> countries = b.station.countryData;
        AdifExportRequest request;
        request.dxccOfPrefix = [countries](std::string_view p) { return DxccOfPrefix(*countries, p); };
        QuietUi ui;
        state.ResumeTiming();

        plain += PlainRead(path);
        AdifImportResult in;
        const Span importing = Timed([&] { in = ImportAdif(b.station, path, {}, ui); });
        b.station.logs().ScanLogFiles();
        AdifExportResult out;
        const Span exporting = Timed([&] { out = ExportAdifLog(b.station.logs(), RealFileSystem(), dir + "out.adi", request); });
        importTime += importing.wall;
        exportTime += exporting.wall;
        importCpu += importing.cpu;
        exportCpu += exporting.cpu;
        imported += in.imported;
        exported += out.count;
    }
    const double n = static_cast<double>(kQsos) * static_cast<double>(state.iterations());
    state.counters["import_per_s"] = n / importTime;  // target: >= 50,000
    state.counters["export_per_s"] = n / exportTime;  // target: >= 200,000
    state.counters["import_to_plain"] = importTime / plain;
    // In processor time: what the work itself takes on a machine other programs keep busy
    // (the wall time also holds the waits for the disk's durable writes).
    state.counters["import_cpu_per_s"] = n / importCpu;
    state.counters["export_cpu_per_s"] = n / exportCpu;
    state.counters["export_to_plain"] = exportTime / plain;
    state.counters["imported"] = static_cast<double>(imported) / static_cast<double>(state.iterations());
    state.counters["exported"] = static_cast<double>(exported) / static_cast<double>(state.iterations());
}

// A file that closes no record ("<EOR>" missing throughout): the reader must stay linear in
// its size. 5,000 and 40,000 lines fed to the reader, each beside a plain pass over the same
// lines; per_line_ratio is the time per line of the large file over that of the small one
// (about 1 when linear, about 8 when the time grows with the square).
double ReadWithoutEor(const std::vector<std::string>& lines) {
    AdifReader reader;
    QsoRecord rec;
    bool error = false;
    auto t0 = std::chrono::steady_clock::now();
    for (const std::string& l : lines) {
        std::string feed = l;
        while (reader.ReadAdifRecord(feed, false, rec, error)) feed.clear();
    }
    benchmark::DoNotOptimize(reader.unclosedRecord());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_AdifWithoutEor(benchmark::State& state) {
    auto make = [](int n) {
        std::vector<std::string> lines;
        // Every other line a damaged one whose tags lost their ">".
        for (int i = 0; i < n; ++i)
            lines.push_back(i % 2 ? "<CALL:6 DL1ABC <QSO_DATE:8 20240105 <MODE:2 CW"
                                  : "<CALL:6>DL1ABC <QSO_DATE:8>20240105 <TIME_ON:4>0705 <BAND:3>20M <MODE:2>CW");
        return lines;
    };
    const std::vector<std::string> small = make(5000), large = make(40000);
    double smallTime = 0, largeTime = 0;
    for (auto _ : state) {
        smallTime += ReadWithoutEor(small);
        largeTime += ReadWithoutEor(large);
    }
    state.counters["lines_per_s"] = 40000.0 * static_cast<double>(state.iterations()) / largeTime;
    state.counters["per_line_ratio"] = (largeTime / 40000.0) / (smallTime / 5000.0);  // target: < 2
}

BENCHMARK(BM_AdifPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdifWithoutEor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AdifRatios)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AdifExtraFieldsRatios)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
