// "Worked Locators (Squares)": the worked squares of the band range in AA00 ... RR99 order
// with their matrix and detail figures, and the export "LOC_wkd.TXT" of every square and band.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "awards/AwardMatrix.h"
#include "awards/WorkedStatistics.h"

namespace orvane {

inline constexpr std::string_view kLocatorExportFile = "LOC_wkd.TXT";
inline constexpr std::string_view kLocatorExportTitle = "Choose file name for export of worked squares";
inline constexpr std::string_view kLocatorCaption = "Worked Locators (Squares)";
inline constexpr int kSquareCount = 18 * 18 * 10 * 10;

// "AA00" for square number 0 ... "RR99" for 32399.
std::string SquareText(int number);
// The number of a counted square ("JO62", anything after the fourth character ignored); -1
// for anything else.
int SquareNumberOf(std::string_view square);

// Every cell of the statistics' squares: square number (AA00 = 0 ... RR99), band, class.
std::vector<SquareCell> SquareTable(const WorkedStatistics& statistics);

// The list of the squares worked on a band of the range; the figures per band of the range.
AwardList BuildLocatorList(const std::vector<SquareCell>& squares, BandSpan span);
// Six blocks, worked then confirmed, each for CW, FONE and REST, over all 18 bands.
std::string LocatorExportText(const std::vector<SquareCell>& squares);

}  // namespace orvane
