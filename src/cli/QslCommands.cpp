/*
 * Implements "dxcc" and "lotw import". DxccCommand loads the country data and logs, builds the
 * entity standings from the station's statistics and prints one row per band and class that has
 * counts, then the totals. LotwImportCommand always runs a dry pass over the report and prints its
 * memo and counters, then imports it unless --dry-run was given. Zone questions are answered Yes
 * by CliZoneCheck, and correction questions are answered Yes to All with --yes-to-all and No to
 * All otherwise. Each answer is echoed to stderr.
 */
#include "cli/QslCommands.h"

#include <cstdio>

#include "base/Bands.h"
#include "cli/CliStation.h"
#include "country/ResolveCall.h"
#include "qsl/DxccStandings.h"
#include "qsl/LotwImport.h"

namespace orvane::cli {

namespace {

constexpr const char* kDxccUsage = "usage: orvane-cli dxcc DIR [--all]\n";
constexpr const char* kLotwUsage =
    "usage: orvane-cli lotw import DIR REPORT.ADI [--yes-to-all] [--dry-run] [--backup DIR]\n";

// Each CRLF pair becomes one space, so a question of several lines prints on one line: "A\r\nB"
// gives "A B". A lone "\n" is left as it is.
std::string OneLine(std::string_view text) {
    std::string s(text);
    for (std::size_t p; (p = s.find("\r\n")) != std::string::npos;) s.replace(p, 2, " ");
    return s;
}

// The zone check on stderr with the answer a script gives: a zone that is not one of the
// entity's keeps the old one.
class CliZoneCheck final : public Messages {
public:
    explicit CliZoneCheck(Messages& out) : out_(out) {}
    // Only YesNo questions are answered here, with Yes, and echoed to stderr with their answer;
    // every other question goes to out_ unchanged.
    Answer ask(MessageKind kind, std::string_view text, Buttons buttons) override {
        if (buttons != Buttons::YesNo) return out_.ask(kind, text, buttons);
        std::fprintf(stderr, "%s Yes\n", OneLine(text).c_str());
        return Answer::Yes;
    }

private:
    Messages& out_;
};

}  // namespace

int DxccCommand(const std::vector<std::string>& args) {
    // DIR must come first and must not look like an option.
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::fputs(kDxccUsage, stderr);
        return 2;
    }
    bool all = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--all") {
            all = true;
        } else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return 2;
        }
    }
    CliStation cli;
    // A folder that cannot be opened gives 2 here, while failed loading gives 1.
    if (!cli.open(args[0])) return 2;
    if (!cli.loadCountry() || !cli.loadLogs()) return 1;
    Station& st = cli.station;
    auto tables = st.countryData->tables();
    // Every band: the standings are not limited to the window's band range.
    std::vector<EntityStanding> rows = EntityStandings(st.statistics(), *tables, AwardRange::Hf, false);
    std::printf("%-7s %-5s %-5s %7s %5s %5s\n", "ENTITY", "BAND", "CLASS", "WORKED", "CARD", "LOTW");
    for (const EntityStanding& r : rows) {
        // An entity not worked on any band is printed only with --all, as a single row of dashes
        // and zeros.
        const bool worked = r.workedIn(0, kStatBands - 1);
        if (!worked) {
            if (all) std::printf("%-7s %-5s %-5s %7d %5d %5d\n", r.prefix.c_str(), "-", "-", 0, 0, 0);
            continue;
        }
        for (int b = 0; b < kStatBands; ++b)
            for (int c = 0; c < kStatClasses; ++c) {
                const StatCell& cell = r.cells[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)];
                // Cells with all three counts at zero are skipped, so a worked entity lists only
                // the bands and classes that have counts.
                if (cell.worked == 0 && cell.card == 0 && cell.lotw == 0) continue;
                std::printf("%-7s %-5s %-5s %7d %5d %5d\n", r.prefix.c_str(), std::string(BandName(b)).c_str(),
                            kClassNames[static_cast<std::size_t>(c)], cell.worked, cell.card, cell.lotw);
            }
    }
    // The totals are taken over every row, shown or not.
    const EntityTotals t = TotalsOf(rows);
    std::printf("Entities: worked %d, card %d, LOTW %d\n", t.worked, t.card, t.lotw);
    return 0;
}

int LotwImportCommand(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fputs(kLotwUsage, stderr);
        return 2;
    }
    bool yes = false, dry = false;
    std::string backup;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--yes-to-all") yes = true;
        else if (args[i] == "--dry-run") dry = true;
        else if (args[i] == "--backup" && i + 1 < args.size()) backup = args[++i];
        else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return 2;
        }
    }
    CliStation cli;
    if (!cli.open(args[0]) || !cli.useBackup(backup)) return 2;
    // A dry run takes no lock, since only the real import writes.
    if (!dry && !cli.lockForWriting()) return 1;
    if (!cli.loadCountry() || !cli.loadLogs()) return 1;
    Station& st = cli.station;
    CliZoneCheck zoneCheck(cli.messages);
    std::shared_ptr<const CountryData> country = st.countryData;
    // The corrections are taken with --yes-to-all and left otherwise.
    AskAll askCorrection = [yes](const std::string& question, bool) {
        std::fprintf(stderr, "%s %s\n", question.c_str(), yes ? "Yes to All" : "No to All");
        return yes ? AllAnswer::YesToAll : AllAnswer::NoToAll;
    };
    LotwServices services{st.logs(), st.fs(), st.worked(), zoneCheck, askCorrection,
                          [country](const std::string& call) -> std::optional<CallZones> {
                              // Returns no zones when no country data is loaded or the call does
                              // not resolve; only kResolved and kResolvedPortable count. The
                              // lambda holds its own shared_ptr to the country data.
                              if (!country || !country->loaded()) return std::nullopt;
                              CountryResult r;
                              ResolveCall(*country->tables(), call, {}, r, 0);
                              if (r.status != kResolved && r.status != kResolvedPortable) return std::nullopt;
                              return CallZones{r.cqZones, r.ituZones};
                          }};
    // The dry pass runs even without --dry-run, so the counters are printed before any change. A
    // report that cannot be opened gives 1.
    const LotwDryRun run = LotwDryRunOf(services, args[1]);
    if (!run.opened) return 1;
    for (const std::string& line : run.memo) std::printf("%s\n", line.c_str());
    std::printf("Read records: %ld\nMatching QSL records: %ld\nNew QSL records: %ld\n", run.counters.read,
                run.counters.matching, run.counters.fresh);
    if (dry) return 0;
    const LotwImportResult r = ImportLotwReport(services, args[1]);
    if (!r.opened) return 1;
    std::printf("LOTW marked: %ld, corrected: %ld\n", r.marked, r.corrected);
    // A failed write or a lost backup each make the exit code 1, after the marked and corrected
    // counts have been printed.
    bool failed = r.writeFailed > 0;
    if (failed) std::fprintf(stderr, "Error: %ld QSOs could not be written.\n", r.writeFailed);
    if (cli.backupLost()) failed = true;
    return failed ? 1 : 0;
}

}  // namespace orvane::cli
