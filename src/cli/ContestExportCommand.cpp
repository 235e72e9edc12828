/*
 * Writes the entry files of one contest file, in the chosen form, from the folder's settings and
 * logs. The stem is checked first. Then the folder is opened, its settings loaded and its files
 * scanned before the contest entry is read. The options become export choices; the header is
 * proposed from the stored settings, then overridden by a header file and the kHz options. Each
 * file written goes to stdout and the export's message to stderr.
 */
#include "cli/ContestExportCommand.h"

#include <cstdio>

#include "app/ContestHeaderSettings.h"
#include "app/SettingsFile.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "cli/CliOptions.h"
#include "cli/CliStation.h"
#include "contest/ContestExportFiles.h"
#include "contest/ContestFiles.h"
#include "contest/ContestStem.h"
#include "platform/TextFiles.h"

namespace orvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: orvane-cli contest export DIR STEM [--form cabrillo3|cabrillo2|text|stf1|edi|dup|stat|adif|csv]\n"
    "           [--header FILE] [--checklog] [--band-logs] [--mode-logs] [--dup-list] [--xqso]\n"
    "           [--khz | --band] [--out DIR | --file FILE]\n";

// Prints the reason and returns rc, which is 1 unless a usage fault passes 2.
int Fail(const std::string& text, int rc = 1) {
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    return rc;
}

}  // namespace

int ContestExportCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    auto opts = ParseOptions(args, 2, {"--checklog", "--band-logs", "--mode-logs", "--dup-list", "--xqso", "--khz", "--band"},
                             {"--form", "--header", "--out", "--file"});
    if (!opts) return 2;
    ContestExportChoices choices;
    // An unknown --form shows the usage; without --form the choices keep their default form.
    if (opts->count("--form") && !ContestExportFormOfName(opts->at("--form"), choices.form)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string stem = UpperStem(args[1]);
    const std::optional<StemFields> fields = DecodeStem(stem);
    // A stem shorter than 6 characters is refused even when it decodes.
    if (stem.size() < 6 || !fields) return Fail(args[1] + " is no contest file stem (such as WWDX24C_).", 2);

    CliStation cli;
    if (!cli.open(args[0])) return 1;
    Station& st = cli.station;
    const bool settingsExist = !FindNoCase(RealFileSystem(), st.workingDirectory, kSettingsFileName).empty();
    // Settings that fail to load stop the export only when the settings file exists; a folder
    // without one goes on.
    if (!LoadSettings(st) && settingsExist) return Fail("the settings of " + args[0] + " cannot be used.");
    cli.scanLogs();
    (void)ScanContestFiles(RealFileSystem(), st.logs(), cli.messages);
    ContestExportRequest req;
    std::string error;
    if (!LoadContestEntry(st.logs(), RealFileSystem(), stem, req.entry, error)) return Fail(error);

    // A check-log contest always exports only the check log, whatever the options.
    choices.onlyCheckLog = opts->count("--checklog") > 0 || req.entry.contest->isCheckLog();
    choices.perBand = opts->count("--band-logs") > 0;
    choices.perMode = opts->count("--mode-logs") > 0;
    choices.dupList = opts->count("--dup-list") > 0;
    choices.dupesAsXQso = opts->count("--xqso") > 0;
    req.choices = choices;

    const StoredContestHeader stored = ContestHeaderOf(st.operatorSection);
    const bool northAmerica = st.operatorSection.country.continent == 4;
    // The station's call is used when set; otherwise the operator section's call is used.
    req.header = ProposeHeaderValues({req.entry.contest, stem, st.ownCall.empty() ? st.operatorSection.ownCall : st.ownCall,
                                      northAmerica, fields->band, fields->mode, choices.onlyCheckLog},
                                     stored);
    if (opts->count("--header")) {
        IoResult<std::string> text = ReadWholeFile(RealFileSystem(), opts->at("--header"));
        if (!text.ok()) return Fail("cannot read " + opts->at("--header"));
        if (!ReadHeaderValuesText(Utf8ToCp1252(text.value), req.header, error))
            return Fail(opts->at("--header") + " " + error);
    }
    // --band is tested after --khz, so when both are given kHz ends up off.
    if (opts->count("--khz")) req.header.kHz = true;
    if (opts->count("--band")) req.header.kHz = false;
    // The export's own call is the header's call, so a --header file can change it.
    req.ownCall = req.header.call;
    req.ownLocator = st.operatorSection.ownLocator;
    req.ownEntity = st.operatorSection.country.prefix;
    req.ownCountry = st.operatorSection.country.name;
    req.exportRoot = JoinPath(st.workingDirectory, st.settings.exportDirectory);
    if (opts->count("--out")) req.destination = opts->at("--out");
    if (opts->count("--file")) req.fileName = opts->at("--file");
    req.now = SystemClock().now();

    const ContestExportResult result = ExportContestEntry(RealFileSystem(), req);
    for (const std::string& f : result.files) std::printf("%s\n", f.c_str());
    std::string message = result.message;
    // The export's CRLF breaks become spaces so the message stays on one stderr line.
    for (std::size_t p; (p = message.find("\r\n")) != std::string::npos;) message.replace(p, 2, " ");
    if (!result.ok) return Fail(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    // A successful export still exits 1 when the scans reported errors.
    return cli.messages.errors() > 0 ? 1 : 0;
}

}  // namespace orvane::cli
