/*
 * Computes the distance with the haversine formula and the initial bearing from the spherical law
 * of cosines, taking inputs in hundredths of a degree. Both outputs are zeroed first, so every
 * early return leaves 0 and 0.
 */
#include "base/GreatCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane {

void GreatCircle(double toLongitude, double toLatitude, double fromLongitude, double fromLatitude,
                 double& distanceKm, double& bearingDeg) {
    distanceKm = 0;
    bearingDeg = 0;
    // Only the longitudes are tested against kNoPosition.
    if ((toLongitude == fromLongitude && toLatitude == fromLatitude) || toLongitude == kNoPosition ||
        fromLongitude == kNoPosition)
        return;
    if (!std::isfinite(toLongitude) || !std::isfinite(toLatitude) || !std::isfinite(fromLongitude) ||
        !std::isfinite(fromLatitude))
        return;

    // Converts hundredths of a degree to radians: 9000 gives pi/2.
    constexpr double kRad = std::numbers::pi / 18000.0;
    double phi1 = fromLatitude * kRad, lambda1 = fromLongitude * kRad;
    double phi2 = toLatitude * kRad, lambda2 = toLongitude * kRad;
    double dLambda = lambda2 - lambda1;

    double s1 = std::sin((phi2 - phi1) / 2), s2 = std::sin(dLambda / 2);
    // Rounding can push a a hair past 1 for antipodal points; the square root of 1 - a must
    // stay real.
    double a = std::clamp(s1 * s1 + std::cos(phi1) * std::cos(phi2) * s2 * s2, 0.0, 1.0);
    // c is the central angle in radians, so multiplying by the radius gives the arc length in
    // kilometres.
    double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    distanceKm = c * kEarthRadiusKm;

    double divisor = std::sin(c) * std::cos(phi1);
    double bearing;
    if (std::fabs(divisor) < 1e-12) {
        // From a pole, or to the antipode: the formula has no answer.
        bearing = fromLatitude >= 9000 ? std::numbers::pi : 0;
    } else {
        // The clamp keeps rounding from pushing acos outside its domain.
        double w = std::clamp((std::sin(phi2) - std::sin(phi1) * std::cos(c)) / divisor, -1.0, 1.0);
        // acos gives only 0..pi, which is east or due south.
        bearing = std::acos(w);
        // A negative sine of the longitude difference means the target lies west, so the bearing
        // is mirrored to 2 pi minus it.
        if (std::sin(dLambda) < 0) bearing = 2 * std::numbers::pi - bearing;
    }
    bearingDeg = bearing * 180 / std::numbers::pi;
    // The negated test also catches NaN, and a bearing that rounds up to 360 wraps to 0.
    if (!(bearingDeg >= 0) || bearingDeg >= 360) bearingDeg = 0;
}

}  // namespace orvane
