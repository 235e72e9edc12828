// Reading the country file into its tables: the block part (prefix ranges, entity lines and
// names), the WAE, R150S, special-call and translation sections, every error with its line,
// the sort and overlap check of the ranges and the summary for the start-up window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "country/CountryTables.h"

namespace orvane {

class FileSystem;
class Messages;
class Progress;
class StartupLog;

// Where a load reports: start-up lines with levels, boxes, the wait cursor.
struct CountryLoadSinks {
    Messages& messages;
    StartupLog& startup;
    Progress& progress;
};

// "Version " followed by digit, ".", digit, digit in the first line; "0.00" otherwise.
std::string ReadCountryFileVersion(FileSystem& fs, const std::string& path);
std::string CountryVersionOfText(std::string_view firstLine);

// Parses the text of a country file named fileName. nullopt after a reported failure.
std::optional<CountryTables> ParseCountryText(std::string_view text, std::string_view fileName,
                                              const CountryLoadSinks& sinks);
// A trial load without boxes or start-up lines, for a file before it is taken: true when the
// text loads without a warning or an error; problems receives those lines (levels 1 and 2).
bool CountryTextLoadsCleanly(std::string_view text, std::string_view fileName, Progress& progress,
                             std::vector<std::pair<int, std::string>>& problems);
// Reads dir + fileName and parses it; a missing file is reported with its box.
std::optional<CountryTables> ParseCountryFile(FileSystem& fs, const std::string& dir, const std::string& fileName,
                                              const CountryLoadSinks& sinks);

// The section a country file's text ends in: 'E', 'R', 'S' or 'T' after its last section line,
// 0 in the block part.
char LastCountrySection(std::string_view text);
// Special-call lines (each starting with a line break) made ready to be appended to a file of
// that text: behind a new "=S" line when the file does not end in the special-calls section,
// so that they never land in the WAE list or the translations.
std::string SpecialCallsAppendix(std::string_view fileText, std::string_view lines);
// The call and prefix (cut to 5) of every line of the special-call sections, upper case, in
// file order; lines without a blank are skipped.
std::vector<std::pair<std::string, std::string>> SpecialCallsOfText(std::string_view text);

}  // namespace orvane
