/*
 * Decodes the flat int16 table into closed outline rings. Each ring is stored as a point count n
 * followed by n pairs, longitude first, in hundredths of a degree. A count of zero, or a ring that
 * would run past the end of the table, stops decoding and keeps the rings already read.
 */
#include "map/LandOutline.h"

namespace orvane {

std::vector<std::vector<OutlinePoint>> LandOutlines() {
    const std::span<const std::int16_t> data = LandOutlineData();
    std::vector<std::vector<OutlinePoint>> rings;
    for (std::size_t i = 0; i < data.size();) {
        const std::size_t n = static_cast<std::size_t>(data[i++]);
        if (n == 0 || i + 2 * n > data.size()) break;  // a table cut short ends the rings
        std::vector<OutlinePoint> ring;
        ring.reserve(n);
        for (std::size_t k = 0; k < n; ++k, i += 2) ring.push_back({data[i] / 100.0, data[i + 1] / 100.0});
        rings.push_back(std::move(ring));
    }
    return rings;
}

}  // namespace orvane
