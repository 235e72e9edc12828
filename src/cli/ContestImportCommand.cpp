#include "cli/ContestImportCommand.h"

#include <cstdio>

#include "base/TextHelpers.h"
#include "cli/CliOptions.h"
#include "cli/CliStation.h"
#include "contest/AdifContestImport.h"
#include "contest/CabrilloImport.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestExport.h"
#include "contest/ContestExportFiles.h"
#include "contest/ContestFileKind.h"
#include "contest/ContestFiles.h"
#include "contest/ExchangeCheck.h"
#include "country/CountryData.h"
#include "exchange/CountryLookups.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: orvane-cli contest import DIR FILE [--contest NAME] [--skip-errors] [--backup DIR]\n";

int Fail(std::string text, int rc = 1) {
    for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, " ");
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    return rc;
}

std::string OneLine(std::string text) {
    for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, " ");
    return text;
}

// The score of a contest file as the contest window counts it when it opens the file: every
// QSO with the points and multipliers it was written with.
void PrintFileScore(CliStation& cli, const std::string& stem) {
    ContestEntry entry;
    std::string error;
    if (!LoadContestEntry(cli.station.logs(), RealFileSystem(), stem, entry, error)) {
        std::fprintf(stderr, "Error: %s\n", error.c_str());
        return;
    }
    const ContestTally tally = TallyContest(entry, {});
    const ContestScorer& s = *tally.scorer;
    std::printf("qsos=%ld dupes=%ld points=%ld mult1=%d mult2=%d score=%lld\n", s.qsos(), s.dupes(), s.points(),
                s.lists().total(1), s.lists().total(2), s.score());
}

int ImportCabrilloFile(const std::string& dir, const std::string& path, const std::string& text,
                       const std::map<std::string, std::string>& opts) {
    const CabrilloRead read = ReadCabrillo(text);
    if (!read.log) return Fail(path + " " + read.error);
    const CabrilloLog& log = *read.log;
    const ContestDescriptor* contest = nullptr;
    if (opts.count("--contest")) {
        contest = FindContestByName(opts.at("--contest"));
        if (!contest) return Fail("Unknown contest " + opts.at("--contest") + ".", 2);
    } else {
        contest = ContestOfCabrilloName(log.tag("CONTEST"));
        if (!contest) return Fail("Unknown contest \"" + log.tag("CONTEST") + "\": name it with --contest.");
    }
    if (!HasExchangeCheck(contest->check)) return Fail(std::string(contest->name) + ": " + std::string(exchangemsg::kNotYet));
    std::string reason;
    const std::optional<ContestSelection> selection = CabrilloSelection(log, *contest, reason);
    if (!selection) return Fail(path + ": " + reason);

    CliStation cli;
    if (!cli.open(dir)) return 2;
    if (!cli.useBackup(opts.count("--backup") ? opts.at("--backup") : "")) return 2;
    if (!cli.lockForWriting()) return 1;
    if (!cli.loadCountry()) return 1;
    cli.scanLogs();
    (void)ScanContestFiles(RealFileSystem(), cli.station.logs(), cli.messages);

    long uncertain = 0;
    std::vector<QsoRecord> records =
        CabrilloContestRecords(log, *contest, *cli.station.countryData->tables(), uncertain);
    const ContestImportResult r = WriteNewContestFile(cli.station.logs(), RealFileSystem(), *selection, records);
    if (!r.ok) return Fail(r.message);
    std::string message = r.message;
    if (uncertain > 0) message += "\r\n" + importmsg::Uncertain(uncertain);
    std::fprintf(stderr, "%s\n", OneLine(message).c_str());
    if (log.xQsos > 0) std::fprintf(stderr, "X-QSO lines not imported: %d\n", log.xQsos);
    if (log.qtcLines > 0) std::fprintf(stderr, "QTC lines not imported: %d\n", log.qtcLines);
    std::printf("%s\n", selection->stem.c_str());
    PrintFileScore(cli, selection->stem);
    if (cli.backupLost()) return 1;
    return cli.messages.errors() > 0 ? 1 : 0;
}

// Every contest of an ADIF file into a contest file of its own.
int ImportAdifFile(const std::string& dir, const std::string& path, const std::string& text,
                   const std::map<std::string, std::string>& opts) {
    CliStation cli;
    if (!cli.open(dir)) return 2;
    if (!cli.useBackup(opts.count("--backup") ? opts.at("--backup") : "")) return 2;
    if (!cli.lockForWriting()) return 1;
    if (!cli.loadCountry()) return 1;
    cli.scanLogs();
    (void)ScanContestFiles(RealFileSystem(), cli.station.logs(), cli.messages);
    std::shared_ptr<const CountryData> country = cli.station.countryData;
    const bool skip = opts.count("--skip-errors") > 0;
    AdifContestRead read = ReadAdifContests(
        text, {[country](int dxcc) { return EntityOfDxcc(*country, dxcc); }}, [&](const std::string& question) {
            std::fprintf(stderr, "%s\n", OneLine(question).c_str());
            return skip ? AdifErrorAnswer::Skip : AdifErrorAnswer::Abort;
        });
    if (read.aborted) return Fail(path + ": import aborted at a faulty record (--skip-errors skips them).");
    const std::string errorFile = JoinPath(cli.station.logs().dataDirectory(), kAdifErrorFile);
    for (const std::string& line : read.skipped) (void)AppendTextLine(RealFileSystem(), errorFile, line);
    if (!read.skipped.empty())
        std::fprintf(stderr, "%zu faulty records skipped, listed in %s\n", read.skipped.size(), errorFile.c_str());
    if (read.groups.empty()) return Fail(path + " holds no QSO.");

    int failures = 0;
    const CountryTables& tables = *country->tables();
    for (const AdifContestGroup& group : read.groups) {
        const ContestDescriptor* contest = opts.count("--contest") ? FindContestByName(opts.at("--contest")) : nullptr;
        if (!contest && group.key != kNoContestGroup) contest = FindContestByName(group.key);
        if (!contest || !HasExchangeCheck(contest->check)) {
            std::fprintf(stderr, "Error: Contest \"%s\": %zu QSOs not imported; %s\n", group.key.c_str(),
                         group.records.size(),
                         contest ? std::string(exchangemsg::kNotYet).c_str() : "name the contest with --contest.");
            ++failures;
            continue;
        }
        std::string reason;
        const std::optional<ContestSelection> selection = ImportSelection(*contest, group.records, -1, -1, reason);
        if (!selection) {
            std::fprintf(stderr, "Error: Contest \"%s\": %s\n", group.key.c_str(), reason.c_str());
            ++failures;
            continue;
        }
        long uncertain = 0;
        const OwnStation own = OwnStationOfGroup(group, *contest, tables, cli.station.ownCall);
        std::vector<QsoRecord> records = AdifContestRecords(group, *contest, own, tables, uncertain);
        const ContestImportResult r = WriteNewContestFile(cli.station.logs(), RealFileSystem(), *selection, records);
        if (!r.ok) {
            std::fprintf(stderr, "Error: Contest \"%s\" (%s): %s\n", group.key.c_str(), r.fileName.c_str(),
                         OneLine(r.message).c_str());
            ++failures;
            continue;
        }
        std::string message = r.message;
        if (uncertain > 0) message += "\r\n" + importmsg::Uncertain(uncertain);
        std::fprintf(stderr, "%s\n", OneLine(message).c_str());
        std::printf("%s\n", selection->stem.c_str());
        PrintFileScore(cli, selection->stem);
    }
    if (cli.backupLost()) return 1;
    return failures > 0 || cli.messages.errors() > 0 ? 1 : 0;
}

}  // namespace

int ContestImportCommand(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    auto opts = ParseOptions(args, 2, {"--skip-errors"}, {"--contest", "--backup"});
    if (!opts) return 2;
    IoResult<std::string> text = ReadWholeFile(RealFileSystem(), args[1]);
    if (!text.ok()) return Fail("cannot read " + args[1]);
    switch (ContestFileKindOf(text.value)) {
    case ContestFileKind::Cabrillo: return ImportCabrilloFile(args[0], args[1], text.value, *opts);
    case ContestFileKind::Edi: std::fputs("EDI import is not available yet.\n", stderr); return 1;
    case ContestFileKind::Adif: return ImportAdifFile(args[0], args[1], text.value, *opts);
    case ContestFileKind::Unknown: break;
    }
    return Fail(args[1] + " is no Cabrillo, ADIF or EDI contest log.");
}

}  // namespace orvane::cli
