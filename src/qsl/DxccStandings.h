// The DXCC standings from the worked statistics: which entities are worked and confirmed per
// band and mode class, by the "Confirmed =" rule, and the totals the "Worked countries" window
// and orvane-cli show.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "awards/WorkedStatistics.h"

namespace orvane {

class CountryTables;

// What counts as confirmed ("Confirmed =").
enum class ConfirmRule { CardsOrLotw, Cards, Lotw, OnlyCards, OnlyLotw };
inline constexpr std::array<const char*, 5> kConfirmRuleNames{"Cards or LOTW", "QSL Cards", "LOTW", "Only QSL Cards",
                                                              "Only LOTW"};
bool CountsConfirmed(const StatCell& cell, ConfirmRule rule);

// The bands the main window shows: HF 160 m to 10 m, or VHF and up with the unknown band.
enum class AwardRange { Hf, Vhf };
int FirstBand(AwardRange range);
int LastBand(AwardRange range);
inline constexpr std::array<const char*, kStatClasses> kClassNames{"CW", "FONE", "REST"};

// One entity of the country file with its cells on all bands.
struct EntityStanding {
    int entry = 0;
    std::string prefix;
    std::string name;
    std::array<std::array<StatCell, kStatClasses>, kStatBands> cells{};

    bool workedIn(int firstBand, int lastBand, int cls = -1) const;
    bool confirmedIn(int firstBand, int lastBand, ConfirmRule rule, int cls = -1) const;
};

// The entities as the window lists them: country-file order, DXCC entities only, an entry with
// the prefix of the one before it left out; with onlyWorked only those worked on a band of the
// range.
std::vector<EntityStanding> EntityStandings(const WorkedStatistics& stats, const CountryTables& tables, AwardRange range,
                                            bool onlyWorked);

// How many entities are worked (and confirmed) per band and class, per band in any class, and
// over the range.
struct StandingsSummary {
    struct Figures {
        std::array<int, kStatClasses> perClass{};
        int any = 0;
    };
    std::array<Figures, kStatBands> workedPerBand{}, confirmedPerBand{};
    Figures workedSum, confirmedSum;      // " Sum": the per-band figures added up
    Figures workedTotal, confirmedTotal;  // " Total": distinct entities on any band of the range
};
StandingsSummary SummaryOf(const std::vector<EntityStanding>& rows, AwardRange range, ConfirmRule rule);

// Distinct entities worked, confirmed by card and confirmed through LoTW on any band and
// class: the standings' totals.
struct EntityTotals {
    int worked = 0, card = 0, lotw = 0;
};
EntityTotals TotalsOf(const std::vector<EntityStanding>& rows);

}  // namespace orvane
