/*
 * Implements two commands. CountryFromCty reads a CTY.DAT and its CSV companion, converts them to
 * country-file text on stdout, and writes a summary and notes to stderr. Resolve loads a country
 * file from a working folder and prints one tab-separated line per call, taking calls from the
 * arguments or else from stdin lines. Both return 2 for usage errors, 1 for read, convert or parse
 * failures, and 0 otherwise.
 */
#include "cli/CountryCommands.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "base/Messages.h"
#include "base/Progress.h"
#include "app/Startup.h"
#include "base/StartupLog.h"
#include "country/CountryFileParser.h"
#include "country/CountryMessages.h"
#include "country/CtyConverter.h"
#include "country/ResolveCall.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane::cli {

namespace {

// Start-up lines of a load: errors go to stderr, the summary is not needed here.
class ErrorLines final : public StartupLog {
public:
    void add(StartupLevel level, std::string text) override {
        if (level != StartupLevel::Remark) std::fprintf(stderr, "%s\n", text.c_str());
    }
};

// Joins the members 1..max with "/", so zones 14 and 15 give "14/15". Zone 0 is never tested, an
// empty set gives an empty string, and set must be able to test index max.
std::string Zones(const auto& set, std::size_t max) {
    std::string out;
    for (std::size_t z = 1; z <= max; ++z)
        if (set.test(z)) out += (out.empty() ? "" : "/") + std::to_string(z);
    return out;
}

}  // namespace

int CountryFromCty(const std::vector<std::string>& args) {
    std::string dat, csv, version;
    // The first non-option argument is the DAT file. A second positional argument, an unknown
    // option, or --csv or --version without a value clears dat and ends the loop through the comma
    // expression, which leads to the usage text.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--csv" && i + 1 < args.size()) csv = args[++i];
        else if (args[i] == "--version" && i + 1 < args.size()) version = args[++i];
        else if (dat.empty() && args[i].rfind("--", 0) != 0) dat = args[i];
        else dat.clear(), i = args.size();
    }
    if (dat.empty()) {
        std::fputs("usage: orvane-cli country from-cty CTY.DAT [--csv CTY.CSV] [--version D.DD]\n", stderr);
        return 2;
    }
    // Without --csv, cty.csv in the DAT file's folder is used.
    if (csv.empty()) csv = JoinPath(DirectoryOf(dat), "cty.csv");
    FileSystem& fs = RealFileSystem();
    IoResult<std::string> datText = ReadWholeFile(fs, dat);
    IoResult<std::string> csvText = ReadWholeFile(fs, csv);
    // Both files are read before either is checked; when both fail, the message names the DAT
    // file.
    if (!datText.ok() || !csvText.ok()) {
        std::fprintf(stderr, "Error: cannot read %s\n", (!datText.ok() ? dat : csv).c_str());
        return 1;
    }
    CtyConversion c = ConvertCtyToCountryFile(datText.value, csvText.value, version);
    if (!c.ok) {
        std::fprintf(stderr, "Error: %s\n", c.error.c_str());
        return 1;
    }
    // The converted text goes raw to stdout so it can be redirected, while the counts go to
    // stderr.
    std::fwrite(c.text.data(), 1, c.text.size(), stdout);
    std::fprintf(stderr,
                 "Version %s: %d entities in %d blocks, %d ranges, %d special calls, %d WAE lines.\n",
                 c.version.c_str(), c.entities, c.variants, c.ranges, c.specialCalls, c.waeLines);
    for (const std::string& note : c.notes) std::fprintf(stderr, "Note: %s\n", note.c_str());
    return 0;
}

int Resolve(const std::vector<std::string>& args) {
    std::string dir = DefaultWorkingDirectory();
    std::vector<std::string> calls;
    // --workdir replaces the default folder, any other argument starting with "--" is a usage
    // error, and the rest are calls.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--workdir" && i + 1 < args.size()) dir = args[++i];
        else if (args[i].rfind("--", 0) == 0) {
            std::fputs("usage: orvane-cli resolve [--workdir DIR] [CALL...]\n", stderr);
            return 2;
        } else calls.push_back(args[i]);
    }
    // The station's own copy when there is one, else the delivered file; nothing is written.
    FileSystem& fs = RealFileSystem();
    dir = WithSlash(dir);
    std::string name = FindNoCase(fs, dir, countrymsg::kOwnFile);
    if (name.empty()) name = FindNoCase(fs, dir, countrymsg::kCountryFile);
    // When neither file is found, the own-file name is still used, so ParseCountryFile runs and a
    // failed parse returns 1.
    if (name.empty()) name = std::string(countrymsg::kOwnFile);
    StreamMessages messages(stderr);
    ErrorLines lines;
    NullProgress progress;
    std::optional<CountryTables> tables = ParseCountryFile(fs, dir, name, {messages, lines, progress});
    if (!tables) return 1;

    // Columns: call, status, prefix, DXCC prefix, ADIF code (0 without an entry), continent, CQ
    // zones, ITU zones, WPX prefix, name.
    auto one = [&](const std::string& call) {
        CountryResult r;
        ResolveCall(*tables, call, "", r, 0, nullptr);
        // Continent 0 and values above 6 print an empty column.
        static constexpr const char* kContinents[] = {"", "EU", "AS", "AF", "NA", "SA", "OC"};
        int adif = r.entry ? tables->entry(r.entry).adifCode : 0;
        std::printf("%s\t%d\t%s\t%s\t%d\t%s\t%s\t%s\t%s\t%s\n", call.c_str(), r.status, r.prefix.c_str(),
                    r.dxccPrefix.c_str(), adif, kContinents[r.continent <= 6 ? r.continent : 0],
                    Zones(r.cqZones, 40).c_str(), Zones(r.ituZones, 90).c_str(), r.wpxPrefix.c_str(), r.name.c_str());
    };
    if (!calls.empty()) {
        for (const std::string& c : calls) one(c);
        return 0;
    }
    std::string line;
    // In stdin mode, trailing CR and spaces are stripped and empty lines are skipped; leading
    // spaces are kept.
    while (std::getline(std::cin, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) one(line);
    }
    return 0;
}

}  // namespace orvane::cli
