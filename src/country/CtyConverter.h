// Turns the widely shared third-party country data ("cty.dat", with the ADIF entity numbers
// of its companion "cty.csv") into a country file of this program: entities with zones,
// positions and ADIF numbers; prefixes as non-overlapping range words that give, under the
// first-match range search, the entity of the longest prefix; zone variants as blocks of
// the same prefix; longer prefixes and exact calls as special calls; WAE-only entities in
// the WAE list. Continents and zones are checked, and what is written is loaded with the
// program's own reader: a result that would not load cleanly fails with the reason.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct CtyConversion {
    bool ok = false;
    std::string error;               // why it failed
    std::string text;                // the country file, CR LF lines
    std::string version;             // "4.34"
    std::vector<std::string> notes;  // what could not be carried over exactly
    int entities = 0, variants = 0, ranges = 0, specialCalls = 0, waeLines = 0;
};

// The version text of data dated year-month-day: weeks since 2015-01-01, as digit "." digit
// digit, so that newer data always have a greater version; empty after 2034.
std::string CtyVersionOfDate(int year, int month, int day);

// version: "D.DD" to set it; empty to take it from the data's date marker.
CtyConversion ConvertCtyToCountryFile(std::string_view ctyDat, std::string_view ctyCsv, std::string_view version = {});

}  // namespace orvane
