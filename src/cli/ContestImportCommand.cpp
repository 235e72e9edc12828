/*
 * Reads a contest log from a file and writes it as new contest files in a station folder.
 * ContestImportCommand tells the file's kind from its text and hands it to the Cabrillo, EDI, ADIF
 * or fixed-column reader. Every path opens the folder, sets the backup, locks the folder for
 * writing and loads the country file before it writes. The Cabrillo, ADIF and fixed-column paths
 * then print each new stem on stdout, followed by the score the file gives when opened; messages
 * and faults go to stderr.
 */
#include "cli/ContestImportCommand.h"

#include <algorithm>
#include <cstdio>

#include "app/SettingsFile.h"
#include "base/TextHelpers.h"
#include "cli/CliOptions.h"
#include "cli/CliStation.h"
#include "cli/ContestCommands.h"
#include "contest/AdifContestImport.h"
#include "contest/CabrilloImport.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestExport.h"
#include "contest/ContestExportFiles.h"
#include "contest/ContestFileKind.h"
#include "contest/EdiImport.h"
#include "contest/ContestMaskImport.h"
#include "contest/ContestStem.h"
#include "contest/ContestFiles.h"
#include "contest/ExchangeCheck.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "exchange/CountryLookups.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: orvane-cli contest import DIR FILE [--contest NAME] [--skip-errors] [--backup DIR]\n"
    "       orvane-cli contest import DIR FILE --contest NAME [--mask MASK] [--mode CW|SSB|RTTY|MIXED]\n"
    "                  [--year Y] [--skipped FILE] [--backup DIR]   # a text log in fixed columns\n";

// CRLF breaks become spaces so a multi-line message stays one stderr line; rc 2 marks a wrong
// argument.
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
        // A file that cannot be loaded only loses its score line; the caller's exit code is not
        // changed.
        return;
    }
    // The tally is made with an empty second argument; the two multiplier totals printed are those
    // of lists 1 and 2.
    const ContestTally tally = TallyContest(entry, {});
    const ContestScorer& s = *tally.scorer;
    std::printf("qsos=%ld dupes=%ld points=%ld mult1=%d mult2=%d score=%lld\n", s.qsos(), s.dupes(), s.points(),
                s.lists().total(1), s.lists().total(2), s.score());
}

int ImportCabrilloFile(const std::string& dir, const std::string& path, const std::string& text,
                       const std::map<std::string, std::string>& opts) {
    const CabrilloRead read = ReadCabrillo(text);
    // The whole Cabrillo text is read before the folder is touched; a read failure names the file.
    if (!read.log) return Fail(path + " " + read.error);
    const CabrilloLog& log = *read.log;
    const ContestDescriptor* contest = nullptr;
    if (opts.count("--contest")) {
        // --contest overrides the CONTEST tag; an unknown --contest name is a wrong argument (2),
        // while an unknown tag is a failure (1).
        contest = FindContestByName(opts.at("--contest"));
        if (!contest) return Fail("Unknown contest " + opts.at("--contest") + ".", 2);
    } else {
        contest = ContestOfCabrilloName(log.tag("CONTEST"));
        if (!contest) return Fail("Unknown contest \"" + log.tag("CONTEST") + "\": name it with --contest.");
    }
    // Contests without an exchange check cannot be imported.
    if (!HasExchangeCheck(contest->check)) return Fail(std::string(contest->name) + ": " + std::string(exchangemsg::kNotYet));
    std::string reason;
    // The selection holds the mode, band and stem of the new file, taken from the log and the
    // contest; a refusal gives its reason.
    const std::optional<ContestSelection> selection = CabrilloSelection(log, *contest, reason);
    if (!selection) return Fail(path + ": " + reason);

    CliStation cli;
    // On this path, a folder or backup fault returns 2, while lock and country faults return 1.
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
    // X-QSO lines of the log are only counted and reported.
    if (log.xQsos > 0) std::fprintf(stderr, "X-QSO lines not imported: %d\n", log.xQsos);
    // The QTCs are imported into the new stem after the QSOs; if they fail, the exit is 1 even
    // though the QSOs were written.
    const QtcImportResult qtcs = ImportCabrilloQtcs(cli.station.logs(), RealFileSystem(), log, *contest, selection->stem);
    if (!qtcs.message.empty()) {
        std::string text = qtcs.message;
        // Here CRLF becomes a line break rather than a space, so the QTC report keeps its lines.
        for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, "\n");
        std::fprintf(stderr, "%s%s\n", qtcs.failed ? "Error: " : "", text.c_str());
    }
    std::printf("%s\n", selection->stem.c_str());
    PrintFileScore(cli, selection->stem);
    // A lost backup or failed QTCs give 1 after the file was written and its score printed.
    if (cli.backupLost() || qtcs.failed) return 1;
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
    (void)LoadSettings(cli.station);  // the own call, for records without STATION_CALLSIGN
    cli.scanLogs();
    (void)ScanContestFiles(RealFileSystem(), cli.station.logs(), cli.messages);
    std::shared_ptr<const CountryData> country = cli.station.countryData;
    const bool skip = opts.count("--skip-errors") > 0;
    // The reader maps DXCC numbers to entities through the loaded country data. For each faulty
    // record it prints the question on stderr and answers Skip with --skip-errors, else Abort.
    AdifContestRead read = ReadAdifContests(
        text, {[country](int dxcc) { return EntityOfDxcc(*country, dxcc); }}, [&](const std::string& question) {
            std::fprintf(stderr, "%s\n", OneLine(question).c_str());
            return skip ? AdifErrorAnswer::Skip : AdifErrorAnswer::Abort;
        });
    if (read.aborted) return Fail(path + ": import aborted at a faulty record (--skip-errors skips them).");
    const std::string errorFile = JoinPath(cli.station.logs().dataDirectory(), kAdifErrorFile);
    // Each skipped record is appended to the error file of the data folder; the result of each
    // append is dropped.
    for (const std::string& line : read.skipped) (void)AppendTextLine(RealFileSystem(), errorFile, line);
    if (!read.skipped.empty())
        std::fprintf(stderr, "%zu faulty records skipped, listed in %s\n", read.skipped.size(), errorFile.c_str());
    if (read.groups.empty()) return Fail(path + " holds no QSO.");

    int failures = 0;
    const CountryTables& tables = *country->tables();
    for (const AdifContestGroup& group : read.groups) {
        // --contest names the contest for every group; otherwise each group's key is looked up,
        // unless it is the no-contest key.
        const ContestDescriptor* contest = opts.count("--contest") ? FindContestByName(opts.at("--contest")) : nullptr;
        if (!contest && group.key != kNoContestGroup) contest = FindContestByName(group.key);
        if (!contest || !HasExchangeCheck(contest->check)) {
            std::fprintf(stderr, "Error: Contest \"%s\": %zu QSOs not imported; %s\n", group.key.c_str(),
                         group.records.size(),
                         contest ? std::string(exchangemsg::kNotYet).c_str() : "name the contest with --contest.");
            // A group that cannot be imported is counted and passed over, so the other groups are
            // still written; any such group makes the exit 1.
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
    // Failures and scan errors both give 1, but only after every group has been tried.
    return failures > 0 || cli.messages.errors() > 0 ? 1 : 0;
}

// A text log in fixed columns, read with a transformation mask, into a new contest file.
int ImportAsciiFile(const std::string& dir, const std::string& path, const std::string& text,
                    const std::map<std::string, std::string>& opts) {
    const ContestDescriptor* contest = FindContestByName(opts.at("--contest"));
    // A check log cannot be the target of a fixed-column import.
    if (!contest || contest->isCheckLog()) return Fail("Unknown contest " + opts.at("--contest") + ".", 2);
    if (!HasExchangeCheck(contest->check)) return Fail(std::string(contest->name) + ": " + std::string(exchangemsg::kNotYet));
    // The mode defaults to mixed when offered, else to the lowest mode; --mode overrides it.
    int mode = contest->hasMode(kContestModeMixed) ? kContestModeMixed : -1;
    for (int m = 0; mode < 0 && m < kContestModeCount; ++m)
        if (contest->hasMode(m)) mode = m;
    if (opts.count("--mode")) mode = ContestModeOfText(opts.at("--mode"));
    if (!contest->hasMode(mode)) return Fail("The contest has no mode " + opts.at("--mode") + ".", 2);
    int year = SystemClock().now().date.year;
    if (opts.count("--year")) {
        const std::string& y = opts.at("--year");
        // --year must be exactly four digits within 1951 to 2050; anything else becomes 0 and is
        // refused.
        year = y.size() == 4 && std::all_of(y.begin(), y.end(), IsAsciiDigit) ? std::stoi(y) : 0;
        if (year < 1951 || year > 2050) return Fail("Invalid --year " + y + ".", 2);
    }
    const std::string mask = opts.count("--mask") ? opts.at("--mask") : std::string(kDefaultContestMask);
    if (mask.size() > kContestMaskLength) return Fail("The mask is longer than 100 characters.", 2);
    int band = kAllContestBands;
    // Without an all-bands choice, the loop counts down from kContestBandCount - 2 and keeps the
    // last match, so the lowest band offered wins: bands 2 and 5 give 2.
    if (!contest->hasBand(kAllContestBands))
        for (int b = kContestBandCount - 2; b >= 0; --b)
            if (contest->hasBand(b)) band = b;
    int period = 0;
    // The period is the first slot from 1 to 12 that has a name, or 0 for contests without
    // periods.
    for (int slot = 1; contest->periods && period == 0 && slot <= 12; ++slot)
        if (!(*contest->periods)[static_cast<std::size_t>(slot - 1)].empty()) period = slot;
    // The target is built with private numbering before the folder is opened; its stem names the
    // new file.
    ContestSelection target{contest, mode, band, kNumberingPrivate, false,
                            ComposeStem(StemCode(*contest, period), year, mode, band, kNumberingPrivate)};

    const std::vector<std::string> lines = TextLines(text);
    // The lines are read with the mask before the folder is touched; an input that is too big
    // stops the import.
    const ContestLinesRead read = ReadContestLines(lines, mask, target, year);
    if (read.tooBig) return Fail(std::string(asciimsg::kTooBig));

    CliStation cli;
    if (!cli.open(dir)) return 2;
    if (!cli.useBackup(opts.count("--backup") ? opts.at("--backup") : "")) return 2;
    if (!cli.lockForWriting()) return 1;
    if (!cli.loadCountry()) return 1;
    (void)LoadSettings(cli.station);  // the own call
    cli.scanLogs();
    (void)ScanContestFiles(RealFileSystem(), cli.station.logs(), cli.messages);
    std::vector<QsoRecord> records = read.records;
    long uncertain = 0;
    // The records get the own call and the country tables only after the folder's country file is
    // loaded.
    PrepareContestLines(records, *contest, cli.station.ownCall, *cli.station.countryData->tables(), uncertain);
    const ContestImportResult r = WriteNewContestFile(cli.station.logs(), RealFileSystem(), target, records);
    if (!r.ok) return Fail(r.message);
    // Skipped lines are listed on stderr only after the file was written; --skipped also writes
    // them, CRLF-ended, to that file.
    for (const std::string& line : read.skipped) std::fprintf(stderr, "skipped: %s\n", line.c_str());
    if (opts.count("--skipped") && !read.skipped.empty()) {
        std::string out;
        for (const std::string& line : read.skipped) out += line + "\r\n";
        if (!ReplaceFile(RealFileSystem(), opts.at("--skipped"), opts.at("--skipped") + "~", out).ok())
            std::fprintf(stderr, "Error writing file %s\n", opts.at("--skipped").c_str());
    }
    std::string message = asciimsg::Imported(r.imported);
    if (uncertain > 0) message += "\r\n" + importmsg::Uncertain(uncertain);
    std::fprintf(stderr, "%s\n", OneLine(message).c_str());
    (void)path;
    std::printf("%s\n", target.stem.c_str());
    PrintFileScore(cli, target.stem);
    if (cli.backupLost()) return 1;
    return cli.messages.errors() > 0 ? 1 : 0;
}

// A REG1TEST (EDI) entry into a new contest file, its faults named.
int ImportEdiFile(const std::string& dir, const std::string& text, const std::map<std::string, std::string>& opts) {
    CliStation cli;
    if (!cli.open(dir) || !cli.lockForWriting()) return 1;
    if (!cli.useBackup(opts.count("--backup") ? opts.at("--backup") : "")) return 1;
    // Without a loaded country file, the EDI import goes on with null tables.
    const bool country = cli.loadCountry() && cli.station.countryData && cli.station.countryData->loaded();
    // Only the contest files are scanned here, not the log files.
    LogFiles& logs = cli.station.logs();
    (void)ScanContestFiles(RealFileSystem(), logs, cli.messages);

    EdiImportRequest request;
    request.text = text;
    if (opts.count("--contest")) request.contestName = opts.at("--contest");
    const std::shared_ptr<const CountryTables> tables = country ? cli.station.countryData->tables() : nullptr;
    request.tables = tables.get();
    const EdiImportResult result = ImportEdi(logs, RealFileSystem(), request);
    // The faults are printed even when the import then fails.
    for (const std::string& fault : result.faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!result.ok) return Fail(result.error);
    std::printf("%s: %ld QSOs imported, %ld skipped.\n", result.fileName.c_str(), result.qsos, result.skipped);
    // Here the scans' errors do not change the exit code; only a lost backup does.
    return cli.backupLost() ? 1 : 0;
}

}  // namespace

int ContestImportCommand(const std::vector<std::string>& args) {
    // DIR and FILE must come first, and neither may start with "--".
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    auto opts = ParseOptions(args, 2, {"--skip-errors"}, {"--contest", "--backup", "--mask", "--mode", "--year", "--skipped"});
    if (!opts) return 2;
    IoResult<std::string> text = ReadWholeFile(RealFileSystem(), args[1]);
    if (!text.ok()) return Fail("cannot read " + args[1]);
    // The kind is judged from the file's text, not its name; an unknown kind is read as a
    // fixed-column log only when --contest is given.
    switch (ContestFileKindOf(text.value)) {
    case ContestFileKind::Cabrillo: return ImportCabrilloFile(args[0], args[1], text.value, *opts);
    case ContestFileKind::Edi: return ImportEdiFile(args[0], text.value, *opts);
    case ContestFileKind::Adif: return ImportAdifFile(args[0], args[1], text.value, *opts);
    case ContestFileKind::Unknown:
        if (opts->count("--contest")) return ImportAsciiFile(args[0], args[1], text.value, *opts);
        break;
    }
    return Fail(args[1] + " is no Cabrillo, ADIF or EDI contest log (a text log needs --contest and its --mask).");
}

}  // namespace orvane::cli
