/*
 * Builds the two base pictures, a 360 × 180 rectangular map and a 250 × 250 great-circle disc
 * around the own station, and paints the live scene over copies of them. On the disc, land cells
 * are drawn larger the farther they lie from the own station, and cells near the antipode fill
 * rings at the rim. Both painters draw the terminator and frame in black first, because the night
 * side is then hatched by hatchFill up to black pixels. The painters then add the sun, the own
 * station, the DX and its paths. PaintGreatCircle takes the terminator as a point list from
 * TerminatorPoints, ended by (400, 400) sentinels.
 */
#include "map/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "map/LandMask.h"

namespace orvane {

namespace {

constexpr int kGc = kGreatCircleSize;

// A dot of that radius centred on the pixel.
void Dot(MapRaster& map, int x, int y, int radius, Rgb fill, Rgb outline, bool filled) {
    // The box's right and bottom edges are exclusive, so the +1 gives a square of 2·radius + 1
    // pixels centred on (x, y).
    if (filled) map.filledCircle(x - radius, y - radius, x + radius + 1, y + radius + 1, fill, outline);
    else map.circle(x - radius, y - radius, x + radius + 1, y + radius + 1, outline);
}

int DegreesOf(double radians) { return static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi)); }

// Works for negatives as well: -30 gives 330.
int Into0To359(int v) { return ((v % 360) + 360) % 360; }

// A pen that moves and draws lines as the map's painting does.
struct Pen {
    MapRaster& map;
    int x = 0, y = 0;
    void moveTo(int nx, int ny) { x = nx, y = ny; }
    // MapRaster::line leaves out the end pixel; the following lineTo starts there, so joined
    // segments have no gaps or double pixels.
    void lineTo(int nx, int ny, Rgb rgb) {
        map.line(x, y, nx, ny, rgb);
        moveTo(nx, ny);
    }
};

}  // namespace

MapRaster RectangularBase() {
    MapRaster map(kRectangularWidth, kRectangularHeight, kMapSea);
    for (int c = 0; c < kRectangularWidth; ++c)
        for (int r = 0; r < kRectangularHeight; ++r)
            if (IsLand(c - 180, 90 - r)) map.set(c, r, kMapLand);
    return map;
}

MapRaster GreatCircleBase(double ownLat, double ownLon, const std::function<void(int)>& progress) {
    MapRaster map(kGc, kGc, kMapSea);
    map.circle(0, 0, kGc, kGc, kRasterBlack);
    // The four corners outside the black rim are filled solid grey, since this hatch accepts every
    // pixel.
    for (auto [x, y] : {std::pair{2, 2}, {2, 248}, {248, 248}, {248, 2}})
        map.hatchFill(x, y, kRasterBlack, [](int, int) { return true; }, kMapOutside);
    int smallestRing = 250;
    // Column c stands for longitude c - 181, so longitudes -179 to 178 are drawn.
    for (int c = 2; c <= 359; ++c) {
        for (int r = 0; r < 180; ++r) {
            if (!IsLand(c - 181, 90 - r)) continue;
            const Projected q = ProjectGreatCircle(ownLat, ownLon, 90 - r, c - 181);
            const int x = q.x, y = q.y;
            map.set(x, y, kMapLand);
            // Cells far from the own station spread apart on this map: each is drawn the larger.
            const int p = q.distanceKm * 100 / static_cast<int>(kHalfCircumferenceKm);
            if (p >= 26 && p <= 89)
                for (auto [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}}) map.set(x + dx, y + dy, kMapLand);
            if (p >= 51 && p <= 89)
                for (auto [dx, dy] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 1}}) map.set(x + dx, y + dy, kMapLand);
            // 80 to 89 percent gets a 5-pixel box, 90 to 93 a 7-pixel box and 94 to 95 a 9-pixel
            // box. 96 gets none.
            const int box = p >= 80 && p <= 89 ? 2 : p >= 90 && p <= 93 ? 3 : p >= 94 && p <= 95 ? 4 : 0;
            if (box > 0) map.filledCircle(x - box, y - box, x + box + 1, y + box + 1, kMapLand, kMapLand);
            if (p >= 97) {
                // Near the antipode a cell covers a ring round the rim.
                const int ring = std::min(p * 125 / 100 + 125, 249);
                if (ring < smallestRing) {
                    for (int k = ring; k <= smallestRing - 1; ++k) map.circle(250 - k, 250 - k, k, k, kMapLand);
                    smallestRing = ring;
                }
            }
        }
        // c / 4 turns 360 columns into a percentage: column 16 reports 4 and column 352 reports
        // 88.
        if (progress && c % 16 == 0) progress(c / 4);
    }
    // Land cells and rim rings can overwrite the outline, so it is drawn again.
    map.circle(0, 0, kGc, kGc, kRasterBlack);
    return map;
}

std::vector<PixelPoint> TerminatorPoints(const Terminator& t, int sunLongitude, double ownLat, double ownLon) {
    // The interpolation stops at 997 points and the walk at 998; the two sentinels then bring the
    // list to at most 1000.
    constexpr std::size_t kInsertUpTo = 997, kWalkUpTo = 998;
    std::vector<PixelPoint> points;
    points.reserve(kWalkUpTo + 2);
    auto project = [&](double lat, double lon) {
        const Projected q = ProjectGreatCircle(ownLat, ownLon, lat, lon);
        return PixelPoint{q.x, q.y};
    };
    double lastLat = 0, lastLon = 0;
    for (int lon = -180; lon <= 180 && points.size() < kWalkUpTo; ++lon) {
        const int lat = t.latitudeAtLongitude(lon, sunLongitude);
        // A longitude where the terminator has no latitude is skipped, and the next point is
        // joined to the last one found.
        if (lat == kNoTerminator) continue;
        const PixelPoint here = project(lat, lon);
        if (!points.empty()) {
            // The projection spreads neighbouring degrees apart: points between them close the line.
            const PixelPoint& previous = points.back();
            // The gap is counted in pixels along the longer axis, and that many points go in at i
            // / (r + 1). Example: a 3-pixel gap adds points at 1/4, 2/4 and 3/4 of the way.
            const int r = std::max(std::abs(here.x - previous.x), std::abs(here.y - previous.y));
            for (int i = 1; i <= r && points.size() < kInsertUpTo; ++i) {
                const double f = static_cast<double>(i) / (r + 1);
                points.push_back(project(lastLat + f * (lat - lastLat), lastLon + f * (lon - lastLon)));
            }
        }
        points.push_back(here);
        lastLat = lat;
        lastLon = lon;
    }
    // Two (400, 400) entries end the list for PaintGreatCircle.
    points.push_back({});
    points.push_back({});
    return points;
}

void PaintRectangular(MapRaster& map, const MapScene& s) {
    const Terminator& t = s.terminator;
    if (s.hourGrid)
        for (int x = 15; x <= 345; x += 15) map.line(x, 0, x, kRectangularHeight, kMapGrid);
    // The terminator from the western edge to beyond the eastern one.
    int start = t.latitudeAtLongitude(-180, s.sunLongitude);
    // When -180 has no terminator latitude, the search runs west from 180 for a latitude to start
    // and end the line on.
    for (int lon = 180; start == kNoTerminator && lon >= -180; --lon) start = t.latitudeAtLongitude(lon, s.sunLongitude);
    Pen pen{map};
    if (start != kNoTerminator) {
        pen.moveTo(0, 90 - start);
        for (int lon = -179; lon <= 179; ++lon)
            if (const int lat = t.latitudeAtLongitude(lon, s.sunLongitude); lat != kNoTerminator)
                pen.lineTo(lon + 180, 90 - lat, kRasterBlack);
        // x 365 lies past the right edge; the line is clipped, so it reaches the edge at the start
        // latitude.
        pen.lineTo(365, 90 - start, kRasterBlack);
    }
    // The black frame closes the night region on the image edges, so the hatch fill stops there.
    pen.moveTo(0, 0);
    pen.lineTo(kRectangularWidth - 1, 0, kRasterBlack);
    pen.lineTo(kRectangularWidth - 1, kRectangularHeight - 1, kRasterBlack);
    pen.lineTo(0, kRectangularHeight - 1, kRasterBlack);
    pen.lineTo(0, 0, kRasterBlack);

    // The night side, hatched up to the terminator and the frame.
    const int seedRow = t.declination >= 0 ? 178 : 1;
    const int sun = Into0To359(s.sunLongitude + 180);
    const int h0 = t.hourAngleAt(0);
    bool filled = false;
    // The first seed lies h0 + 2 pixels east of the sun column and is used only while inside the
    // map. The west seed is also tried when the terminator is polar or the east seed was not used.
    if (sun + h0 + 2 < 358) {
        map.hatchFill(sun + h0 + 2, seedRow, kRasterBlack, DiagonalCrossHatch, s.buttonFace);
        filled = true;
    }
    if ((t.polar || !filled) && sun - h0 - 2 > 1) map.hatchFill(sun - h0 - 2, seedRow, kRasterBlack, DiagonalCrossHatch, s.buttonFace);

    const int ownLat = static_cast<int>(std::lround(s.ownLatHundredths)) / 100;
    const int ownLon = static_cast<int>(std::lround(s.ownLonHundredths)) / 100;
    Dot(map, ownLon + 180, 90 - ownLat, 3, kMapOwn, kMapOwn, false);
    Dot(map, sun, 90 - DegreesOf(t.declination), 5, kMapSun, kMapSunOutline, true);
    if (s.dxLat != kNoMapPosition && s.dxLon != kNoMapPosition) Dot(map, s.dxLon + 180, 90 - s.dxLat, 3, kMapDx, kMapDx, true);

    // The short path red, then after its sentinel the long path light blue from the own station
    // again; a step across the map's edge only moves the pen.
    const std::vector<MapPoint>& path = s.paths;
    // No path is drawn unless the table has at least two entries and the second is a point.
    if (path.size() < 2 || path[1].none()) return;
    Rgb colour = kMapShortPath;
    pen.moveTo(path[0].lon + 180, 90 - path[0].lat);
    int previousLon = path[0].lon;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // The first sentinel switches to the long path and the second ends the loop. In a table
        // without a long path the skip passes one trailing sentinel and the other ends it.
        if (path[i].none()) {
            if (colour == kMapLongPath) break;
            colour = kMapLongPath;
            pen.moveTo(path[0].lon + 180, 90 - path[0].lat);
            previousLon = path[0].lon;
            ++i;  // the entry behind the sentinel is passed over
            continue;
        }
        const MapPoint& m = path[i];
        // A jump of more than 300 degrees of longitude is a crossing of the date line, so the pen
        // moves without drawing.
        if (std::abs(m.lon - previousLon) > 300) pen.moveTo(m.lon + 180, 90 - m.lat);
        else pen.lineTo(m.lon + 180, 90 - m.lat, colour);
        previousLon = m.lon;
    }
}

void PaintGreatCircle(MapRaster& map, const MapScene& s, const std::vector<PixelPoint>& points) {
    const Terminator& t = s.terminator;
    auto project = [&](double lat, double lon) { return ProjectGreatCircle(s.ownLatHundredths, s.ownLonHundredths, lat, lon); };
    Dot(map, 125, 125, 3, kMapOwn, kMapOwn, false);
    // The sun's longitude is wrapped into -180 to 179.
    const Projected sun = project(DegreesOf(t.declination), Into0To359(s.sunLongitude + 180) - 180);
    Dot(map, sun.x, sun.y, 5, kMapSun, kMapSunOutline, true);

    Pen pen{map};
    // The terminator is drawn only when the list starts with a real point, and it runs up to the
    // first sentinel.
    if (!points.empty() && points.front() != PixelPoint{}) {
        const PixelPoint first = points.front();
        pen.moveTo(first.x, first.y);
        for (std::size_t i = 1; i < points.size() && points[i] != PixelPoint{}; ++i)
            if (points[i].x != pen.x || points[i].y != pen.y) pen.lineTo(points[i].x, points[i].y, kRasterBlack);
        // Closing the loop back to the first point bounds the night region for the fill below.
        if (pen.x != first.x || pen.y != first.y) pen.lineTo(first.x, first.y, kRasterBlack);
    }
    // The antisolar point, at the negated declination and the sun's longitude minus 180, is always
    // on the night side and seeds the hatch.
    const Projected antisolar = project(-DegreesOf(t.declination), Into0To359(s.sunLongitude - 180 + 180) - 180);
    map.hatchFill(antisolar.x, antisolar.y, kRasterBlack, DiagonalCrossHatch, s.buttonFace);

    if (s.dxLat == kNoMapPosition || s.dxLon == kNoMapPosition) return;
    const Projected dx = project(s.dxLat, s.dxLon);
    Dot(map, dx.x, dx.y, 3, kMapDx, kMapDx, true);
    pen.moveTo(125, 125);
    pen.lineTo(dx.x, dx.y, kMapShortPath);
    // The long path: from the DX on to the rim, and on from the opposite rim point home.
    const int d = dx.distanceKm == 0 ? 1 : dx.distanceKm;
    const int half = static_cast<int>(kHalfCircumferenceKm);
    // The DX offset is stretched to half the circumference, which is the rim. Example: a DX 5000
    // km due east sits 31 pixels out, and 31 × 19992 / 5000 = 123, so rx is 248.
    const int rx = (dx.x - 125) * half / d + 125, ry = (dx.y - 125) * half / d + 125;
    pen.lineTo(rx, ry, kMapLongPath);
    // The point mirrored through the centre is the opposite rim point, where the long path comes
    // back toward home.
    pen.moveTo(250 - rx, 250 - ry);
    pen.lineTo(125, 125, kMapLongPath);
}

}  // namespace orvane
