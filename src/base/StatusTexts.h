// The date and time texts of the status bar: "Jan 5, 2007" and "07:05 UTC".
#pragma once

#include <string>

#include "base/DateTime.h"

namespace orvane {

inline constexpr const char* kNetworkStandAlone = "Network: Stand-alone";

std::string StatusDateText(const CivilDate& date);
std::string StatusTimeText(const CivilTime& time);

}  // namespace orvane
