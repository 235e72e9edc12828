// Distance and bearing on the sphere between two positions in hundredths of a degree.
#pragma once

namespace orvane {

inline constexpr double kEarthRadiusKm = 6371.299;
// A longitude that marks "no position".
inline constexpr double kNoPosition = 100000;

// From the "from" point (the own station, as callers pass it) to the "to" point: kilometres,
// and degrees clockwise from north in [0, 360). Equal points and a missing position give 0
// and 0. Where every direction is as good as another (from a pole, or to the antipode) the
// bearing is the one that points along a real path: 180 from the North Pole, 0 otherwise.
void GreatCircle(double toLongitude, double toLatitude, double fromLongitude, double fromLatitude,
                 double& distanceKm, double& bearingDeg);

}  // namespace orvane
