// The country file's step of the start: the delivered file is placed in the working folder,
// the file is loaded, the bearings follow the own station and the log store gets its hooks.
#pragma once

#include <string>

#include "country/DeliveredCountryFile.h"

namespace orvane {

class Station;

// False when the country file cannot be loaded: the start ends.
bool LoadCountryFile(Station& station);

}  // namespace orvane
