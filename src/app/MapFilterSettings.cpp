/*
 * Converts the map filters between the settings fields and SquareFilters, masking away unknown
 * band and mode bits in both directions.
 */
#include "app/MapFilterSettings.h"

namespace orvane {

SquareFilters MapFiltersOf(const Settings& s) {
    SquareFilters filters;
    const std::uint32_t bands = s.mapBands & kMapBandBits;
    const std::uint8_t modes = s.mapModes & kMapModeBits;
    // When no bit survives the masks, the default-constructed filters are returned.
    if (bands == 0 && modes == 0) return filters;
    filters.bands = bands;
    filters.modes = modes;
    return filters;
}

void KeepMapFilters(Settings& s, const SquareFilters& filters) {
    s.mapBands = filters.bands & kMapBandBits;
    s.mapModes = static_cast<std::uint8_t>(filters.modes & kMapModeBits);
}

}  // namespace orvane
