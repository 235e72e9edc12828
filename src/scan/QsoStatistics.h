// "QSO Statistics": the QSOs of the whole log per band and mode class (all entities or one),
// per band and continent, how many calls were worked how many times and on how many bands,
// and the shares of QSOs with QSL sent and card received. Computed from the worked index and
// the worked statistics in one pass each; no log file is read.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "awards/AwardMatrix.h"
#include "qso/WorkedIndex.h"

namespace orvane {

class CountryTables;
class WorkedStatistics;

inline constexpr std::string_view kQsoStatisticsCaption = "QSO Statistics";
inline constexpr std::string_view kAllCountries = "-all-";
inline constexpr int kMaxTimesCounted = 50;
inline constexpr int kCallTableColumns = 20;  // X = 1..20, then ">=21"

struct QsoStatistics {
    // QSOs per class (CW, FONE, REST) and band, of the chosen entity (0: all).
    std::array<std::array<long, kBandCount>, 3> bandClass{};
    // QSOs per continent (1 EU ... 6 OC; 0 unknown is not shown) and band, from the entities' counters.
    std::array<std::array<long, kBandCount>, 7> bandContinent{};
    // Calls with X QSOs (index X, 1..50; more than 50 count as 50) and on X bands (1..18).
    std::array<long, kMaxTimesCounted + 1> timesWorked{};
    std::array<long, kBandCount + 1> bandsWorked{};
    long calls = 0;
    long qsos = 0;  // every QSO of the index
};

// The walk over the index in key order: consecutive entries of one call key are one call
// (the last call too). entity: the country number of the index (0 for "-all-").
void CountIndex(const WorkedIndex& index, int entity, QsoStatistics& out);
// The band and continent table from the entities' worked counters.
void CountContinents(const WorkedStatistics& statistics, const CountryTables& tables, QsoStatistics& out);

// part x 100 div whole + " %", or "--" when there is nothing to divide by.
std::string SharePercent(long part, long whole);
// The chosen entity's card share over the bands of the range and the three classes.
std::string EntityCardShare(const WorkedStatistics& statistics, int entity, BandSpan span);

// The call tables as the window shows them: row "wkd X times" and row "wkd on X bands", the
// columns X = 1..20, ">=21" (21..50) and "Calls total".
struct CallTableRow {
    std::array<long, kCallTableColumns + 2> cells{};
};
CallTableRow TimesRow(const QsoStatistics& s);
CallTableRow BandsRow(const QsoStatistics& s);

// The stations behind a cell of the call tables: every call with exactly x QSOs (x = 21 in
// the ">=21" column: 21 or more) or on exactly x bands, at most the first 50 QSOs of each
// call, at most 1000 in all.
enum class CallTableKind { Times, Bands };
std::vector<WorkedEntry> StationsWorked(const WorkedIndex& index, CallTableKind kind, int x, bool atLeast);
// "Stations worked 3-fold" or "Stations worked on 3 bands".
std::string StationsWorkedTitle(CallTableKind kind, int x);

// The window's figures as text, for the command line: the band and mode table, the band and
// continent table, the call tables and the shares.
std::string QsoStatisticsText(const QsoStatistics& s, BandSpan span, const std::string& sentShare,
                              const std::string& receivedShare);

}  // namespace orvane
