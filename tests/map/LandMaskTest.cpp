// The generated land mask: the orientation cells of its layout, and cells the generator prints
// from the land data (scripts/land-mask --sample) agree with the table built into the program.
#include "map/LandMask.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(LandMask, OrientationAndSampleCells) {
    struct Cell {
        int lon, lat;
        bool land;
    } cells[] = {
        {10, 50, true},  {10, 25, true},  {-30, 30, false}, {-150, 0, false},  // the layout's orientation cells
        {0, 52, true},   {-74, 41, false}, {151, -33, false}, {25, 80, true},
        {-40, 70, true}, {100, 0, true},   {-170, -40, false}, {0, -89, true},  // Antarctica down to the pole
        {0, 90, false},  {179, 0, false},
    };
    for (const Cell& c : cells) EXPECT_EQ(IsLand(c.lon, c.lat), c.land) << c.lon << " " << c.lat;
    // Rows 180 to 191 are not map rows; outside the ranges is sea.
    EXPECT_FALSE(IsLand(0, -90));
    EXPECT_FALSE(IsLand(180, 0));
    int land = 0;
    for (int lon = -180; lon < 180; ++lon)
        for (int lat = 90; lat > -90; --lat) land += IsLand(lon, lat);
    EXPECT_NEAR(land / 64800.0, 0.32, 0.02);  // a third of the cells (the polar rows weigh as much as any)
}

}  // namespace
}  // namespace orvane
