// The REG1TEST ("EDI") entry of a VHF contest: the header with the station, the claimed totals
// and the longest distance ("ODX"), one line per QSO with its points and new-square and
// new-country marks, and the closing line. Lines end with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "contest/ContestExport.h"

namespace orvane {

// "50 MHz", "144 MHz" ... "10 GHz" for contest bands 6 to 13; empty for the others.
std::string_view EdiBandName(int contestBand);

// The longest distance of the QSOs of a log: the QSO's distance value (its points, divided by
// the band factor where squares bring a bonus), its call and locator.
struct Odx {
    std::string call, locator;
    long km = 0;
};
Odx OdxOf(const ContestTally& tally, const ContestDescriptor& contest);

// The mode code of a QSO line: 1 SSB, 2 CW, 3 SSB sent and CW received, 4 the reverse, 5 AM,
// 6 FM, 7 RTTY, 8 SSTV, 9 ATV, 0 any other.
char EdiModeCode(const QsoRecord& record);
// A text without its first locator, trimmed ("001 JO62QM" gives "001").
std::string WithoutLocator(std::string_view text);

// band: the contest band of a band log, 14 for all bands together.
std::string EdiText(const ExportContext& c, int band);

}  // namespace orvane
