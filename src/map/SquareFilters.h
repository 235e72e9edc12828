// The band and mode filters of the worked-locator map, apart from the map so that the settings
// can keep them without the map's pictures.
#pragma once

#include <cstdint>

namespace orvane {

// Which squares the map shows: band n is bit n, mode class k bit k (CW, SSB, RTTY).
struct SquareFilters {
    std::uint32_t bands = (1u << 18) - 1;
    std::uint8_t modes = 7;
    bool passes(int band, int cls) const {
        return band >= 0 && band < 18 && cls >= 0 && cls < 3 && ((bands >> band) & 1u) && ((modes >> cls) & 1u);
    }
};

}  // namespace orvane
