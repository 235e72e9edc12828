/*
 * Builds the shared benchmark data once per process: a call list taken from MASTER.SCP, or
 * synthetic calls when that file is missing, and kYears yearly log files of kQsosPerYear encoded
 * QSO records each in a temporary folder. The contest benchmarks draw their calls from the same
 * list. A yearly file whose size already matches is kept, so later runs skip writing it. A fixed
 * seed makes the drawn calls, bands and modes repeat from run to run.
 */
#include "LifetimeLogs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "log/QsoRecordOps.h"

namespace orvane::bench {

namespace {

// Trailing carriage returns are stripped first, so lines with CRLF endings pass the length test.
// Only lines of 3 to 15 characters not starting with '#' are kept. For the synthetic calls, i = 27
// gives "DL7BBA".
std::vector<std::string> MasterCalls() {
    std::vector<std::string> calls;
    std::ifstream in("/usr/share/hamradio-files/MASTER.SCP");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line[0] != '#' && line.size() <= 15) calls.push_back(line);
    }
    if (calls.empty())  // without hamradio-files: synthetic calls of the same shape
        for (int i = 0; i < 85000; ++i) calls.push_back("DL" + std::to_string(i % 10) + char('A' + i % 26) + char('A' + i / 26 % 26) + char('A' + i / 676 % 26));
    return calls;
}

}  // namespace

// Band shares of a typical HF station (160 m .. 2 m) and modes: SSB, CW, then digital.
const Logs& LifetimeLogs() {
    static const Logs logs = [] {
        Logs l;
        l.dir = (std::filesystem::temp_directory_path() / "orvane-bench-worked").string() + "/";
        l.calls = MasterCalls();
        std::filesystem::create_directories(l.dir);
        // Repeated entries weight the draws: band 4 fills 6 of the 23 slots, and mode 1 fills 9 of
        // the 20.
        const int bands[] = {0, 1, 1, 2, 2, 2, 2, 3, 4, 4, 4, 4, 4, 4, 5, 6, 6, 6, 7, 8, 8, 9, 10};
        const int modes[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 5, 17, 17};
        std::mt19937 rng(42);
        // Some calls are worked again and again, most once or twice.
        std::geometric_distribution<std::size_t> popular(0.00003);
        for (int y = 0; y < kYears; ++y) {
            const int year = kFirstYear + y;
            std::string file = l.dir + LogFiles::LogFileName(year);
            // A year that is skipped draws nothing from rng, so rewriting only some years gives
            // different contents than a full first run.
            if (std::filesystem::exists(file) && std::filesystem::file_size(file) == std::uintmax_t{kQsosPerYear} * kQsoRecordSize)
                continue;
            std::FILE* out = std::fopen(file.c_str(), "wb");
            QsoRecord rec;
            InitQsoRecord(rec, 0);
            for (int i = 0; i < kQsosPerYear; ++i) {
                rec.callSign = l.calls[popular(rng) % l.calls.size()];
                // The integer step spreads a year's QSOs evenly over 365 days; with 5,256 QSOs a
                // year it would be 100 minutes.
                int minuteOfYear = i * (365 * 1440 / kQsosPerYear);
                int day = minuteOfYear / 1440;
                // Months are taken as 28 days long: day 300 becomes day 21 of month 11.
                rec.date = {static_cast<std::uint8_t>(day % 28 + 1), static_cast<std::uint8_t>(day / 28 % 12 + 1),
                            static_cast<std::uint16_t>(year)};
                rec.utc1 = {static_cast<std::uint8_t>(minuteOfYear % 60), static_cast<std::uint8_t>(minuteOfYear / 60 % 24)};
                rec.utc2 = rec.utc1;
                rec.band = static_cast<std::uint8_t>(bands[rng() % std::size(bands)]);
                rec.mode = static_cast<std::uint8_t>(modes[rng() % std::size(modes)]);
                rec.sentRst = rec.mode == 1 ? "59" : "599";
                rec.rcvdRst = rec.sentRst;
                // Two separate draws: 1 in 4 records get kReceived, and 1 in 3 of the rest get
                // kLotw.
                rec.qslFlags = rng() % 4 == 0 ? qsl::kReceived : (rng() % 3 == 0 ? qsl::kLotw : 0);
                PadQsoRecord(rec);
                SetRecordChecksum(rec);
                QsoBytes b = EncodeQsoRecord(rec);
                std::fwrite(b.data(), 1, b.size(), out);
            }
            std::fclose(out);
        }
        return l;
    }();
    return logs;
}

}  // namespace orvane::bench
