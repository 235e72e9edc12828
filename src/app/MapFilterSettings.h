// The band and mode filters of the worked-locator map, kept with the station's settings so
// that the map opens as the user left it.
#pragma once

#include "app/Settings.h"
#include "map/SquareFilters.h"

namespace orvane {

// The stored filters; nothing stored (both zero): all bands, all modes.
SquareFilters MapFiltersOf(const Settings& settings);
// Into the settings, saved with them.
void KeepMapFilters(Settings& settings, const SquareFilters& filters);

}  // namespace orvane
