// The great-circle map's projection and the path table's points, checked against the
// great-circle distance and bearing they come from.
#include "map/MapPaths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/GreatCircle.h"

namespace orvane {
namespace {

double ArcDegrees(MapPoint a, MapPoint b) {
    double d = 0, bearing = 0;
    GreatCircle(b.lon * 100.0, b.lat * 100.0, a.lon * 100.0, a.lat * 100.0, d, bearing);
    return d / 20016.026132 * 180.0;
}

TEST(MapPaths, ProjectionPutsTheOwnStationInTheMiddleAndTheAntipodeOnTheRim) {
    const Projected own = ProjectGreatCircle(5000, 1000, 50, 10);
    EXPECT_EQ(own.x, 125);
    EXPECT_EQ(own.y, 125);
    const Projected north = ProjectGreatCircle(0, 0, 45, 0);  // a quarter of the way: 31 pixels up
    EXPECT_EQ(north.x, 125);
    EXPECT_NEAR(north.y, 125 - 31, 1);
    const Projected antipode = ProjectGreatCircle(5000, 1000, -50, -170);
    EXPECT_NEAR(std::hypot(antipode.x - 125, antipode.y - 125), 125, 1.5);
    const Projected east = ProjectGreatCircle(0, 0, 0, 90);
    EXPECT_NEAR(east.x, 125 + 62, 1);
    EXPECT_EQ(east.y, 125);
    EXPECT_NEAR(east.distanceKm, 10008, 5);
}

TEST(MapPaths, UnprojectingAPixelGivesThePlaceProjectedThere) {
    for (const auto& [lat, lon] : {std::pair{-33.0, 151.0}, {40.0, -74.0}, {0.0, 100.0}, {60.0, 10.0}}) {
        const Projected p = ProjectGreatCircle(5000, 1000, lat, lon);
        double backLat = 0, backLon = 0;
        ASSERT_TRUE(UnprojectGreatCircle(5000, 1000, p.x, p.y, backLat, backLon));
        // The pixel holds about 160 km: the same place within two degrees of arc.
        double d = 0, bearing = 0;
        GreatCircle(lon * 100, lat * 100, backLon * 100, backLat * 100, d, bearing);
        EXPECT_LT(d, 2 * 111.2) << lat << " " << lon;
    }
    double lat = 0, lon = 0;
    EXPECT_FALSE(UnprojectGreatCircle(5000, 1000, 0, 0, lat, lon));  // a corner, off the earth
}

TEST(MapPaths, ShortAndLongPathFromGermanyToSydney) {
    const std::vector<MapPoint> t = PathTable(5000, 1000, -33, 151);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].lat, 50);
    EXPECT_EQ(t[0].lon, 10);
    // The short path: every point 4 degrees further along, then the DX and a sentinel.
    std::size_t i = 1;
    for (; !t[i].none(); ++i) {
        if (t[i].lat == -33 && t[i].lon == 151 && t[i + 1].none()) break;
        EXPECT_NEAR(ArcDegrees(t[0], t[i]), 4.0 * static_cast<double>(i), 1.5) << i;
    }
    const std::size_t dx = i;
    EXPECT_NEAR(ArcDegrees(t[0], t[dx]), 4.0 * static_cast<double>(dx), 4.0);  // the DX less than 4 further
    ASSERT_TRUE(t[dx + 1].none());
    // The long path: 44 points the other way round, then the antipode.
    for (int v = 1; v <= 44; ++v) EXPECT_NEAR(ArcDegrees(t[0], t[dx + 1 + static_cast<std::size_t>(v)]), 4.0 * v, 1.5) << v;
    const MapPoint antipode = t[dx + 46];
    EXPECT_EQ(antipode.lat, -50);
    EXPECT_EQ(antipode.lon, -170);
    EXPECT_EQ(t[t.size() - 2].lat, -33);
    EXPECT_TRUE(t.back().none());
    for (const MapPoint& p : t)
        if (!p.none()) {
            EXPECT_GE(p.lon, -180);
            EXPECT_LT(p.lon, 180);
            EXPECT_LE(std::abs(p.lat), 90);
        }
}

TEST(MapPaths, NearOrNorthwardDxHaveNoPathOrNoLongPath) {
    EXPECT_TRUE(PathTable(5000, 1000, 51, 11).empty());  // less than 4 degrees
    const std::vector<MapPoint> north = PathTable(5000, 1000, 80, 10);  // straight north
    ASSERT_GE(north.size(), 3u);
    EXPECT_TRUE(north[north.size() - 1].none());
    EXPECT_TRUE(north[north.size() - 2].none());
    EXPECT_TRUE(north[north.size() - 3].none());
}

}  // namespace
}  // namespace orvane
