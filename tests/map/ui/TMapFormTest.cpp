// The map window offscreen: the June solstice at noon in both projections, the DX and its paths,
// as the exact one-degree picture and drawn at a larger size.
#include "map/ui/TMapForm.h"

#include <gtest/gtest.h>

#include <QColor>
#include <string>
#include <tuple>

namespace orvane {
namespace {

UtcTime Solstice(int hour) { return {{2026, 6, 21}, {hour, 0, 0, 0}}; }

// With ORVANE_SHOTS set, the pictures are kept there to be looked at.
void SaveShot(const QImage& image, const char* name) {
    QByteArray dir = qgetenv("ORVANE_SHOTS");
    if (!dir.isEmpty()) image.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// The solstices in both projections and both modes, for the eye (ORVANE_SHOTS).
TEST(TMapForm, SolsticePictures) {
    const double lat = 5252, lon = 1340;
    for (auto [month, hour, name] : {std::tuple{6, 12, "june-12"}, {12, 0, "december-00"}}) {
        TMapForm map(lat, lon, [month, hour] { return UtcTime{{2026, month, 21}, {hour, 0, 0, 0}}; });
        map.SetMapDx(-33, 151);
        for (bool exact : {false, true}) {
            map.setExact(exact);
            for (MapProjection p : {MapProjection::Rectangular, MapProjection::GreatCircle}) {
                map.setProjection(p);
                const QImage image = map.render(p == MapProjection::Rectangular ? QSize(1080, 540) : QSize(800, 800));
                EXPECT_FALSE(image.isNull());
                SaveShot(image, (std::string(name) + (exact ? "-exact" : "") +
                                 (p == MapProjection::Rectangular ? "-rect" : "-gc")).c_str());
            }
        }
    }
}

TEST(TMapForm, RectangularSunNightAndPaths) {
    const double lat = 5000, lon = 1000;  // 50 N 10 E
    TMapForm map(lat, lon, [] { return Solstice(12); });
    map.setExact(true);
    const QImage noon = map.render();
    ASSERT_EQ(noon.size(), QSize(360, 180));
    // The sun over the Tropic of Cancer near Greenwich: its yellow disc.
    const QColor sun = noon.pixelColor(180, 90 - 23);
    EXPECT_EQ(sun, QColor(0xFF, 0xFF, 0x00));
    // Day at the sun, night on the other side of the earth (a cross-hatch every eighth pixel).
    EXPECT_EQ(noon.pixelColor(190, 100), QColor(0xE0, 0xFF, 0xFF));  // the Gulf of Guinea in daylight
    int hatched = 0;
    for (int x = 0; x < 16; ++x) hatched += noon.pixelColor(x, 120) != QColor(0xE0, 0xFF, 0xFF) &&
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
    map.setExact(true);
    map.setProjection(MapProjection::GreatCircle);
    const QImage image = map.render();
    ASSERT_EQ(image.size(), QSize(250, 250));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));  // outside the earth's disc
    EXPECT_EQ(image.pixelColor(125 + 3, 125), QColor(0x00, 0x80, 0x00));  // the own station's ring
}

// Drawn at four times the exact size from the land outlines: the picture has the size asked
// for, the land where the land is, the sun over the tropic, and the DX with its paths.
TEST(TMapForm, ScaledMapAtAnySize) {
    const double lat = 5000, lon = 1000;
    TMapForm map(lat, lon, [] { return Solstice(12); });
    EXPECT_FALSE(map.exact());
    map.SetMapDx(-33, 151);
    const QImage wide = map.render(QSize(1440, 720));
    ASSERT_EQ(wide.size(), QSize(1440, 720));
    auto at = [](int latitude, int longitude) { return QPoint((longitude + 180) * 4 + 2, (90 - latitude) * 4 + 2); };
    EXPECT_EQ(wide.pixelColor(at(48, 20)), QColor(0xF0, 0xE0, 0x79));  // central Europe by day
    EXPECT_EQ(wide.pixelColor(at(30, -40)), QColor(0xE0, 0xFF, 0xFF));  // the Atlantic
    EXPECT_EQ(wide.pixelColor(at(23, 0)), QColor(0xFF, 0xFF, 0x00));    // the sun's disc
    EXPECT_EQ(wide.pixelColor(at(-33, 151)), QColor(0xFF, 0x00, 0xFF));  // the DX
    int red = 0;
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x) red += wide.pixelColor(x, y) == QColor(0xFF, 0, 0);
    EXPECT_GT(red, 200);  // the short path, drawn four pixels wide

    map.setProjection(MapProjection::GreatCircle);
    const QImage disc = map.render(QSize(1000, 1000));
    ASSERT_EQ(disc.size(), QSize(1000, 1000));
    EXPECT_EQ(disc.pixelColor(5, 5), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(disc.pixelColor(500, 540), QColor(0xF0, 0xE0, 0x79));  // the Alps, just south of the own station
}

}  // namespace
}  // namespace orvane
