// The map's geometry: a position projected onto the great-circle map (azimuthal equidistant,
// centred on the own station, the antipode on the rim), and the short and long great-circle
// paths from the own station to the DX as points every 4 degrees of arc.
#pragma once

#include <vector>

namespace orvane {

inline constexpr int kNoMapPosition = 400;
inline constexpr int kGreatCircleSize = 250;  // the map's side in its own pixels
inline constexpr double kHalfCircumferenceKm = 19992;

struct MapPoint {
    int lon = kNoMapPosition;
    int lat = kNoMapPosition;
    bool none() const { return lon == kNoMapPosition; }
};

struct Projected {
    int x = 0, y = 0;
    int distanceKm = 0;
};

// own*: hundredths of a degree; lat, lon: degrees.
Projected ProjectGreatCircle(double ownLatHundredths, double ownLonHundredths, double lat, double lon);

// The same without the cut to whole pixels, for the map drawn at any size.
void ProjectGreatCircleSmooth(double ownLatHundredths, double ownLonHundredths, double lat, double lon, double& x,
                              double& y);
// Back from a pixel of the great-circle map to the earth (degrees); false outside the disc.
bool UnprojectGreatCircle(double ownLatHundredths, double ownLonHundredths, double x, double y, double& lat,
                          double& lon);

// The path table: own position, the short-path points, the DX, a sentinel; then either two
// sentinels (no long path: the path leaves within about 6 degrees of north) or the 44 long-path
// points, the antipode, the points from there to the DX, the DX and a sentinel. Empty when the
// DX lies less than 4 degrees away (nothing to draw).
std::vector<MapPoint> PathTable(double ownLatHundredths, double ownLonHundredths, int dxLat, int dxLon);

}  // namespace orvane
