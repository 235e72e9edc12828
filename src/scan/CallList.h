// "Worked Calls": every logged QSO in call-sign order, straight from the worked index, a page
// of 19 at a time; in its second mode only the QSOs whose country is not in the country
// table, whose country can be replaced in every such QSO at once.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/GroupModify.h"
#include "log/QsoRecord.h"
#include "qso/WorkedIndex.h"

namespace orvane {

class LogFiles;

inline constexpr int kCallListRows = 19;
inline constexpr std::string_view kWorkedCallsCaption = "Worked Call Signs";
inline constexpr std::string_view kUndefinedCallsCaption = "Worked Call Signs of deleted or undefined countries";
inline constexpr std::array<std::string_view, 12> kCallListHeadings{
    " Call", " Date", " UTC", "MHz/kHz", " Mode", " Sent", " Rcvd", " Name/QTH/Remarks", "P", "S", "R", "Country"};

namespace callmsg {
inline constexpr std::string_view kDifferentCalls = "Group modification of different Call Signs not supported.";
inline constexpr std::string_view kEmptyCountry = "Function not possible for empty country.";
std::string ChangeQuestion(std::string_view country);
}  // namespace callmsg

struct CallListRow {
    WorkedEntry entry;
    std::array<std::string, 12> cells;
};

// The twelve columns of a QSO; fileName tells a contest QSO its QTH column.
std::array<std::string, 12> CallListCells(const QsoRecord& qso, std::string_view fileName);

// The rows from the position on (1 = the first entry of the index, or with undefinedOnly the
// first entry without a country): deleted and unreadable QSOs are skipped.
std::vector<CallListRow> FillCallListPage(const WorkedIndex& index, LogFiles& logs, bool undefinedOnly,
                                          std::size_t position, int rows = kCallListRows);
std::size_t CountUndefined(const WorkedIndex& index);
// The scroll bar's maximum: entries - page + 1, at least 1.
std::size_t CallListMaximum(std::size_t entries, std::size_t page);
// The position (1-based) of the first entry at or after the call (the last one when beyond).
std::size_t CallListSearch(const WorkedIndex& index, std::string_view call);

// Rows handed to Group Modify must show one call; their places go over as they are.
bool SameCall(const std::vector<CallListRow>& selected);
std::vector<QsoPlace> PlacesOf(const std::vector<CallListRow>& selected);

struct CountryChange {
    std::string newPrefix;      // the chosen entity's prefix
    std::uint8_t continent = 0; // and its continent
    std::string waeCountry;     // and the WAE country it gives the call ("" keeps the record's)
};
struct CountryChangeResult {
    long changed = 0;
    bool failed = false;  // a write failed (the writer said why); the walk ended there
};
// Every QSO without a country in the table whose Country is oldCountry gets the new one,
// rewritten through the log writer, which takes it out of the index and statistics and puts it
// back changed; a failed write puts the old QSO back, so the index stays as the file.
// waeOf(call) gives a changed QSO its WAE country (may be empty).
CountryChangeResult ChangeCountryComplete(const WorkedIndex& index, LogFiles& logs, std::string_view oldCountry,
                                          const CountryChange& change,
                                          const std::function<std::string(std::string_view)>& waeOf = {});

}  // namespace orvane
