// The award and statistics commands of orvane-cli: the QSO statistics with the worked counts,
// and the award exports (worked squares, IOTA, the scans, the DXCC application records).
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

// stats DIR [--vhf] [--country PREFIX]
int StatsCommand(const std::vector<std::string>& args);
// awards DIR locators|iota|cq|itu|wae|districts PREFIX|award [NAME]|dxcc [--vhf] [--file FILE]
//        [--classes CW,PHONE,RTTY,MIXED] [--bands 160,80,...] [--limit N]
int AwardsCommand(const std::vector<std::string>& args);

}  // namespace orvane::cli
