// The map of worked squares: the land raster, the zoom origin, the rectangles of PaintSquare
// with their ranges, the filters and the colours of the squares.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "awards/LocatorList.h"
#include "map/SquareMap.h"

namespace orvane {
namespace {

// Maps a longitude to a third-of-a-degree column counted from 1, so 10 E gives (190 × 3) + 1 =
// 571; the checks below expect column 0 and column 1081 to read as not land.
int Column(double lon) { return static_cast<int>((lon + 180.0) * 3.0) + 1; }
// Maps a latitude to a third-of-a-degree row counted down from the North Pole, so 50 N gives 40 ×
// 3 = 120 and 80 S gives 510; the checks below expect row 540 to read as not land.
int Row(double lat) { return static_cast<int>((90.0 - lat) * 3.0); }

TEST(SquareMapLand, KnownPlacesAreLandOrSea) {
    struct Place { double lon, lat; bool land; };
    for (const Place& p : std::initializer_list<Place>{{10, 50, true},    {-30, 30, false}, {2.3, 48.8, true},
                                                       {37.6, 55.7, true}, {-74, 40.8, true}, {139.7, 35.7, true},
                                                       {151.2, -33.9, true}, {-160, 0, false}, {80, -30, false},
                                                       {-47.9, -15.8, true}, {0, -80, true}, {120, -75, true}})
        EXPECT_EQ(IsLandThird(Column(p.lon), Row(p.lat)), p.land) << p.lon << " " << p.lat;
    EXPECT_FALSE(IsLandThird(0, 0));
    EXPECT_FALSE(IsLandThird(1081, 10));
    EXPECT_FALSE(IsLandThird(10, 540));
}

TEST(SquareMapGeometry, ZoomOriginKeepsThreeFieldsOnTheMap) {
    struct Case { const char* own; char lon, lat; int x, y; bool enabled; };
    // The expected origins fit x = (lonField − 'A') × 20 and y = ('R' − latField) × 10: JO62QM
    // gives I, P, 160 and 20. The fields are pulled inward at the edges (AA00 gives A, C), and a
    // short or out-of-range locator disables the view.
    for (const Case& c : std::initializer_list<Case>{{"JO62QM", 'I', 'P', 160, 20, true},
                                                     {"AA00", 'A', 'C', 0, 150, true},
                                                     {"RR99", 'P', 'R', 300, 0, true},
                                                     {"", 'R', 'A', 0, 0, false},
                                                     {"JO6", 'R', 'A', 0, 0, false},
                                                     {"ZZ99", 'R', 'A', 0, 0, false}}) {
        ZoomOrigin o = ZoomOriginOf(c.own);
        EXPECT_EQ(o.lonField, c.lon) << c.own;
        EXPECT_EQ(o.latField, c.lat) << c.own;
        EXPECT_EQ(o.x, c.x) << c.own;
        EXPECT_EQ(o.y, c.y) << c.own;
        EXPECT_EQ(o.enabled, c.enabled) << c.own;
    }
}

TEST(SquareMapGeometry, RectanglesOfSquaresAndRefusedSquares) {
    // Each world square is 4 × 2 pixels at two pixels per degree. JO62 spans 12–14 E and 52–53 N,
    // so left = (12 + 180) × 2 = 384 and top = (90 − 53) × 2 − 1 = 73. For RR99 this puts top at
    // −1.
    EXPECT_EQ(WorldSquareRect("AA00"), (SquareRect{0, 357, 4, 2}));
    EXPECT_EQ(WorldSquareRect("RR99"), (SquareRect{716, -1, 4, 2}));
    EXPECT_EQ(WorldSquareRect("JO62"), (SquareRect{384, 73, 4, 2}));
    const ZoomOrigin o = ZoomOriginOf("JO62");
    // The zoom view runs from 20 W and 70 N in steps of 24 pixels across and 12 down, with each
    // square inset by 2. For JO62 that gives 16 × 24 + 2 = 386 and 17 × 12 + 2 = 206.
    EXPECT_EQ(ZoomSquareRect(o, "JO62"), (SquareRect{386, 206, 20, 8}));
    EXPECT_EQ(ZoomSquareRect(o, "IP09"), (SquareRect{2, 2, 20, 8}));
    EXPECT_FALSE(ZoomSquareRect(o, "HO62"));  // west of the view
    EXPECT_FALSE(ZoomSquareRect(o, "JQ62"));  // north of the view
    EXPECT_FALSE(ZoomSquareRect(ZoomOriginOf(""), "JO62"));
    // These are a field past R, a digit past 9, characters just outside the digit and letter
    // ranges, lower case, a too-short square and a non-ASCII byte; both rectangle functions must
    // refuse every one.
    for (const char* bad : {"JS62", "SA00", "JO6:", "J/62", "@A00", "jo62", "JO6", "\xC1O62"}) {
        EXPECT_FALSE(WorldSquareRect(bad)) << bad;
        EXPECT_FALSE(ZoomSquareRect(o, bad)) << bad;
    }
}

TEST(SquareMapImages, BaseImagesStayInsideAndShowLand) {
    MapRaster world = BuildWorldImage();
    ASSERT_EQ(world.width(), 720);
    ASSERT_EQ(world.height(), 360);
    // Central Europe (10 E, 50 N) is grey, the mid-Atlantic white.
    EXPECT_EQ(world.at(380, 82), kSquareLand);
    EXPECT_EQ(world.at(300, 122), kSquareSea);
    MapRaster zoom = BuildZoomImage(ZoomOriginOf("JO62"));
    // Fields I to K and N to P: 20 W to 40 E, 40 N to 70 N.
    long land = 0;
    for (Rgb p : zoom.pixels()) land += p == kSquareLand;
    EXPECT_GT(land, 720L * 360 / 4);  // Europe: mostly land
    // With no own locator the zoom image stays blank, matching a new raster of the same size.
    EXPECT_EQ(BuildZoomImage(ZoomOriginOf("")).pixels(), MapRaster(720, 360).pixels());
}

TEST(SquareMapPaint, ColoursFollowCountsFiltersAndOwnSquare) {
    WorkedStatistics stats;
    auto add = [&](const char* loc, int band, int mode, std::uint8_t qsl) {
        QsoRecord r = QsoRecordBuilder().band(band).mode(mode);
        r.locator = loc;
        r.qslFlags = qsl;
        stats.AddQso(r);
    };
    add("JO62", 4, 0, 0);
    add("JO62", 10, 0, qsl::kReceived);  // confirmed on 2 m only
    add("IO91", 4, 1, qsl::kLotw);
    SquareFilters all;
    // Paints come sorted by square. JN58 comes from the own locator, and JO62 appears twice,
    // worked and then confirmed, so the later entry is drawn over the earlier one.
    auto paints = WorkedSquarePaints(SquareTable(stats), "JN58td", all);
    ASSERT_EQ(paints.size(), 4u);
    EXPECT_EQ(paints[0].square, "IO91");
    EXPECT_EQ(paints[0].colour, kSquareConfirmed);
    EXPECT_EQ(paints[1].square, "JN58");
    EXPECT_EQ(paints[1].colour, kSquareOwn);
    EXPECT_EQ(paints[2].square, "JO62");
    EXPECT_EQ(paints[2].colour, kSquareWorked);
    EXPECT_EQ(paints[3].colour, kSquareConfirmed);  // then settled lime by the 2 m card

    SquareFilters hfOnly;
    // The band mask keeps bands 0 to 8, so band 10 drops out. The mode mask keeps only mode 0, so
    // IO91 (mode 1) drops out too.
    hfOnly.bands = (1u << 9) - 1;
    hfOnly.modes = 1;  // CW only
    paints = WorkedSquarePaints(SquareTable(stats), "", hfOnly);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].square, "JO62");
    EXPECT_EQ(paints[0].colour, kSquareWorked);

    SquareMap map("JO62");
    map.filters = hfOnly;
    map.paint(paints);
    // (385, 74) lies inside the world rectangle of JO62, which spans 384–387 by 73–74.
    EXPECT_EQ(map.image().at(385, 74), kSquareWorked);
    map.PaintSquare("IO91", kSquareConfirmed, 10, 0);  // 2 m: not selected
    EXPECT_NE(map.image().at(WorldSquareRect("IO91")->left, WorldSquareRect("IO91")->top), kSquareConfirmed);
    map.PaintSquare("IO91", kSquareOwn, 10, 2);  // red passes every filter
    EXPECT_EQ(map.image().at(WorldSquareRect("IO91")->left, WorldSquareRect("IO91")->top), kSquareOwn);
    const auto before = map.image().pixels();
    for (const char* bad : {"ZZ99", "JS62", "A", "", "JO6\x7F"}) map.PaintSquare(bad, kSquareOwn, 4, 0);
    // A refused square leaves every pixel as it was.
    EXPECT_EQ(map.image().pixels(), before);
    map.PaintSquare("RR99", kSquareOwn, 4, 0);  // the top row is clipped, the rest painted
    EXPECT_EQ(map.image().at(716, 0), kSquareOwn);
    map.setZoom(true);
    // AA00 lies outside the JO62 zoom view and is skipped. (390, 208) falls inside JO62's zoom
    // rectangle, which spans 386–405 by 206–213.
    map.paint({{"JO62", kSquareWorked, 4, 0}, {"AA00", kSquareWorked, 4, 0}});
    EXPECT_EQ(map.image().at(390, 208), kSquareWorked);
}

TEST(SquareMapPaint, ContestSquaresOfOneHour) {
    std::vector<ContestSquare> qsos{{"JO62QM", 10, 0, 1}, {"JO61", 10, 1, 2}, {"bad", 10, 0, 2}};
    // The own square comes first. JO62QM is cut down to JO62, and "bad" is dropped.
    auto all = ContestSquarePaints(qsos, "JO62", false, 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].colour, kSquareOwn);
    EXPECT_EQ(all[1].square, "JO62");
    // In one-hour mode only entries whose last field matches the hour survive, and an empty own
    // locator adds no own square.
    auto second = ContestSquarePaints(qsos, "", true, 2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].square, "JO61");
    // With no QSOs nothing is painted, not even the own square.
    EXPECT_TRUE(ContestSquarePaints({}, "JO62", false, 0).empty());
}

}  // namespace
}  // namespace orvane
