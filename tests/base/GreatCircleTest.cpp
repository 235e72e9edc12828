#include "base/GreatCircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "base/Locator.h"

namespace orvane {
namespace {

// An independent reference in long double: the central angle from the vectors' cross and dot
// products, and the initial course by atan2.
struct Reference {
    long double km, deg;
};

Reference Expected(long double toLon, long double toLat, long double fromLon, long double fromLat) {
    const long double k = 3.141592653589793238462643383279502884L / 18000;
    long double p1 = fromLat * k, l1 = fromLon * k, p2 = toLat * k, l2 = toLon * k;
    long double x1 = std::cos(p1) * std::cos(l1), y1 = std::cos(p1) * std::sin(l1), z1 = std::sin(p1);
    long double x2 = std::cos(p2) * std::cos(l2), y2 = std::cos(p2) * std::sin(l2), z2 = std::sin(p2);
    long double cx = y1 * z2 - z1 * y2, cy = z1 * x2 - x1 * z2, cz = x1 * y2 - y1 * x2;
    long double angle = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), x1 * x2 + y1 * y2 + z1 * z2);
    long double course = std::atan2(std::sin(l2 - l1) * std::cos(p2),
                                    std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(l2 - l1));
    long double deg = course * 180 / 3.141592653589793238462643383279502884L;
    if (deg < 0) deg += 360;
    return {angle * 6371.299L, deg};
}

double AngleDiff(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

void FromLocators(const char* from, const char* to, double& km, double& deg) {
    double flon = 0, flat = 0, tlon = 0, tlat = 0;
    ASSERT_TRUE(LocatorToPosition(from, flon, flat));
    ASSERT_TRUE(LocatorToPosition(to, tlon, tlat));
    GreatCircle(tlon, tlat, flon, flat, km, deg);
    Reference r = Expected(tlon, tlat, flon, flat);
    EXPECT_NEAR(km, static_cast<double>(r.km), 1e-3);
    EXPECT_LT(AngleDiff(deg, static_cast<double>(r.deg)), 1e-4);
}

TEST(GreatCircleTest, KnownPathsBetweenLocators) {
    double km = 0, deg = 0;
    FromLocators("JO62QM", "IO91WM", km, deg);
    EXPECT_NEAR(km, 929.1, 0.1);
    EXPECT_NEAR(deg, 268.5, 0.1);
    FromLocators("JO62QM", "FN20", km, deg);
    EXPECT_NEAR(km, 6481, 1);
    EXPECT_NEAR(deg, 296.5, 0.1);
    // The way back is another bearing, the same distance.
    FromLocators("FN20", "JO62QM", km, deg);
    EXPECT_NEAR(km, 6481, 1);
    // Nearly antipodal corners of the grid.
    FromLocators("AA00AA", "RR99XX", km, deg);
    EXPECT_NEAR(km, 20011.4, 0.1);
}

// Far pairs against a peer: pyhamtools 0.7.9 (calculate_distance and calculate_heading, the
// same subsquare centres, a sphere of 6371 km; its distances are scaled here to our radius).
// The short path is always given, also beyond a quarter of the globe and across the date line.
TEST(GreatCircleTest, FarPairsAgreeWithAPeer) {
    struct Case {
        const char* from;
        const char* to;
        double km, deg;
    } const cases[] = {
        {"JO31NK", "PM95VQ", 9286.020901517166 * 6371.299 / 6371, 36.94703206211676},
        {"JO62QM", "RF80JJ", 18100.76967959141 * 6371.299 / 6371, 47.98499806184719},
        {"FN20JJ", "QF56OD", 15884.132622738613 * 6371.299 / 6371, 264.9431316432475},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        double km = 0, deg = 0;
        FromLocators(c.from, c.to, km, deg);
        EXPECT_NEAR(km, c.km, 0.01);
        EXPECT_NEAR(deg, c.deg, 1e-6);
        EXPECT_LT(km, 3.14159265358979323846 * kEarthRadiusKm);
    }
}

TEST(GreatCircleTest, EqualPointsAndMissingPositionsGiveZero) {
    const double cases[][4] = {
        {1340, 5251, 1340, 5251}, {kNoPosition, 5000, 1340, 5251}, {1340, 5251, kNoPosition, 0}, {0, 9000, 0, 9000},
    };
    for (const auto& c : cases) {
        double km = -1, deg = -1;
        GreatCircle(c[0], c[1], c[2], c[3], km, deg);
        EXPECT_EQ(km, 0);
        EXPECT_EQ(deg, 0);
    }
}

// Where the bearing formula divides by zero or lands on 360 the result is still a bearing
// in [0, 360) that a rotator can turn to.
TEST(GreatCircleTest, PolesAntipodesAndMeridians) {
    struct Case {
        const char* name;
        double toLon, toLat, fromLon, fromLat;
        double km, deg;
    };
    const double half = 3.14159265358979323846 * 6371.299;
    const Case cases[] = {
        {"from the North Pole", 1000, 0, 0, 9000, half / 2, 180},
        {"from the South Pole", 1000, 0, 0, -9000, half / 2, 0},
        {"to the antipode on the equator", 18000, 0, 0, 0, half, 0},
        {"to the antipode elsewhere", -13500, -3000, 4500, 3000, half, 0},
        {"to the North Pole, west of it", -5000, 9000, 1000, 4000, half * 5 / 18, 0},
        {"to the North Pole, east of it", 5000, 9000, 1000, 4000, half * 5 / 18, 0},
        {"to the South Pole", 1000, -9000, 1000, 4000, half * 13 / 18, 180},
        {"due north on a meridian", 1000, 5000, 1000, 1000, half * 2 / 9, 0},
        {"due south on a meridian", 1000, 1000, 1000, 5000, half * 2 / 9, 180},
        {"pole to pole", 0, -9000, 0, 9000, half, 180},
    };
    for (const Case& c : cases) {
        double km = -1, deg = -1;
        GreatCircle(c.toLon, c.toLat, c.fromLon, c.fromLat, km, deg);
        EXPECT_NEAR(km, c.km, 1e-6) << c.name;
        EXPECT_GE(deg, 0) << c.name;
        EXPECT_LT(deg, 360) << c.name;
        EXPECT_LT(AngleDiff(deg, c.deg), 1e-5) << c.name << ": " << deg;
    }
}

TEST(GreatCircleTest, RandomPairsAgreeWithTheReference) {
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> lonDist(-18000, 18000), latDist(-9000, 9000);
    for (int i = 0; i < 200000; ++i) {
        double tlon = lonDist(rng), tlat = latDist(rng), flon = lonDist(rng), flat = latDist(rng);
        if (i % 10 == 0) {  // the exact antipode, and points near it
            tlon = flon > 0 ? flon - 18000 : flon + 18000;
            tlat = -flat + (i % 20 == 0 ? 0 : 1);
        }
        double km = -1, deg = -1;
        GreatCircle(tlon, tlat, flon, flat, km, deg);
        ASSERT_FALSE(std::isnan(km) || std::isnan(deg)) << tlon << " " << tlat << " " << flon << " " << flat;
        ASSERT_GE(deg, 0);
        ASSERT_LT(deg, 360);
        Reference r = Expected(tlon, tlat, flon, flat);
        // A metre: the haversine loses digits near the antipode, where 1 - a is tiny.
        ASSERT_NEAR(km, static_cast<double>(r.km), 1e-3);
        // Near the antipode and at the poles the bearing is badly conditioned (or free): only
        // compare where the path has a clear direction.
        const double kRad = 3.14159265358979323846 / 18000;
        double angle = static_cast<double>(r.km) / 6371.299;
        if (std::sin(angle) * std::cos(flat * kRad) > 1e-3) {
            ASSERT_LT(AngleDiff(deg, static_cast<double>(r.deg)), 1e-4)
                << tlon << " " << tlat << " " << flon << " " << flat << ": " << deg << " vs " << double(r.deg);
        }
    }
}

}  // namespace
}  // namespace orvane
