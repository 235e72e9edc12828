// The map as the exact one-degree picture: the land and sea of both projections (the
// great-circle one with its cells thickened by their distance), the terminator as the
// great-circle map's point list, and the painting of the sun, the night side, the own station,
// the DX and its paths over them, pixel for pixel.
#pragma once

#include <functional>
#include <vector>

#include "map/MapPaths.h"
#include "map/MapRaster.h"
#include "map/SunPosition.h"

namespace orvane {

inline constexpr Rgb kMapLand = 0xF0E079;
inline constexpr Rgb kMapSea = 0xE0FFFF;
inline constexpr Rgb kMapOutside = 0xC0C0C0;
inline constexpr Rgb kMapGrid = 0xD0D0FF;
inline constexpr Rgb kMapOwn = 0x008000;
inline constexpr Rgb kMapSun = 0xFFFF00;
inline constexpr Rgb kMapSunOutline = 0xFF0000;
inline constexpr Rgb kMapDx = 0xFF00FF;
inline constexpr Rgb kMapShortPath = 0xFF0000;
inline constexpr Rgb kMapLongPath = 0xA0A0FF;
inline constexpr int kRectangularWidth = 360, kRectangularHeight = 180;

struct PixelPoint {
    int x = 400, y = 400;  // (400, 400) ends a list
    bool operator==(const PixelPoint&) const = default;
};

// 360 x 180 pixels, one per degree.
MapRaster RectangularBase();
// 250 x 250 pixels around the own station (hundredths of a degree); progress(percent) every 16
// columns of the land table.
MapRaster GreatCircleBase(double ownLatHundredths, double ownLonHundredths,
                          const std::function<void(int)>& progress = {});

// The terminator on the great-circle map: at most 998 points, then two (400, 400).
std::vector<PixelPoint> TerminatorPoints(const Terminator& terminator, int sunLongitude, double ownLatHundredths,
                                         double ownLonHundredths);

// What a painting shows besides the base picture.
struct MapScene {
    Terminator terminator;
    int sunLongitude = 0;
    double ownLatHundredths = 0, ownLonHundredths = 0;
    int dxLat = kNoMapPosition, dxLon = kNoMapPosition;
    std::vector<MapPoint> paths;  // PathTable; empty: no path
    bool hourGrid = false;
    Rgb buttonFace = 0xF0F0F0;  // the night side's hatch
};

// The base picture (a copy) with everything of the scene painted over it.
void PaintRectangular(MapRaster& map, const MapScene& scene);
void PaintGreatCircle(MapRaster& map, const MapScene& scene, const std::vector<PixelPoint>& terminatorPoints);

}  // namespace orvane
