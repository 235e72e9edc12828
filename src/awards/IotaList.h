// "Worked IOTA": the references worked on any band, with the matrix of the band range and
// the figures per continent, and the export "IOTA_wkd.TXT" summed over the band range.
#pragma once

#include <string_view>
#include <vector>

#include "awards/AwardMatrix.h"
#include "awards/WorkedStatistics.h"

namespace orvane {

class IotaNames;

inline constexpr std::string_view kIotaExportFile = "IOTA_wkd.TXT";
inline constexpr std::string_view kIotaExportTitle = "Choose file name for export of worked IOTA";
inline constexpr std::string_view kIotaCaption = "Worked IOTA";

// Every cell of the statistics' IOTA counts: (continent x 300 + number - 1), band, class.
std::vector<IotaCell> IotaTable(const WorkedStatistics& statistics);

// names may be null (no reference list): the rows carry the bare reference.
AwardList BuildIotaList(const std::vector<IotaCell>& iotas, BandSpan span, const IotaNames* names);
std::string IotaExportText(const std::vector<IotaCell>& iotas, BandSpan span, const IotaNames* names);

}  // namespace orvane
