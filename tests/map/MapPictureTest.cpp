// The exact one-degree map: the raster's drawing, both base pictures, the great-circle
// terminator points and the paintings, checked pixel by pixel where it matters.
#include "map/MapPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map/LandMask.h"
#include "map/LandOutline.h"

namespace orvane {
namespace {

constexpr double kBerlinLat = 5252, kBerlinLon = 1340;  // hundredths of a degree
constexpr Rgb kHatch = 0x123456;

int Count(const MapRaster& map, Rgb rgb) {
    int n = 0;
    for (Rgb p : map.pixels()) n += p == rgb;
    return n;
}

TEST(MapRaster, FillStaysInsideItsBorderAndBadSeedsDoNothing) {
    MapRaster map(40, 30, 0xFFFFFF);
    {
        // A black box 10..19 x 10..19; the fill from inside hatches only inside it.
        for (int i = 10; i <= 19; ++i) {
            map.set(i, 10, kRasterBlack), map.set(i, 19, kRasterBlack);
            map.set(10, i, kRasterBlack), map.set(19, i, kRasterBlack);
        }
    }
    const auto before = map.pixels();
    for (auto [x, y] : {std::pair{10, 10}, {-1, 5}, {40, 5}, {5, 30}}) {
        map.hatchFill(x, y, kRasterBlack, [](int, int) { return true; }, kHatch);
        EXPECT_EQ(map.pixels(), before) << x << "," << y;
    }
    map.hatchFill(15, 15, kRasterBlack, [](int, int) { return true; }, kHatch);
    EXPECT_EQ(Count(map, kHatch), 8 * 8);
    EXPECT_EQ(map.at(5, 5), 0xFFFFFFu);
    // The hatch predicate leaves the map visible between its lines.
    MapRaster open(16, 16, 0xFFFFFF);
    open.hatchFill(3, 3, kRasterBlack, DiagonalCrossHatch, kHatch);
    EXPECT_EQ(open.at(0, 0), kHatch);
    EXPECT_EQ(open.at(1, 0), 0xFFFFFFu);
    EXPECT_EQ(open.at(7, 1), kHatch);  // the other diagonal
    // Circles and lines reaching past the edges are clipped.
    open.filledCircle(-20, -20, 40, 40, kRasterBlack, kRasterBlack);
    open.line(-5, -5, 30, 20, kHatch);
    EXPECT_EQ(open.pixels().size(), 256u);
}

TEST(MapPicture, RectangularBaseIsTheLandMask) {
    const MapRaster map = RectangularBase();
    ASSERT_EQ(map.width(), 360);
    ASSERT_EQ(map.height(), 180);
    for (int c = 0; c < 360; c += 7)
        for (int r = 0; r < 180; r += 5) EXPECT_EQ(map.at(c, r), IsLand(c - 180, 90 - r) ? kMapLand : kMapSea);
}

TEST(MapPicture, GreatCircleBaseAroundBerlin) {
    int calls = 0, last = 0;
    const MapRaster map = GreatCircleBase(kBerlinLat, kBerlinLon, [&](int percent) {
        EXPECT_GE(percent, last);
        last = percent;
        ++calls;
    });
    EXPECT_EQ(calls, 22);  // every 16 columns of 2..359
    EXPECT_EQ(map.at(125, 125), kMapLand);  // Berlin
    for (auto [x, y] : {std::pair{0, 0}, {249, 0}, {0, 249}, {249, 249}}) EXPECT_EQ(map.at(x, y), kMapOutside);
    // The rim is black, and land lies on both sides of the map (Europe, Asia, the Americas).
    EXPECT_EQ(map.at(125, 0), kRasterBlack);
    EXPECT_GT(Count(map, kMapLand), 10000);
    EXPECT_GT(Count(map, kMapSea), 10000);
    // The Atlantic west of Europe is sea: 45 N 30 W.
    const Projected atlantic = ProjectGreatCircle(kBerlinLat, kBerlinLon, 45, -30);
    EXPECT_EQ(map.at(atlantic.x, atlantic.y), kMapSea);
}

TEST(MapPicture, TerminatorPointsEndWithTwoMarkersAndStayOnTheMap) {
    for (auto [month, day, hour] : {std::tuple{3, 21, 0}, {6, 21, 12}, {9, 23, 6}, {12, 21, 0}}) {
        SCOPED_TRACE(month);
        const Terminator t = ComputeTerminator(2026, month, day);
        const int sun = SunLongitude(2026, month, day, hour, 0);
        const std::vector<PixelPoint> points = TerminatorPoints(t, sun, kBerlinLat, kBerlinLon);
        ASSERT_GE(points.size(), 3u);
        ASSERT_LE(points.size(), 1000u);
        EXPECT_EQ(points[points.size() - 1], PixelPoint{});
        EXPECT_EQ(points[points.size() - 2], PixelPoint{});
        for (std::size_t i = 0; i + 2 < points.size(); ++i) {
            EXPECT_GE(points[i].x, 0);
            EXPECT_LE(points[i].x, 250);
            EXPECT_GE(points[i].y, 0);
            EXPECT_LE(points[i].y, 250);
        }
    }
}

MapScene Scene(int month, int day, int hour) {
    MapScene s;
    s.terminator = ComputeTerminator(2026, month, day);
    s.sunLongitude = SunLongitude(2026, month, day, hour, 0);
    s.ownLatHundredths = kBerlinLat;
    s.ownLonHundredths = kBerlinLon;
    s.buttonFace = kHatch;
    return s;
}

// The June solstice at noon: the sun over Africa at 23 N, the night hatch over the south, the
// midnight sun in the north; the own station and the DX dots and both paths to Sydney.
TEST(MapPicture, RectangularPaintingAtTheJuneSolstice) {
    MapScene s = Scene(6, 21, 12);
    s.dxLat = -33;
    s.dxLon = 151;
    s.paths = PathTable(kBerlinLat, kBerlinLon, s.dxLat, s.dxLon);
    s.hourGrid = true;
    MapRaster map = RectangularBase();
    PaintRectangular(map, s);
    const int sunColumn = s.sunLongitude + 180;
    EXPECT_EQ(map.at(sunColumn, 90 - 23), kMapSun);
    EXPECT_EQ(map.at(151 + 180, 90 + 33), kMapDx);
    EXPECT_EQ(map.at(13 + 180 + 3, 90 - 52), kMapOwn);  // the circle's right edge
    EXPECT_EQ(map.at(15, 100), kMapGrid);
    int southHatch = 0, northHatch = 0;
    for (int x = 1; x < 359; ++x) {
        southHatch += map.at(x, 175) == kHatch;
        northHatch += map.at(x, 5) == kHatch;
    }
    EXPECT_GT(southHatch, 50);  // polar night, hatched every few pixels
    EXPECT_EQ(northHatch, 0);   // midnight sun
    EXPECT_GT(Count(map, kMapShortPath), 50);
    EXPECT_GT(Count(map, kMapLongPath), 50);
}

TEST(MapPicture, GreatCircleNightAndPaths) {
    MapScene s = Scene(12, 21, 0);
    s.dxLat = -33;
    s.dxLon = 151;
    MapRaster map = GreatCircleBase(kBerlinLat, kBerlinLon);
    PaintGreatCircle(map, s, TerminatorPoints(s.terminator, s.sunLongitude, kBerlinLat, kBerlinLon));
    // Midnight in December: Berlin lies in the night, hatched around it.
    int hatched = 0;
    for (int y = 100; y < 150; ++y)
        for (int x = 100; x < 150; ++x) hatched += map.at(x, y) == kHatch;
    EXPECT_GT(hatched, 100);
    // The DX dot (its middle lies under the long path, which leaves from it).
    const Projected dx = ProjectGreatCircle(kBerlinLat, kBerlinLon, -33, 151);
    int dot = 0;
    for (int y = dx.y - 3; y <= dx.y + 3; ++y)
        for (int x = dx.x - 3; x <= dx.x + 3; ++x) dot += map.at(x, y) == kMapDx;
    EXPECT_GT(dot, 20);
    EXPECT_GT(Count(map, kMapShortPath), 30);
    EXPECT_GT(Count(map, kMapLongPath), 30);
    for (auto [x, y] : {std::pair{0, 0}, {249, 249}}) EXPECT_EQ(map.at(x, y), kMapOutside);
}

TEST(LandOutline, RingsCoverTheContinentsOfTheMask) {
    const auto rings = LandOutlines();
    EXPECT_GT(rings.size(), 100u);
    std::size_t points = 0;
    for (const auto& ring : rings) {
        EXPECT_GE(ring.size(), 3u);
        points += ring.size();
        for (const OutlinePoint& p : ring) {
            EXPECT_LE(std::abs(p.lon), 200.0);  // across the 180th meridian a ring runs on a little
            EXPECT_LE(std::abs(p.lat), 90.0);
        }
    }
    EXPECT_GT(points, 4000u);
}

}  // namespace
}  // namespace orvane
