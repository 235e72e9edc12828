/*
 * Scores a contest entry from the command line and prints a table per band, the totals, the score
 * and one closing key=value line. ContestScoreCommand reads the whole file and hands REG1TEST text
 * to ScoreEdiEntry; all other text goes through the Cabrillo reader. Both paths pick a contest
 * descriptor, load country tables with LoadCountryTables, score the entry and print through
 * PrintBands. Exit code 2 means a usage problem (no argument, bad options, or an unknown name
 * given with --contest on the Cabrillo path), 1 means a read, contest or country-file failure, and
 * 0 means a score was printed.
 */
#include "cli/ContestScoreCommand.h"

#include <cstdio>
#include <map>
#include <optional>

#include "base/Messages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "base/TextHelpers.h"
#include "cli/CliOptions.h"
#include "contest/CabrilloScore.h"
#include "contest/EdiImport.h"
#include "country/CountryFileParser.h"
#include "country/CountryMessages.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane::cli {

namespace {

// Start-up log that writes each line whose level is not Remark to stderr, one per line, and drops
// remarks.
class ErrorLines final : public StartupLog {
public:
    void add(StartupLevel level, std::string text) override {
        if (level != StartupLevel::Remark) std::fprintf(stderr, "%s\n", text.c_str());
    }
};

// The country file of the working folder (the station's own copy first), else the one
// delivered beside the program.
std::optional<CountryTables> LoadCountryTables(const std::string& workdir) {
    // Search order: the station's own file in the working folder, then the country file there,
    // then the country file in the program folder. An empty name means not found and moves the
    // search on.
    FileSystem& fs = RealFileSystem();
    std::string dir, name;
    if (!workdir.empty()) {
        dir = WithSlash(workdir);
        name = FindNoCase(fs, dir, countrymsg::kOwnFile);
        if (name.empty()) name = FindNoCase(fs, dir, countrymsg::kCountryFile);
    }
    if (name.empty()) {
        // dir is reset here so that the folder passed to ParseCountryFile is always the one where
        // the name was found.
        dir = WithSlash(ProgramDirectory());
        name = FindNoCase(fs, dir, countrymsg::kCountryFile);
    }
    if (name.empty()) {
        std::fputs("Error: no country file found (COUNTRY.TXT).\n", stderr);
        return std::nullopt;
    }
    // Parse messages and error lines go to stderr and progress is dropped; an empty result makes
    // the caller return 1.
    StreamMessages messages(stderr);
    ErrorLines lines;
    NullProgress progress;
    return ParseCountryFile(fs, dir, name, {messages, lines, progress});
}

std::string Counted(long n) { return std::to_string(n); }

// A band gets a row only when it has at least one QSO. The two multiplier columns come from
// lists().onBand for list 1 and list 2.
void PrintBands(const ContestScorer& s) {
    std::printf("Band    QSOs  Dupes   Points  Mult1  Mult2\n");
    for (int b = 0; b < kContestBandCount; ++b) {
        const BandTally& t = s.bands()[static_cast<std::size_t>(b)];
        if (t.qsos == 0) continue;
        // The label is printed with an explicit precision of its size, so printf reads only that
        // many characters from data().
        std::printf("%-5.*s %6ld %6ld %8ld %6d %6d\n", static_cast<int>(ContestBandLabel(b).size()),
                    ContestBandLabel(b).data(), t.qsos, t.dupes, t.points, s.lists().onBand(1, b),
                    s.lists().onBand(2, b));
    }
}

// A REG1TEST entry: points by the distance from the station's own locator.
int ScoreEdiEntry(const std::string& path, const std::string& text, const std::map<std::string, std::string>& opts) {
    // Reader faults are kept here and printed only after the contest and country tables are found
    // and scoring has run, so an early failure never shows them.
    std::vector<std::string> faults;
    const EdiLog log = ReadEdi(text, faults);
    std::string error;
    // Without --contest an empty name goes to EdiContest; a null result brings its reason in error
    // and ends with exit 1.
    const ContestDescriptor* contest = EdiContest(log, opts.count("--contest") ? opts.at("--contest") : "", error);
    if (!contest) {
        std::fprintf(stderr, "Error: %s %s\n", path.c_str(), error.c_str());
        return 1;
    }
    const std::optional<CountryTables> tables = LoadCountryTables(opts.count("--workdir") ? opts.at("--workdir") : "");
    if (!tables) return 1;
    const EdiScore result = ScoreEdi(log, *contest, *tables);
    for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
    for (const std::string& f : result.faults) std::fprintf(stderr, "%s\n", f.c_str());
    const ContestScorer& s = *result.scorer;
    const OwnStation& own = s.context().own;
    std::printf("Contest: %.*s (%s), own call %s (%s) in %s\n", static_cast<int>(contest->name.size()),
                contest->name.data(), log.value("TName").c_str(), own.call.c_str(), own.country.prefix.c_str(),
                own.locator.c_str());
    if (opts.count("--list")) {
        // records and scored are read with the same index, so scored must hold at least as many
        // entries as records. Each line shows HHMM, call, received number, points, any new
        // multipliers, DUPE and the scorer's message.
        for (std::size_t i = 0; i < result.records.size(); ++i) {
            const QsoRecord& r = result.records[i];
            const ScoredQso& q = result.scored[i];
            // The temporary built from the message lives until the end of the whole printf call,
            // so its c_str() stays valid while printing.
            std::printf("%02u%02u %-13s %-19s %5u %s%s%s%s%s\n", r.utc1.hour, r.utc1.minute, r.callSign.str().c_str(),
                        r.rcvdNr.str().c_str(), r.points, q.multipliers.new1 ? r.contMult1.str().c_str() : "",
                        q.multipliers.new1 && q.multipliers.new2 ? " " : "",
                        q.multipliers.new2 ? r.contMult2.str().c_str() : "", q.duplicate ? " DUPE" : "",
                        q.message.empty() ? "" : ("  " + q.message).c_str());
        }
    }
    PrintBands(s);
    // Unlike the Cabrillo total, the EDI total shows s.points() without taking QTC points off.
    std::printf("Total %6ld %6ld %8ld %6d %6d\n", s.qsos(), s.dupes(), s.points(), s.lists().total(1), s.lists().total(2));
    // CToSc holds the claimed score; ", claimed" and its value are appended only when it is not
    // empty.
    const std::string claimed = log.value("CToSc");
    std::printf("Score %lld%s%s\n", s.score(), claimed.empty() ? "" : ", claimed ", claimed.c_str());
    // One key=value line with the same figures, for scripts.
    std::printf("qsos=%ld dupes=%ld points=%ld mult1=%d mult2=%d score=%lld\n", s.qsos(), s.dupes(), s.points(),
                s.lists().total(1), s.lists().total(2), s.score());
    return 0;
}

}  // namespace

int ContestScoreCommand(const std::vector<std::string>& args) {
    // With no arguments the usage goes to stderr and the exit code is 2.
    if (args.empty()) {
        std::fputs("usage: orvane-cli contest score LOG|FILE.EDI [--contest NAME] [--list] [--workdir DIR]\n", stderr);
        return 2;
    }
    // Options start after the file argument: --list is a flag, while --contest and --workdir take
    // values. A null result means malformed options and exit 2.
    auto opts = ParseOptions(args, 1, {"--list"}, {"--contest", "--workdir"});
    if (!opts) return 2;
    IoResult<std::string> text = ReadWholeFile(RealFileSystem(), args[0]);
    if (!text.ok()) {
        std::fprintf(stderr, "Error: cannot read %s\n", args[0].c_str());
        return 1;
    }
    // The format is chosen from the file's content, not its extension.
    if (IsEdiText(text.value)) return ScoreEdiEntry(args[0], text.value, *opts);
    const CabrilloRead read = ReadCabrillo(text.value);
    if (!read.log) {
        std::fprintf(stderr, "Error: %s %s\n", args[0].c_str(), read.error.c_str());
        return 1;
    }
    const CabrilloLog& log = *read.log;
    const ContestDescriptor* contest = nullptr;
    // --contest overrides the log's CONTEST tag. An unknown name given on the command line is a
    // usage error (2); an unknown tag in the log is an entry error (1).
    if (opts->count("--contest")) {
        contest = FindContestByName(opts->at("--contest"));
        if (!contest) {
            std::fprintf(stderr, "Error: Unknown contest %s.\n", opts->at("--contest").c_str());
            return 2;
        }
    } else {
        contest = ContestOfCabrilloName(log.tag("CONTEST"));
        if (!contest) {
            std::fprintf(stderr, "Error: Unknown contest \"%s\": name it with --contest.\n", log.tag("CONTEST").c_str());
            return 1;
        }
    }
    // Contests without an exchange check are refused with the kNotYet text.
    if (!HasExchangeCheck(contest->check)) {
        std::fprintf(stderr, "Error: %.*s: %.*s\n", static_cast<int>(contest->name.size()), contest->name.data(),
                     static_cast<int>(exchangemsg::kNotYet.size()), exchangemsg::kNotYet.data());
        return 1;
    }
    const std::optional<CountryTables> tables = LoadCountryTables(opts->count("--workdir") ? opts->at("--workdir") : "");
    if (!tables) return 1;

    const bool list = opts->count("--list") > 0;
    // list is also passed to ScoreCabrillo; the listing below reads result.qsos only when it is
    // set.
    const CabrilloScore result = ScoreCabrillo(log, *contest, *tables, list);
    const ContestScorer& s = *result.scorer;
    const OwnStation& own = s.context().own;
    std::printf("Contest: %.*s (%s), own call %s (%s)\n", static_cast<int>(contest->name.size()), contest->name.data(),
                log.tag("CONTEST").c_str(), own.call.c_str(), own.country.prefix.c_str());
    if (list) {
        for (const ScoredCabrilloQso& q : result.qsos) {
            const QsoRecord& r = q.record;
            // The first column is the line field of the log line the QSO came from; r.mode must be
            // a valid index into kModes.
            std::printf("%5d %-4.*s %-4.*s %04u-%02u-%02u %02u%02u %-13s %-10s %3u %s%s%s%s%s\n", q.line->line,
                        static_cast<int>(TrimmedBandLabel(r.band).size()), TrimmedBandLabel(r.band).data(),
                        static_cast<int>(kModes[r.mode].display.size()), kModes[r.mode].display.data(), r.date.year,
                        r.date.month, r.date.day, r.utc1.hour, r.utc1.minute, r.callSign.str().c_str(),
                        r.rcvdNr.str().c_str(), r.points, q.scored.multipliers.new1 ? r.contMult1.str().c_str() : "",
                        q.scored.multipliers.new1 && q.scored.multipliers.new2 ? " " : "",
                        q.scored.multipliers.new2 ? r.contMult2.str().c_str() : "", q.scored.duplicate ? " DUPE" : "",
                        q.scored.message.empty() ? "" : ("  " + q.scored.message).c_str());
        }
    }
    PrintBands(s);
    // QTC points are taken off the Total points and shown on their own line only for contests with
    // QTC. For example, points 1200 with qtcPoints 200 print Total 1000 and QTCs 200, while the
    // key=value line keeps points=1200 and adds qtc=200.
    std::printf("Total %6ld %6ld %8ld %6d %6d\n", s.qsos(), s.dupes(), s.points() - s.qtcPoints(), s.lists().total(1),
                s.lists().total(2));
    if (contest->hasQtc()) std::printf("QTCs  %ld\n", s.qtcPoints());
    // X-QSO lines counted by the reader are not scored; the line appears only when there was at
    // least one.
    if (log.xQsos > 0) std::printf("X-QSO lines ignored: %d\n", log.xQsos);
    const std::string claimed = log.tag("CLAIMED-SCORE");
    std::printf("Score %lld%s%s\n", s.score(), claimed.empty() ? "" : ", claimed ", claimed.c_str());
    // The " qtc=" temporary built from Counted lives until the end of printf, so its c_str() is
    // valid during the call.
    std::printf("qsos=%ld dupes=%ld points=%ld%s mult1=%d mult2=%d score=%lld\n", s.qsos(), s.dupes(), s.points(),
                contest->hasQtc() ? (" qtc=" + Counted(s.qtcPoints())).c_str() : "", s.lists().total(1),
                s.lists().total(2), s.score());
    return 0;
}

}  // namespace orvane::cli
