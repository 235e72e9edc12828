// The map window offscreen: the June solstice at noon in both projections, the DX and its paths.
#include "map/ui/TMapForm.h"

#include <gtest/gtest.h>

#include <QColor>

namespace orvane {
namespace {

UtcTime Solstice(int hour) { return {{2026, 6, 21}, {hour, 0, 0, 0}}; }

TEST(TMapForm, RectangularSunNightAndPaths) {
    const double lat = 5000, lon = 1000;  // 50 N 10 E
    TMapForm map(lat, lon, [] { return Solstice(12); });
    const QImage noon = map.render();
    ASSERT_EQ(noon.size(), QSize(360, 180));
    // The sun over the Tropic of Cancer near Greenwich: its yellow disc.
    const QColor sun = noon.pixelColor(180, 90 - 23);
    EXPECT_EQ(sun, QColor(0xFF, 0xFF, 0x00));
    // Day at the sun, night on the other side of the earth (hatched every fourth pixel).
    EXPECT_EQ(noon.pixelColor(190, 100), QColor(0xE0, 0xFF, 0xFF));  // the Gulf of Guinea in daylight
    int hatched = 0;
    for (int x = 0; x < 8; ++x) hatched += noon.pixelColor(x, 120) != QColor(0xE0, 0xFF, 0xFF) &&
                                           noon.pixelColor(x, 120) != QColor(0xF0, 0xE0, 0x79);
    EXPECT_GE(hatched, 2);
    EXPECT_TRUE(map.paths().empty());
    map.SetMapDx(-33, 151);
    EXPECT_FALSE(map.paths().empty());
    map.SetMapDx(kNoMapPosition, kNoMapPosition);
    EXPECT_TRUE(map.paths().empty());
}

TEST(TMapForm, GreatCircleHasTheOwnStationInTheMiddle) {
    const double lat = 5000, lon = 1000;
    TMapForm map(lat, lon, [] { return Solstice(0); });
    map.setProjection(MapProjection::GreatCircle);
    const QImage image = map.render();
    ASSERT_EQ(image.size(), QSize(250, 250));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));  // outside the earth's disc
    EXPECT_EQ(image.pixelColor(125 + 3, 125), QColor(0x00, 0x80, 0x00));  // the own station's ring
}

}  // namespace
}  // namespace orvane
