// A contest entry written by another logger in Cabrillo (2.0 or 3.0) taken in as a contest file
// of this program: the contest named by "CONTEST:", the mode and band of the entry's category,
// the year of its first QSO. Every QSO line becomes a record, resolved and scored in file order
// as the contest window scores it, so that the window opened on the file shows the score the
// entry earns. X-QSO lines stay out, as in the sponsor's scoring.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/CabrilloLog.h"
#include "contest/ContestImport.h"
#include "country/CountryTables.h"
#include "log/QsoRecord.h"

namespace orvane {

// What the entry's header says about the file to make: the mode from "CATEGORY-MODE:" (else from
// the QSOs: one mode class, or MIXED), the band from "CATEGORY-BAND:" where the contest is held
// per band and every QSO is on it (else all bands), the year of the first QSO, private
// numbering. A mode the contest does not offer falls back to one it does. None with a reason when
// the log has no QSO.
std::optional<ContestSelection> CabrilloSelection(const CabrilloLog& log, const ContestDescriptor& contest,
                                                  std::string& reason);

// The records of the QSO lines, in file order: country, continent and zones of the received
// call under the contest's country list, points and multipliers as the contest's checks give
// them (a duplicate at 0 points). uncertain counts the calls without a certain entity.
std::vector<QsoRecord> CabrilloContestRecords(const CabrilloLog& log, const ContestDescriptor& contest,
                                              const CountryTables& tables, long& uncertain);

}  // namespace orvane
