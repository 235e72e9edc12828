// The sun's place and the terminator at the equinoxes and solstices.
#include "map/SunPosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane {
namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

TEST(SunPosition, DeclinationAndLongitude) {
    EXPECT_NEAR(SunDeclination(2026, 3, 21) * kDeg, 0.0, 0.2);
    EXPECT_NEAR(SunDeclination(2026, 6, 21) * kDeg, 23.45, 0.1);
    EXPECT_NEAR(SunDeclination(2026, 12, 21) * kDeg, -23.45, 0.1);
    // Noon UTC: over Greenwich within the equation of time (at most 4 degrees off).
    for (int month = 1; month <= 12; ++month) EXPECT_LE(std::abs(SunLongitude(2026, month, 15, 12, 0)), 5) << month;
    EXPECT_EQ(SunLongitude(2026, 1, 1, 0, 0), -179);  // 181 degrees with the equation of time: -179
    EXPECT_GE(SunLongitude(2026, 11, 3, 23, 59), -180);
    EXPECT_LE(SunLongitude(2026, 2, 11, 0, 0), 180);
}

TEST(SunPosition, NightIsWhereTheSunIsBelowTheHorizon) {
    const double june = SunDeclination(2026, 6, 21);
    EXPECT_FALSE(IsNight(23, 0, june, 0));     // under the sun
    EXPECT_TRUE(IsNight(-23, 180, june, 0));   // opposite it
    EXPECT_FALSE(IsNight(80, 180, june, 0));   // midnight sun
    EXPECT_TRUE(IsNight(-80, 0, june, 0));     // polar night at noon
}

TEST(SunPosition, TheTerminatorAtEquinoxAndSolstice) {
    const Terminator march = ComputeTerminator(2026, 3, 21);
    // Day and night halves: the terminator about 90 degrees from the sun at the equator.
    EXPECT_NEAR(march.hourAngleAt(0), 91, 1);
    EXPECT_EQ(march.hourAngleAt(90), kNoHourAngle);
    EXPECT_EQ(march.hourAngleAt(-90), kNoHourAngle);

    const Terminator june = ComputeTerminator(2026, 6, 21);
    EXPECT_EQ(june.hourAngleAt(75), kNoHourAngle);   // midnight sun
    EXPECT_EQ(june.hourAngleAt(-75), kNoHourAngle);  // polar night
    EXPECT_GT(june.hourAngleAt(50), 110);            // long days in the north
    EXPECT_LT(june.hourAngleAt(-50), 70);
    // Offsets are filled where a whole latitude lands; the drawing joins them. Opposite the sun
    // the line reaches its northern end (midnight sun beyond), under the sun its southern end.
    int defined = 0;
    for (int offset = -180; offset <= 180; ++offset)
        defined += june.latitude[static_cast<std::size_t>(offset + 180)] != kNoTerminator;
    EXPECT_GT(defined, 150);
    auto firstFrom = [&](int from, int step) {
        for (int o = from; o >= -180 && o <= 180; o += step)
            if (june.latitude[static_cast<std::size_t>(o + 180)] != kNoTerminator)
                return static_cast<int>(june.latitude[static_cast<std::size_t>(o + 180)]);
        return kNoTerminator;
    };
    EXPECT_NEAR(firstFrom(180, -1), 66, 3);
    EXPECT_NEAR(firstFrom(0, 1), -66, 3);
    EXPECT_FALSE(june.polar);
    // The same table, looked up by longitude around the sun.
    EXPECT_EQ(june.latitudeAtLongitude(100, 10), june.latitude[90 + 180]);
    EXPECT_EQ(june.latitudeAtLongitude(-100, 100), june.latitude[160 + 180]);
}

}  // namespace
}  // namespace orvane
