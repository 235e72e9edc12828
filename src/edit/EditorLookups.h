// What the log editors look up beside the QSO itself: the contest files that lie between two
// listed QSOs of a yearly log, the print mark a typed key gives, whether a QSO's country needs
// the operator's decision, the WAE-only prefixes, and the lists of further QSOs of a call or a
// country.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "country/CountryResult.h"
#include "log/QsoRecord.h"

namespace orvane {

class CountryTables;
class LogFiles;
class LogFileTable;
class WorkedIndex;

// The last contest file of the table (a name not starting with "LOG_") whose first QSO is not
// later than after and whose last QSO is not earlier than before; 0 when none.
int ContestBetween(const LogFileTable& table, DateTimeValue before, DateTimeValue after);

// The print mark (0 nothing, 1 "P", 2 "n", 3 "N") after a key typed on the mark: " ", "P" or
// "p", "n" and "N" set theirs, any other key advances it.
int TypedPrintMark(int current, char key);

// Whether the country of rec needs the operator: its call's resolution is undetermined
// (nothing to resolve, several entries, maritime mobile, unknown) or names another entity than
// the one stored. result is the resolution.
bool CountryNeedsDecision(const CountryTables& tables, const QsoRecord& rec, CountryResult& result);
// A decision of the country dialog into the record: country, continent, zones (when the entity
// has exactly one), its state (1 for none) and the WAE country.
void ApplyCountryChoice(const CountryTables& tables, QsoRecord& rec, const CountryResult& result);

// The prefixes of the WAE-only entities, sorted, each once (the "(WAE)" choice).
std::vector<std::string> WaeOnlyPrefixes(const CountryTables& tables);

// "Show further QSOs": the QSOs of the call and its portable and prefixed forms, as "Worked
// also" lines, with their places (file index, record index).
inline constexpr std::size_t kCallQsoLimit = 500;
std::vector<std::string> CallQsoLines(const WorkedIndex& index, LogFiles& logs, std::string_view call,
                                      std::vector<std::pair<int, int>>* places = nullptr);
std::string CallQsosTitle(std::string_view call);     // "QSOs with station " + the base call
std::string CountryQsosTitle(std::string_view country);  // "QSOs with country " + country

}  // namespace orvane
