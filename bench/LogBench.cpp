// Bulk reading of a yearly log of 1,000,000 QSOs against the floor of the same run: a plain
// sequential read of the same file in blocks of the same size. Target: at most twice the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ScreenlessStation.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"

namespace {

using namespace orvane;

constexpr int kQsos = 1'000'000;

// Builds the test log once per process, on the first call, through the static lambda; a file left
// by an earlier run is reused when its size is exactly kQsos whole records, otherwise it is
// written anew.
const std::string& LogPath() {
    static const std::string path = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "orvane-bench").string() + "/";
        std::filesystem::create_directories(dir);
        std::string file = dir + "LOG_2026.ORV";
        // Only the size is compared, so a file of the right length is reused whatever its records
        // hold.
        if (std::filesystem::exists(file) && std::filesystem::file_size(file) == std::uintmax_t{kQsos} * kQsoRecordSize)
            return file;
        std::FILE* out = std::fopen(file.c_str(), "wb");
        QsoRecord rec;
        // Initialised once: the fields not set in the loop keep these values in every record
        // written.
        InitQsoRecord(rec, 0);
        for (int i = 0; i < kQsos; ++i) {
            // Calls cycle through 9000 values, DL1000AB to DL9999AB; for example i = 9000 gives
            // DL1000AB again.
            rec.callSign = "DL" + std::to_string(i % 9000 + 1000) + "AB";
            // The day stays in 1..28 and the month in 1..12, so every date exists; i = 30 gives
            // day 3, month 7.
            rec.date = {static_cast<std::uint8_t>(i % 28 + 1), static_cast<std::uint8_t>(i % 12 + 1), 2026};
            rec.utc1 = {static_cast<std::uint8_t>(i % 60), static_cast<std::uint8_t>(i % 24)};
            rec.utc2 = rec.utc1;
            // Band runs 0..16 and mode 0..2, so the callbacks below sum varied values.
            rec.band = static_cast<std::uint8_t>(i % 17);
            rec.mode = static_cast<std::uint8_t>(i % 3);
            rec.sentRst = "599";
            rec.rcvdRst = "579";
            PadQsoRecord(rec);
            // The checksum is set after padding, on the record as it is then encoded.
            SetRecordChecksum(rec);
            QsoBytes b = EncodeQsoRecord(rec);
            std::fwrite(b.data(), 1, b.size(), out);
        }
        std::fclose(out);
        return file;
    }();
    return path;
}


void BM_PlainRead(benchmark::State& state) {
    const std::string& path = LogPath();
    // The floor reads in blocks of 500 records, the block size the header names for the
    // comparison.
    std::vector<char> block(500 * kQsoRecordSize);
    for (auto _ : state) {
        // Opened and closed in every iteration, so each pass pays a file open as the bulk read
        // does.
        int fd = ::open(path.c_str(), O_RDONLY);
        std::size_t total = 0;
        ssize_t n;
        while ((n = ::read(fd, block.data(), block.size())) > 0) {
            total += static_cast<std::size_t>(n);
            benchmark::DoNotOptimize(block.data());
        }
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    // Items are QSOs, so the reported rate is records per second.
    state.SetItemsProcessed(state.iterations() * kQsos);
}

void BM_ForEachQso(benchmark::State& state) {
    const std::string& path = LogPath();
    ScreenlessStation bench;
    Station& station = bench.station;
    station.setWorkingDirectory(std::filesystem::path(path).parent_path().string());
    for (auto _ : state) {
        long calls = 0;
        std::string error;
        // Adding each record's band makes the callback touch every record.
        station.logs().ForEachQso(1, path, error, [&calls](const QsoRecord& r, int, int) { calls += r.band; }, false);
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * kQsos);
}

// Both in one iteration, so that the ratio is taken under the same machine load.
void BM_ForEachQsoRatio(benchmark::State& state) {
    const std::string& path = LogPath();
    ScreenlessStation bench;
    Station& station = bench.station;
    std::vector<char> block(500 * kQsoRecordSize);
    double plain = 0, bulk = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int fd = ::open(path.c_str(), O_RDONLY);
        while (::read(fd, block.data(), block.size()) > 0) benchmark::DoNotOptimize(block.data());
        ::close(fd);
        auto t1 = std::chrono::steady_clock::now();
        long sum = 0;
        std::string error;
        station.logs().ForEachQso(1, path, error, [&sum](const QsoRecord& r, int, int) { sum += r.band; }, false);
        benchmark::DoNotOptimize(sum);
        auto t2 = std::chrono::steady_clock::now();
        plain += std::chrono::duration<double>(t1 - t0).count();
        bulk += std::chrono::duration<double>(t2 - t1).count();
    }
    // The ratio of summed times, not an average of ratios: 0.9 s bulk against 0.5 s plain gives
    // 1.8, within the target.
    state.counters["bulk_to_plain"] = bulk / plain;  // target: <= 2
}

BENCHMARK(BM_ForEachQsoRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForEachQso)->Unit(benchmark::kMillisecond);

}  // namespace
