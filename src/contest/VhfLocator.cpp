#include "contest/VhfLocator.h"

#include <algorithm>
#include <cmath>

#include "base/GreatCircle.h"
#include "base/Locator.h"

namespace orvane {

std::optional<double> VhfDistance(const OwnStation& own, std::string_view locator) {
    // Five characters pass the validity test but name no subsquare: no locator of a QSO.
    if ((locator.size() != 4 && locator.size() != 6) || !IsValidLocator(locator)) return std::nullopt;
    double lon = 0, lat = 0;
    if (!LocatorToPosition(locator, lon, lat)) return std::nullopt;
    if (!own.positionKnown) return 0.0;
    double km = 0, bearing = 0;
    GreatCircle(lon, lat, own.longitude, own.latitude, km, bearing);
    return km;
}

std::optional<long> VhfDistanceKm(const OwnStation& own, std::string_view locator) {
    const std::optional<double> km = VhfDistance(own, locator);
    if (!km) return std::nullopt;
    return std::lround(*km);
}

int NrauBandFactor(int band) {
    switch (band) {
    case 13: return 2;
    case 14: return 3;
    case 15: return 4;
    case 16: return 5;
    default: return 1;
    }
}

std::optional<long> NrauPoints(const OwnStation& own, std::string_view locator, int band) {
    const std::optional<double> km = VhfDistance(own, locator);
    if (!km) return std::nullopt;
    const long up = std::max(1L, static_cast<long>(std::ceil(*km)));
    // A mistyped far locator on 10 GHz must not wrap the 16-bit points.
    return std::min(up * NrauBandFactor(band), 65535L);
}

}  // namespace orvane
