/*
 * Runs three orvane-cli commands on a log folder: the ADIF export and the text or CSV export, both
 * written to standard output, and the ADIF import from a file. Each checks its arguments, opens a
 * CliStation on the folder, loads only what it needs, runs the exchange routine and turns the
 * outcome into an exit code: 2 for usage, option or open errors, 1 for failed work, 0 for success.
 * Messages and counts go to standard error; only exported data and the import's summary line go to
 * standard output.
 */
#include "cli/AdifCommands.h"

#include <cstdio>

#include "app/StationServices.h"
#include "base/DateTime.h"
#include "cli/CliStation.h"
#include "country/CountryData.h"
#include "exchange/CountryLookups.h"
#include "exchange/AdifExport.h"
#include "exchange/AdifImport.h"
#include "exchange/TextExport.h"
#include "platform/Paths.h"

namespace orvane::cli {

namespace {

// Takes exactly ten characters read as year-month-day; "2021-03-07" gives 2021, 3, 7, and a date
// IsValidDate rejects gives no value.
std::optional<DateTimeValue> ParseDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || !IsValidDate(y, m, d))
        return std::nullopt;
    return EncodeDate(y, m, d);
}

class CliImportUi final : public AdifImportUi {
public:
    explicit CliImportUi(bool skip) : skip_(skip) {}
    // Line breaks in the question are flattened to spaces for one stderr line, followed by the
    // answer given without asking: SkipAll with --skip-errors, else Abort.
    AdifErrorAnswer inputError(const std::string& question) override {
        std::string q = question;
        for (std::size_t p; (p = q.find("\r\n")) != std::string::npos;) q.replace(p, 2, " ");
        std::fprintf(stderr, "%s %s\n", q.c_str(), skip_ ? "Yes to All" : "Abort");
        return skip_ ? AdifErrorAnswer::SkipAll : AdifErrorAnswer::Abort;
    }
    // The import always goes on; the command line cannot cancel it.
    bool progress(const std::string&, int) override { return true; }

private:
    bool skip_;
};

constexpr const char* kExportUsage =
    "usage: orvane-cli adif export DIR [--from YYYY-MM-DD --to YYYY-MM-DD] [--contests] > FILE\n";
constexpr const char* kTextExportUsage =
    "usage: orvane-cli export DIR [--form short|full|csv] [--from YYYY-MM-DD --to YYYY-MM-DD] [--contests] > FILE\n";
constexpr const char* kImportUsage =
    "usage: orvane-cli adif import DIR FILE [--skip-errors] [--convert-contests] [--backup DIR]\n";

}  // namespace

namespace {

// The period and the contest switch of an export, and for the text export its form; false
// (with the message said) on a wrong option.
bool ParseExportOptions(const std::vector<std::string>& args, ExportSelection& selection, TextForm* form) {
    // Options start at index 1, since args[0] is the folder.
    for (std::size_t i = 1; i < args.size(); ++i) {
        // An option whose value is missing at the end falls through to the unknown-option error.
        if ((args[i] == "--from" || args[i] == "--to") && i + 1 < args.size()) {
            auto d = ParseDate(args[i + 1]);
            if (!d) {
                std::fprintf(stderr, "Error: Invalid date %s.\n", args[i + 1].c_str());
                return false;
            }
            (args[i] == "--from" ? selection.period.from : selection.period.to) =
                *d + (args[i] == "--to" ? EncodeTime(23, 59) : 0);
            ++i;
        } else if (args[i] == "--contests") {
            selection.includeContests = true;
        } else if (form && args[i] == "--form" && i + 1 < args.size()) {
            const std::string& f = args[++i];
            if (f == "short") *form = TextForm::Short;
            else if (f == "full") *form = TextForm::Full;
            else if (f == "csv") *form = TextForm::Csv;
            else {
                std::fprintf(stderr, "Error: Unknown form %s (short, full or csv).\n", f.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return false;
        }
    }
    // A zero value on both ends means no period was given; one end without the other is refused.
    if ((selection.period.from == 0) != (selection.period.to == 0)) {
        std::fputs("Error: --from and --to go together.\n", stderr);
        return false;
    }
    if (selection.period.from > selection.period.to) {
        std::fputs("Error: Begin after end.\n", stderr);
        return false;
    }
    return true;
}

// Reports whether every byte reached standard output.
bool ToStdout(std::string_view piece) { return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size(); }

// The end of an export to standard output: its count, or why it failed.
int ExportDone(CliStation& cli, bool ok, long count) {
    // The flush catches write errors that were still in stdout's buffer.
    if (!ok || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "Error: %s\n", std::string(kFileWritingFailed).c_str());
        return 1;
    }
    std::fprintf(stderr, "%ld QSOs exported.\n", count);
    // A log file the scan refused (or could not mend) is missing from the export.
    if (cli.messages.errors() > 0) {
        std::fputs("Error: Not every log file was exported.\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int AdifExportCommand(const std::vector<std::string>& args) {
    // The first argument must be the folder, not an option.
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::fputs(kExportUsage, stderr);
        return 2;
    }
    AdifExportRequest request;
    // The request is parsed as its ExportSelection part; no form pointer is passed.
    if (!ParseExportOptions(args, request, nullptr)) return 2;
    CliStation cli;
    if (!cli.open(args[0])) return 2;
    // The ADIF export needs the country data for its prefix lookups; the text export does not load
    // it.
    if (!cli.loadCountry()) return 1;
    cli.scanLogs();
    std::shared_ptr<const CountryData> country = cli.station.countryData;
    // The lambda holds its own shared_ptr, so the country data lives as long as the lookup does.
    request.dxccOfPrefix = [country](std::string_view prefix) { return DxccOfPrefix(*country, prefix); };
    request.created = cli.station.clock().now();
    long count = 0;
    const bool ok = WriteAdifLog(cli.station.logs(), RealFileSystem(), request, ToStdout, count);
    return ExportDone(cli, ok, count);
}

int TextExportCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::fputs(kTextExportUsage, stderr);
        return 2;
    }
    TextExportRequest request;
    if (!ParseExportOptions(args, request, &request.form)) return 2;
    CliStation cli;
    if (!cli.open(args[0])) return 2;
    cli.scanLogs();
    long count = 0;
    const bool ok = WriteTextLog(cli.station.logs(), RealFileSystem(), request, ToStdout, count);
    return ExportDone(cli, ok, count);
}

int AdifImportCommand(const std::vector<std::string>& args) {
    // Both the folder and the ADIF file are required, and neither may look like an option.
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fputs(kImportUsage, stderr);
        return 2;
    }
    AdifImportOptions options;
    bool skip = false;
    std::string backup;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--skip-errors") skip = true;
        else if (args[i] == "--convert-contests") options.convertContests = true;
        else if (args[i] == "--backup" && i + 1 < args.size()) backup = args[++i];
        else {
            std::fprintf(stderr, "Error: Unknown option %s.\n", args[i].c_str());
            return 2;
        }
    }
    CliStation cli;
    // An open or backup setup failure is an argument error (2); the later failures give 1.
    if (!cli.open(args[0]) || !cli.useBackup(backup)) return 2;
    // The folder is locked before anything is loaded or written.
    if (!cli.lockForWriting()) return 1;
    if (!cli.loadCountry()) return 1;
    // Duplicates are found through the worked index: it holds every log first.
    if (!cli.loadLogs()) return 1;
    CliImportUi ui(skip);
    AdifImportResult r = ImportAdif(cli.station, args[1], options, ui);
    std::string message = r.message;
    // The result message is flattened to one stderr line, like the questions.
    for (std::size_t p; (p = message.find("\r\n")) != std::string::npos;) message.replace(p, 2, " ");
    std::fprintf(stderr, "%s\n", message.c_str());
    // An aborted import prints no counts and exits 1.
    if (r.aborted) return 1;
    std::printf("imported %ld, duplicates %ld, contests %ld, rejected %ld, uncertain %ld\n", r.imported, r.duplicates,
                r.contests, r.rejected, r.uncertain);
    // Each of these leaves the log short of what was asked or without its twin: never exit 0.
    bool failed = r.failed;
    if (r.failed) std::fputs("Error: Not every QSO was stored.\n", stderr);
    if (r.sortFailed) {
        std::fputs("Error: Sorting after the import failed.\n", stderr);
        failed = true;
    }
    // A lost backup also makes the command fail, even when every QSO was stored.
    if (cli.backupLost()) failed = true;
    return failed ? 1 : 0;
}

}  // namespace orvane::cli
