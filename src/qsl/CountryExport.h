// The text exports of the "Worked countries" window: the counts per entity, band and class
// (worked or confirmed), the entities still unconfirmed or missing, and the summary. Lines end
// with CR LF.
#pragma once

#include <string>
#include <vector>

#include "qsl/DxccStandings.h"

namespace orvane {

enum class CountryExportKind { Worked, Confirmed, Unconfirmed, Missing, Summary };

// "CntWrkd.TXT", "CntCfmd.TXT", "CntUcfmd.TXT", "CntMissg.TXT", "CntSum.TXT".
std::string CountryExportFileName(CountryExportKind kind);

// The number a confirmed cell shows: the card count for the card rules, the LoTW count for the
// LoTW rules, the larger of both for "Cards or LOTW"; 0 where the rule does not count it.
int ConfirmedCount(const StatCell& cell, ConfirmRule rule);

// rows: the window's list (every entity in "All" mode); allMode: whether it is "All".
std::string CountryExportText(CountryExportKind kind, const std::vector<EntityStanding>& rows, bool allMode,
                              AwardRange range, ConfirmRule rule);

}  // namespace orvane
