/*
 * Implements "log list", "log dump" and "log add", and the band and mode lookups that "log add"
 * uses. List and add open a station folder and scan its yearly logs. Dump only sets the working
 * directory to the folder of one file and reads that file. Records are read through
 * LogFiles::ForEachQso with a callback, and add stores one record with WriteQso in the log file of
 * its own year. Argument errors give exit code 2; most failures to open, read or write files give
 * 1.
 */
#include "cli/LogCommands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "base/Bands.h"
#include "cli/CliStation.h"
#include "base/Clock.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "app/Station.h"
#include "log/LogMessages.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "cli/CliOptions.h"

namespace orvane::cli {

namespace {

// Succeeds only when from_chars takes the whole text without error. "12a", an empty text and a
// leading blank or "+" all fail, and so does a value that does not fit T.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// A text that parses as a number is only taken as an index in 0..kBandCount-1 and never falls
// through to the names, so "-1" gives -1. Otherwise the text is compared without case against the
// ADIF names of the bands below kUnknownBand.
int BandIndex(const std::string& text) {
    int n = 0;
    if (ParseNumber(text, n)) return n >= 0 && n < kBandCount ? n : -1;
    for (int i = 0; i < kUnknownBand; ++i)
        if (EqualNoCase(kBands[static_cast<std::size_t>(i)].adifName, text)) return i;
    return -1;
}

// It works the same way as BandIndex, but a name may match either the ADIF name, which is skipped
// when empty, or the display name. Modes from kOtherMode upward are reachable only by number.
int ModeIndex(const std::string& text) {
    int n = 0;
    if (ParseNumber(text, n)) return n >= 0 && n < kModeCount ? n : -1;
    for (int i = 0; i < kOtherMode; ++i) {
        const ModeInfo& m = kModes[static_cast<std::size_t>(i)];
        if ((!m.adifName.empty() && EqualNoCase(m.adifName, text)) || EqualNoCase(m.display, text)) return i;
    }
    return -1;
}

// Exactly one argument, the directory, is allowed. A missing one and a surplus one are reported
// differently, both with code 2.
int LogList(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        if (args.empty()) std::fputs("Error: DIR is missing.\n", stderr);
        else std::fprintf(stderr, "Error: Unexpected argument %s.\n", args[1].c_str());
        return 2;
    }
    CliStation cli;
    if (!cli.open(args[0])) return 1;
    LogFiles& logs = cli.station.logs();
    cli.scanLogs();
    const LogFileTable& table = logs.table();
    // The table is one-based. Each file is found in the data directory without regard to case, and
    // its QSOs are counted by a callback that only increments; false is passed where dump passes
    // its --all flag.
    for (int i = 1; i <= table.count(); ++i) {
        const LogFileEntry& e = table.at(i);
        std::string path = ResolveNoCase(RealFileSystem(), logs.dataDirectory(), e.name);
        long qsos = 0;
        std::string error;
        logs.ForEachQso(i, path, error, [&qsos](const QsoRecord&, int, int) { ++qsos; }, false);
        std::printf("%-12s %8ld  %s  %s\n", e.name.c_str(), qsos, FormatDateTime(e.first).c_str(),
                    FormatDateTime(e.last).c_str());
        // A read error of one file is reported and the listing goes on, but through the error
        // count it still makes the exit code 1.
        if (!error.empty()) cli.messages.error(error);
    }
    // loadErrors is the total of invalid records over all files read.
    if (logs.loadErrors() > 0)
        std::fprintf(stderr, "Warning: %ld invalid records skipped.\n", logs.loadErrors());
    // A file ignored by the scan or not read to its end makes the list incomplete.
    return cli.messages.errors() > 0 ? 1 : 0;
}

int LogDump(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs("Error: FILE is missing.\n", stderr);
        return 2;
    }
    // "--all" is the only option allowed after FILE.
    auto opts = ParseOptions(args, 1, {"--all"});
    if (!opts) return 2;
    bool all = opts->count("--all") > 0;
    CliStation cli;
    // The file must exist before anything is set up; no station folder is opened for a dump.
    if (!RealFileSystem().info(args[0]).exists) {
        cli.messages.error(logmsg::BulkOpenFailed(args[0]));
        return 1;
    }
    cli.station.setWorkingDirectory(DirectoryOf(args[0]));
    LogFiles& logs = cli.station.logs();
    std::string error;
    // Index -1 reads a file that is not looked up in the log table.
    logs.ForEachQso(
        -1, args[0], error,
        [](const QsoRecord& r, int, int index) {
            std::string band = r.band < kBandCount ? std::string(kBands[r.band].adifName) : "?";
            if (r.band == kUnknownBand) band = "???";
            std::printf("%6d %04u-%02u-%02u %02u:%02u %02u:%02u %-15s %-5s %s %-3s %-3s%s\n", index,
                        r.date.year, r.date.month, r.date.day, r.utc1.hour, r.utc1.minute, r.utc2.hour,
                        r.utc2.minute, r.callSign.str().c_str(), band.c_str(),
                        ModeText(r.mode, r.remarks.view()).c_str(), r.sentRst.str().c_str(),
                        r.rcvdRst.str().c_str(), r.deleted() ? "  (deleted)" : "");
        },
        all);
    if (!error.empty()) {
        cli.messages.error(error);
        return 1;
    }
    if (logs.loadErrors() > 0)
        std::fprintf(stderr, "Warning: %ld invalid records skipped.\n", logs.loadErrors());
    return 0;
}

int LogAdd(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs("Error: DIR is missing.\n", stderr);
        return 2;
    }
    auto opts = ParseOptions(args, 1, {},
                             {"--call", "--date", "--time", "--band", "--mode", "--freq", "--rst-sent", "--rst-rcvd",
                              "--backup"});
    if (!opts) return 2;
    // Reports a missing or empty value and returns null. All five values are asked for before the
    // check below, so one run reports every missing option, not only the first.
    auto need = [&](const char* key) -> const std::string* {
        auto it = opts->find(key);
        if (it == opts->end() || it->second.empty()) {
            std::fprintf(stderr, "Error: %s is missing.\n", key);
            return nullptr;
        }
        return &it->second;
    };
    const std::string* call = need("--call");
    const std::string* date = need("--date");
    const std::string* time = need("--time");
    const std::string* bandText = need("--band");
    const std::string* modeText = need("--mode");
    if (!call || !date || !time || !bandText || !modeText) return 2;

    int y = 0, m = 0, d = 0, hh = 0, mm = 0;
    // The date must be YYYY-MM-DD with dashes at positions 4 and 7, every part fully numeric, a
    // real date, and a year from 1901 to 2100. "2024-02-30" fails IsValidDate, and "1900-01-01"
    // fails the year range.
    bool dateOk = date->size() == 10 && (*date)[4] == '-' && (*date)[7] == '-' &&
                  ParseNumber(date->substr(0, 4), y) && ParseNumber(date->substr(5, 2), m) &&
                  ParseNumber(date->substr(8, 2), d) && IsValidDate(y, m, d) && y >= 1901 && y <= 2100;
    if (!dateOk) {
        std::fprintf(stderr, "Error: Invalid date %s.\n", date->c_str());
        return 2;
    }
    // The time is HHMM: "0930" gives 9:30, while "930" fails the length test.
    bool timeOk = time->size() == 4 && ParseNumber(time->substr(0, 2), hh) && ParseNumber(time->substr(2, 2), mm) &&
                  hh <= 23 && mm <= 59;
    if (!timeOk) {
        std::fprintf(stderr, "Error: Invalid time %s.\n", time->c_str());
        return 2;
    }
    int band = BandIndex(*bandText);
    int mode = ModeIndex(*modeText);
    // When both lookups fail, only the band is named.
    if (band < 0 || mode < 0) {
        std::fprintf(stderr, "Error: Unknown %s %s.\n", band < 0 ? "band" : "mode",
                     (band < 0 ? bandText : modeText)->c_str());
        return 2;
    }

    CliStation cli;
    if (!cli.open(args[0])) return 1;
    QsoRecord rec;
    InitQsoRecord(rec, 0);
    rec.callSign = UpperName(*call);
    // The date fields go in the order day, month, year, and the time fields in the order minute,
    // hour.
    rec.date = {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
    rec.utc1 = {static_cast<std::uint8_t>(mm), static_cast<std::uint8_t>(hh)};
    // Start and end time are the same.
    rec.utc2 = rec.utc1;
    rec.band = static_cast<std::uint8_t>(band);
    rec.mode = static_cast<std::uint8_t>(mode);
    // Without --freq, the frequency is the lower edge of the band; a lowerEdgeKHz of 14000 gives
    // 14000000 Hz.
    rec.frequencyHz = kBands[static_cast<std::size_t>(band)].lowerEdgeKHz * 1000;
    if (auto it = opts->find("--freq"); it != opts->end()) {
        std::int64_t hz = 0;
        // --freq is taken in whole hertz and must not be negative.
        if (!ParseNumber(it->second, hz) || hz < 0) {
            std::fprintf(stderr, "Error: Invalid frequency %s.\n", it->second.c_str());
            return 2;
        }
        rec.frequencyHz = hz;
    }
    // The RST texts are stored as given, without checks.
    if (auto it = opts->find("--rst-sent"); it != opts->end()) rec.sentRst = it->second;
    if (auto it = opts->find("--rst-rcvd"); it != opts->end()) rec.rcvdRst = it->second;

    // The backup as every command takes it: --backup DIR, else the working directory's BACKUP.
    auto backup = opts->find("--backup");
    if (!cli.useBackup(backup != opts->end() ? backup->second : std::string())) return 2;
    LogFiles& logs = cli.station.logs();
    // Once the input is good: a refused one leaves the folder as it was.
    if (!cli.lockForWriting()) return 1;
    cli.scanLogs();
    // The file is chosen by the QSO's own year, not by the current date.
    std::string name = LogFiles::LogFileName(y);
    int tableIndex = logs.FindLogFile(name);
    int index = -1;
    if (!logs.WriteQso(rec, name, {.create = true, .announce = true, .append = true}, index, tableIndex)) {
        std::fputs("Error: QSO not stored.\n", stderr);
        return 1;
    }
    // The file name and record index go to stdout, for scripts that need to find the new QSO.
    std::printf("%s %d\n", name.c_str(), index);
    std::fflush(stdout);  // before any error line of stderr that follows
    // The QSO is in the log, but its twin failed: the caller must not take that for success.
    return cli.backupLost() ? 1 : 0;
}

}  // namespace orvane::cli
