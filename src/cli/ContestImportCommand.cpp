#include "cli/ContestImportCommand.h"

#include <cstdio>

#include "cli/CliOptions.h"
#include "cli/CliStation.h"
#include "contest/ContestFiles.h"
#include "contest/EdiImport.h"
#include "platform/TextFiles.h"

namespace orvane::cli {

namespace {

constexpr const char* kUsage = "usage: orvane-cli contest import DIR FILE.EDI [--contest NAME] [--backup DIR]\n";

int Fail(const std::string& text, int rc = 1) {
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    return rc;
}

}  // namespace

int ContestImportCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    auto opts = ParseOptions(args, 2, {}, {"--contest", "--backup"});
    if (!opts) return 2;
    IoResult<std::string> text = ReadWholeFile(RealFileSystem(), args[1]);
    if (!text.ok()) return Fail("cannot read " + args[1]);
    // The kind of entry is told by its content, whatever the file is called.
    if (!IsEdiText(text.value)) return Fail(args[1] + " is no EDI file (no [REG1TEST;1] line at its start).");

    CliStation cli;
    if (!cli.open(args[0]) || !cli.lockForWriting()) return 1;
    if (!cli.useBackup(opts->count("--backup") ? opts->at("--backup") : "")) return 1;
    const bool country = cli.loadCountry() && cli.station.countryData && cli.station.countryData->loaded();
    LogFiles& logs = cli.station.logs();
    (void)ScanContestFiles(RealFileSystem(), logs, cli.messages);

    EdiImportRequest request;
    request.text = std::move(text.value);
    if (opts->count("--contest")) request.contestName = opts->at("--contest");
    const std::shared_ptr<const CountryTables> tables = country ? cli.station.countryData->tables() : nullptr;
    request.tables = tables.get();
    const EdiImportResult result = ImportEdi(logs, RealFileSystem(), request);
    for (const std::string& fault : result.faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!result.ok) return Fail(result.error);
    std::printf("%s: %ld QSOs imported, %ld skipped.\n", result.fileName.c_str(), result.qsos, result.skipped);
    return cli.backupLost() ? 1 : 0;
}

}  // namespace orvane::cli
