#include "cli/LogMaintenanceCommands.h"

#include <charconv>

#include "cli/CliStation.h"
#include "contest/ContestFiles.h"
#include "log/LogCheck.h"
#include "log/LogSort.h"
#include "platform/Paths.h"

namespace orvane::cli {

namespace {

// The backup folder: --backup DIR, else the folder "BACKUP" of the working directory.
bool SetBackup(CliStation& cli, const std::vector<std::string>& args, std::size_t from) {
    std::string dir;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (args[i] == "--backup" && i + 1 < args.size()) dir = args[++i];
        else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return false;
        }
    }
    return cli.useBackup(dir);
}

}  // namespace

int LogCheckCommand(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    CliStation cli;
    if (!cli.open(args[0]) || !SetBackup(cli, args, 1)) return 2;
    // The scans mend what a crash left (the report tells it) and list the files they refused;
    // the contest files are checked with the yearly logs.
    cli.station.logs().ScanLogFiles();
    (void)ScanContestFiles(RealFileSystem(), cli.station.logs(), cli.messages);
    LogCheckResult result = CheckLogs(cli.station.logs(), RealFileSystem(), &cli.station.country());
    for (const std::string& line : result.lines) std::printf("%s\n", line.c_str());
    std::printf("%s\n", result.summary.c_str());
    return result.ok() ? 0 : 1;
}

int LogSortCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return 2;
    int year = 0;
    auto [end, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), year);
    if (ec != std::errc() || end != args[1].data() + args[1].size() || year < 1901 || year > 2199) {
        std::fprintf(stderr, "Error: Invalid year %s.\n", args[1].c_str());
        return 2;
    }
    CliStation cli;
    if (!cli.open(args[0]) || !SetBackup(cli, args, 2)) return 2;
    if (!cli.lockForWriting()) return 1;
    LogFiles& logs = cli.station.logs();
    cli.scanLogs();
    std::string name = LogFiles::LogFileName(year);
    if (FindNoCase(RealFileSystem(), logs.dataDirectory(), name).empty()) {
        std::fprintf(stderr, "Error: No log file %s.\n", name.c_str());
        return 1;
    }
    // As the menu entry sorts: no question, gaps squeezed, doubles removed.
    SortOutcome out = SortLogFile({logs, RealFileSystem(), cli.messages, cli.progress, &cli.station.country()},
                                  name, {.squeezeGaps = true, .removeDoubles = true});
    const bool backupLost = cli.backupLost();
    if (out == SortOutcome::Failed) {
        std::fprintf(stderr, "Error: Sorting of %s failed.\n", name.c_str());
        return 1;
    }
    return backupLost ? 1 : 0;
}

}  // namespace orvane::cli
