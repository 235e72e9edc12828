/*
 * The contest subcommands: listing the contest files of a folder, and composing the stem and empty
 * file of a new contest log. Both commands scan the folder's files first. contest new checks its
 * options against the contest's modes, bands and periods before it locks the folder for writing.
 * The mode text reader is shared with the import command.
 */
#include "cli/ContestCommands.h"

#include <cstdio>

#include "base/TextHelpers.h"
#include "cli/CliOptions.h"
#include "cli/CliStation.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestFiles.h"
#include "contest/ContestStem.h"
#include "contest/SelectContestModel.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane::cli {

namespace {

// A contest matches by its exact name, or, when it is not a check log, by its file code in any
// case.
const ContestDescriptor* FindContest(const std::string& text) {
    for (const ContestDescriptor& d : ContestCatalogue())
        if (d.name == text || (!d.isCheckLog() && EqualNoCase(std::string(d.fileCode), text))) return &d;
    return nullptr;
}

}  // namespace

int ContestModeOfText(const std::string& text) {
    const std::string m = UpperText(text);
    if (m == "CW") return kContestModeCw;
    if (m == "FONE" || m == "SSB" || m == "PHONE") return kContestModeFone;
    if (m == "RTTY" || m == "DIGI") return kContestModeRtty;
    if (m == "MIXED") return kContestModeMixed;
    return -1;
}

namespace {

// The upper-cased text must equal a band label; -1 when it matches none.
int ContestBandOf(const std::string& text) {
    const std::string b = UpperText(text);
    for (int i = 0; i < kContestBandCount; ++i)
        if (b == ContestBandLabel(i)) return i;
    return -1;
}

}  // namespace

// Every contest file of the folder: stem, contest, mode, band, QSOs, first and last QSO.
int ContestList(const std::vector<std::string>& args) {
    if (!OneDirectoryArgument(args)) return 2;
    CliStation cli;
    if (!cli.open(args[0])) return 1;
    LogFiles& logs = cli.station.logs();
    cli.scanLogs();
    (void)ScanContestFiles(RealFileSystem(), logs, cli.messages);
    const LogFileTable& table = logs.table();
    for (int i = 1; i <= table.count(); ++i) {
        const LogFileEntry& e = table.at(i);
        // The stem is the name without the contest extension; entries whose stem does not decode
        // or whose name is no contest file are left out.
        const std::string stem = e.name.substr(0, e.name.size() - kContestFileExtension.size());
        const std::optional<StemFields> f = DecodeStem(stem);
        if (!f || !IsContestFileName(e.name)) continue;
        std::printf("%-8s  %-40s %-8s %-4s %6ld  %s  %s\n", stem.c_str(), ContestLongName(stem).c_str(),
                    std::string(ContestModeLabel(f->mode)).c_str(), std::string(ContestBandLabel(f->band)).c_str(),
                    cli.countQsos(i), FormatDateTime(e.first).c_str(), FormatDateTime(e.last).c_str());
    }
    // Any error the scans reported makes the exit code 1, even after the list was printed.
    return cli.messages.errors() > 0 ? 1 : 0;
}

// The stem of a new contest log; its empty file (and twin) is made unless it exists.
int ContestNew(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs("Error: DIR is missing.\n", stderr);
        return 2;
    }
    auto opts = ParseOptions(args, 1, {}, {"--contest", "--mode", "--band", "--year", "--numbering", "--period",
                                          "--name", "--backup"});
    if (!opts) return 2;
    if (!opts->count("--contest")) {
        std::fputs("Error: --contest is missing.\n", stderr);
        return 2;
    }
    const ContestDescriptor* d = FindContest(opts->at("--contest"));
    if (!d) {
        std::fprintf(stderr, "Error: Unknown contest %s.\n", opts->at("--contest").c_str());
        return 2;
    }
    // The mode defaults to mixed when the contest offers it, else to its lowest-numbered mode;
    // --mode replaces it, and the result is then checked against the contest.
    int mode = d->hasMode(kContestModeMixed) ? kContestModeMixed : -1;
    for (int m = 0; mode < 0 && m < kContestModeCount; ++m)
        if (d->hasMode(m)) mode = m;
    if (opts->count("--mode")) mode = ContestModeOfText(opts->at("--mode"));
    if (!d->hasMode(mode)) {
        std::fprintf(stderr, "Error: The contest has no mode %s.\n", opts->count("--mode") ? opts->at("--mode").c_str() : "");
        return 2;
    }
    // The band defaults to all bands when offered, else to the lowest band the contest has.
    int band = d->hasBand(kAllContestBands) ? kAllContestBands : -1;
    for (int b = 0; band < 0 && b < kContestBandCount; ++b)
        if (d->hasBand(b)) band = b;
    // A contest with neither a band choice nor all bands, but more than one band, gets all bands:
    // with bits 0 and 2 of bands set, band is 0, and 1u << 0 differs from the mask.
    if (!d->bandSelectable && !d->hasBand(kAllContestBands) && d->bands != (1u << band)) band = kAllContestBands;
    if (opts->count("--band")) {
        band = ContestBandOf(opts->at("--band"));
        // --band is refused for contests whose band cannot be chosen, even for a band they have.
        if (band < 0 || !d->hasBand(band) || !d->bandSelectable) {
            std::fprintf(stderr, "Error: The contest offers no band %s.\n", opts->at("--band").c_str());
            return 2;
        }
    }
    // The default year is the current year from the clock of a station made just for this.
    int year = CliStation().station.clock().now().date.year;
    int numbering = 0, period = 0;
    // Each given number option must parse and lie in its range; text that stoi cannot read becomes
    // low - 1 and so fails the range test.
    auto number = [&](const char* name, int& value, int low, int high) {
        if (!opts->count(name)) return true;
        try {
            value = std::stoi(opts->at(name));
        } catch (...) {
            value = low - 1;
        }
        if (value >= low && value <= high) return true;
        std::fprintf(stderr, "Error: Invalid %s %s.\n", name, opts->at(name).c_str());
        return false;
    };
    if (!number("--year", year, 1951, 2050) || !number("--numbering", numbering, 0, 3) ||
        !number("--period", period, 1, 12))
        return 2;
    std::string code;
    if (d->isCheckLog()) {
        code = CheckLogName(opts->count("--name") ? opts->at("--name") : "");
        // A check log takes its code from --name; the code is checked together with the stem it
        // would give.
        if (auto refusal = CheckLogNameRefusal(code, ComposeStem(code, year, mode, band, numbering))) {
            std::fprintf(stderr, "Error: %.*s\n", static_cast<int>(refusal->size()), refusal->data());
            return 2;
        }
    } else {
        if (d->periods) {
            // The period starts at --period, or at 1, and moves to the first slot from there that
            // has a name: with no --period, slots 1 and 2 empty and slot 3 named, it becomes 3.
            if (period == 0) period = 1;
            while (period <= 12 && (*d->periods)[static_cast<std::size_t>(period - 1)].empty()) ++period;
            if (period > 12) return 2;
        }
        code = StemCode(*d, period);
    }
    const std::string stem = ComposeStem(code, year, mode, band, numbering);

    CliStation cli;
    // All options are checked before the folder is opened and locked, so a refused option writes
    // nothing.
    if (!cli.open(args[0]) || !cli.lockForWriting()) return 1;
    if (!cli.useBackup(opts->count("--backup") ? opts->at("--backup") : "")) return 1;
    LogFiles& logs = cli.station.logs();
    (void)ScanContestFiles(RealFileSystem(), logs, cli.messages);
    int table = logs.FindLogFile(stem + std::string(kContestFileExtension));
    if (!CreateContestFile(logs, stem + std::string(kContestFileExtension), table)) return 1;
    std::printf("%s\n", stem.c_str());
    return 0;
}

}  // namespace orvane::cli
