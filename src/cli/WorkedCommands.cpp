/*
 * Implements the worked command. It checks the options, opens the working directory, loads the
 * logs as start-up does and times that load. It then builds a query record for the call and asks
 * WorkedStatus, which reads earlier QSOs through a LogFilesWorkedReader over the station's logs.
 * It prints the status number with its label, then one line per hit with log file name, record
 * index, date, time, band, mode and call.
 */
#include "cli/WorkedCommands.h"

#include <chrono>

#include "base/Bands.h"
#include "base/TextHelpers.h"
#include "cli/CliStation.h"
#include "cli/LogCommands.h"
#include "country/ReferenceLists.h"
#include "app/TFileLoad.h"
#include "log/QsoRecordOps.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedStatus.h"

namespace orvane::cli {

int WorkedCommand(const std::vector<std::string>& args) {
    // Needs DIR and CALL; options start at index 2.
    if (args.size() < 2) return 2;
    int band = -1, mode = -1;
    bool stats = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--stats") {
            stats = true;
        } else if ((args[i] == "--band" || args[i] == "--mode") && i + 1 < args.size()) {
            // Both options share one branch: BandIndex or ModeIndex resolves the value, and a
            // negative index refuses it.
            bool isBand = args[i] == "--band";
            int& v = isBand ? band : mode;
            v = isBand ? BandIndex(args[i + 1]) : ModeIndex(args[i + 1]);
            if (v < 0) {
                std::fprintf(stderr, "Error: Unknown %s %s.\n", isBand ? "band" : "mode", args[i + 1].c_str());
                return 2;
            }
            ++i;
        } else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return 2;
        }
    }
    // Giving exactly one of the two is refused, because the query takes both or neither.
    if ((band < 0) != (mode < 0)) {
        std::fputs("Error: --band and --mode go together.\n", stderr);
        return 2;
    }
    CliStation cli;
    if (!cli.open(args[0])) return 1;
    Station& st = cli.station;

    // Only loadLogs is timed, and the time is printed only with --stats.
    const auto begin = std::chrono::steady_clock::now();
    // As the start-up loads them, without the statistics and the reference lists.
    if (!cli.loadLogs()) return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    QsoRecord rec;
    InitQsoRecord(rec, 0);
    rec.callSign.assign(UpperText(args[1]));
    // Without a band and mode no earlier QSO is "the same band and mode".
    rec.band = static_cast<std::uint8_t>(band < 0 ? 255 : band);
    rec.mode = static_cast<std::uint8_t>(mode < 0 ? 255 : mode);
    LogFilesWorkedReader reader(RealFileSystem(), st.logs());
    WorkedStatusResult r = WorkedStatus(st.worked(), reader, rec);

    if (stats)
        std::printf("Loaded QSOs: %zu in %.3f s\n", st.worked().count(), seconds);
    // A positive status takes its label from kWorkedLabels; zero or below prints " Not worked".
    std::printf("%s: %d%s\n", rec.callSign.str().c_str(), r.status,
                r.status > 0 ? std::string(kWorkedLabels[r.status]).c_str() : " Not worked");
    for (const WorkedHit& h : r.hits) {
        const QsoRecord& q = h.record;
        std::string bandText = q.band == kUnknownBand || q.band >= kBandCount
                                   ? std::string("???")
                                   : std::string(kBands[q.band].adifName);
        // Trailing spaces are cut from the mode text so the %-5s column pads it evenly.
        std::string modeText = ModeText(q.mode, q.remarks.view());
        while (!modeText.empty() && modeText.back() == ' ') modeText.pop_back();
        // The file name is looked up with at(), so an out-of-range fileIndex throws instead of
        // reading past the table.
        std::printf("%-12s %6d %04u-%02u-%02u %02u:%02u %-5s %-5s %s\n", st.logs().table().at(h.entry.fileIndex).name.c_str(),
                    h.entry.recordIndex, q.date.year, q.date.month, q.date.day, q.utc1.hour, q.utc1.minute,
                    bandText.c_str(), modeText.c_str(), q.callSign.str().c_str());
    }
    return 0;
}

}  // namespace orvane::cli
