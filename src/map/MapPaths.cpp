/*
 * Projects points onto the azimuthal-equidistant great-circle map and back, and builds the path
 * table of short and long paths. ProjectGreatCircle and its smooth variant take distance and
 * bearing from GreatCircle and scale the distance so that half the earth's circumference reaches
 * the rim. PathTable walks 4-degree steps along a bearing through Run and Destination, rounding
 * each point to whole degrees. The walk runs once to the DX and, unless the bearing is close to
 * due north, again the long way via the antipode.
 */
#include "map/MapPaths.h"

#include <cmath>
#include <numbers>

#include "base/GreatCircle.h"

namespace orvane {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// 20016 km divided by 180 is the length of one degree, and the factor 0.25 turns that into
// 4-degree steps. Example: 5000 km gives 5000 × 0.0025 ≈ 11.2, so PathTable truncates to 11 and
// takes 10 points.
constexpr double kStepsPerKm = 180.0 / 20016.026132 * 0.25;  // 4-degree steps per kilometre

// The point at angular distance sigma along bearing theta from (lat0, lon0), all in radians.
// maxDelta keeps the largest longitude difference of the run: a smaller one means the path
// has passed 90 degrees of longitude away.
MapPoint Destination(double lat0, double lon0, double theta, double sigma, double& maxDelta) {
    const double lat = std::asin(std::sin(lat0) * std::cos(sigma) + std::cos(lat0) * std::sin(sigma) * std::cos(theta));
    double lon = lon0;
    const double c = std::cos(lat);
    // At a pole cos(lat) is 0; setting s to 2 forces the else branch, which keeps the start's
    // longitude.
    const double s = c != 0 ? std::sin(sigma) * std::sin(theta) / c : 2.0;
    if (std::abs(s) <= 1.0 && std::isfinite(s)) {
        double delta = std::asin(s);
        // asin only yields -90 to 90 degrees. Once the offset shrinks below the largest seen so
        // far, the path is past 90 degrees of longitude, so the offset is mirrored to pi - delta,
        // or -pi - delta, to keep growing.
        if (std::abs(delta) < maxDelta) delta = delta > 0 ? std::numbers::pi - delta : -std::numbers::pi - delta;
        maxDelta = std::abs(delta);
        lon = lon0 + delta;
    } else {
        maxDelta = 0;  // no longitude can be told here: the start's
    }
    // Rounded to whole degrees and wrapped into -180 to 179.
    MapPoint p{static_cast<int>(std::lround(lon / kRad)), static_cast<int>(std::lround(lat / kRad))};
    if (p.lon >= 180) p.lon -= 360;
    if (p.lon < -180) p.lon += 360;
    return p;
}

void Run(std::vector<MapPoint>& out, MapPoint from, double bearingDeg, int steps) {
    // maxDelta starts at 0 for each run, so the mirroring in Destination only compares points of
    // the same run.
    double maxDelta = 0;
    for (int v = 1; v <= steps; ++v)
        out.push_back(Destination(from.lat * kRad, from.lon * kRad, bearingDeg * kRad, 4.0 * v * kRad, maxDelta));
}

}  // namespace

Projected ProjectGreatCircle(double ownLatHundredths, double ownLonHundredths, double lat, double lon) {
    double d = 0, bearing = 0;
    // The target goes in as hundredths of a degree, like the own position. d comes back in km and
    // bearing in degrees, as the scaling below uses them.
    GreatCircle(lon * 100, lat * 100, ownLonHundredths, ownLatHundredths, d, bearing);
    // Radius in pixels: the antipode distance maps to 125. Example: 9996 km gives 62.5 pixels from
    // the centre.
    const double scale = kGreatCircleSize / 2.0 * d / kHalfCircumferenceKm;
    Projected p;
    p.x = kGreatCircleSize / 2 + static_cast<int>(std::trunc(std::sin(bearing * kRad) * scale));
    // y grows downward, so north is up. Both offsets are truncated toward zero.
    p.y = kGreatCircleSize / 2 - static_cast<int>(std::trunc(std::cos(bearing * kRad) * scale));
    p.distanceKm = static_cast<int>(std::lround(d));
    return p;
}

void ProjectGreatCircleSmooth(double ownLatHundredths, double ownLonHundredths, double lat, double lon, double& x,
                              double& y) {
    double d = 0, bearing = 0;
    GreatCircle(lon * 100, lat * 100, ownLonHundredths, ownLatHundredths, d, bearing);
    const double scale = kGreatCircleSize / 2.0 * d / kHalfCircumferenceKm;
    x = kGreatCircleSize / 2.0 + std::sin(bearing * kRad) * scale;
    y = kGreatCircleSize / 2.0 - std::cos(bearing * kRad) * scale;
}

bool UnprojectGreatCircle(double ownLatHundredths, double ownLonHundredths, double x, double y, double& lat,
                          double& lon) {
    const double half = kGreatCircleSize / 2.0;
    const double dx = x - half, dy = half - y;
    // The rim, 125 pixels from the centre, is an angular distance of pi, which is the antipode.
    const double rho = std::hypot(dx, dy) / half * std::numbers::pi;  // angular distance
    if (rho > std::numbers::pi) return false;
    const double az = std::atan2(dx, dy), lat0 = ownLatHundredths / 100 * kRad, lon0 = ownLonHundredths / 100 * kRad;
    const double la = std::asin(std::sin(lat0) * std::cos(rho) + std::cos(lat0) * std::sin(rho) * std::cos(az));
    const double lo = lon0 + std::atan2(std::sin(az) * std::sin(rho) * std::cos(lat0), std::cos(rho) - std::sin(lat0) * std::sin(la));
    lat = la / kRad;
    // remainder brings the longitude into -180 to 180.
    lon = std::remainder(lo / kRad, 360.0);
    return true;
}

std::vector<MapPoint> PathTable(double ownLatHundredths, double ownLonHundredths, int dxLat, int dxLon) {
    std::vector<MapPoint> t;
    // lround gives whole hundredths, then the integer division truncates toward zero to whole
    // degrees.
    const MapPoint own{static_cast<int>(std::lround(ownLonHundredths) / 100), static_cast<int>(std::lround(ownLatHundredths) / 100)};
    const MapPoint dx{dxLon, dxLat};
    double d = 0, bearing = 0;
    GreatCircle(dxLon * 100.0, dxLat * 100.0, ownLonHundredths, ownLatHundredths, d, bearing);
    const int n = static_cast<int>(std::trunc(d * kStepsPerKm)) - 1;
    if (n < 0) return t;  // less than 4 degrees: no path
    t.push_back(own);
    Run(t, own, bearing, n);
    t.push_back(dx);
    // MapPoint{} is (400, 400), which none() recognises as a sentinel.
    t.push_back({});
    const double b = bearing * kRad;
    // 0.1 rad is about 5.7 degrees and 6.18 rad about 354 degrees. A bearing this close to north
    // gets two sentinels in place of a long path.
    if (b < 0.1 || b > 6.18) {
        t.push_back({});
        t.push_back({});
        return t;
    }
    // 44 steps of 4 degrees cover 176 degrees of the reverse bearing, which stops short of the
    // antipode pushed next.
    Run(t, own, bearing + 180.0, 44);
    MapPoint antipode{own.lon + 180, -own.lat};
    if (antipode.lon >= 180) antipode.lon -= 360;
    t.push_back(antipode);
    double d2 = 0, bearing2 = 0;
    GreatCircle(dxLon * 100.0, dxLat * 100.0, antipode.lon * 100.0, antipode.lat * 100.0, d2, bearing2);
    // From the antipode to the DX, stepped like the short path. A distance under 4 degrees gives a
    // negative count, which pushes no points.
    Run(t, antipode, bearing2, static_cast<int>(std::trunc(d2 * kStepsPerKm)) - 1);
    t.push_back(dx);
    t.push_back({});
    return t;
}

}  // namespace orvane
