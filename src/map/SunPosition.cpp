/*
 * Works out where the sun stands and where the day-night line falls, in whole degrees except the
 * declination. SunDeclination is a sine of the day of the year. SunLongitude turns the UTC clock,
 * corrected by an interpolated equation of time, into the sub-solar longitude. ComputeTerminator
 * finds the sunset hour angle at each whole latitude, evens that column out, then turns it into a
 * table of latitude by longitude offset from the sun, closing a wide gap at the pole. IsNight
 * tests a single point against the same -0.833 degree horizon, so point tests and the drawn line
 * agree.
 */
#include "map/SunPosition.h"

#include <cmath>
#include <numbers>

#include "base/DateTime.h"

namespace orvane {

namespace {

// Degrees to radians; every trigonometric call below takes radians.
constexpr double kDegree = std::numbers::pi / 180.0;
// The equation of time in minutes for the days 0, 25, 50, ... 375 of the year.
constexpr std::array<int, 16> kEquationOfTime = {-5, -13, -14, -10, -2, 3, 2, -3, -6, -3, 2, 11, 16, 12, 3, -1};

// Brings a value that is at most one turn outside -180..180 back into range, for example 181 to
// -179 and -181 to 179.
int Wrap180(int longitude) {
    if (longitude > 180) longitude -= 360;
    if (longitude < -180) longitude += 360;
    return longitude;
}

}  // namespace

double SunDeclination(int year, int month, int day) {
    // The year length scales the day of the year onto one full turn of the sine.
    const double days = year % 4 == 0 ? 366.0 : 365.0;
    // The sine is zero at day 80, so the declination is zero there and reaches plus or minus
    // 23.4522 degrees a quarter of a year either side; the result is in radians.
    return 23.4522 * kDegree * std::sin((DayOfYear(day, month, year) - 80) * 2.0 * std::numbers::pi / days);
}

int SunLongitude(int year, int month, int day, int hour, int minute) {
    const int d = DayOfYear(day, month, year);
    const int i = d / 25;
    // Linear interpolation between the two table entries around day d, in integer minutes; d = 30
    // gives i = 1 and -13 + (5 * -1) / 25, which truncates to -13.
    const int e = kEquationOfTime[static_cast<std::size_t>(i)] +
                  ((d % 25) * (kEquationOfTime[static_cast<std::size_t>(i + 1)] - kEquationOfTime[static_cast<std::size_t>(i)])) / 25;
    // Noon UTC with e = 0 puts the sun at longitude 0; each hour later moves it 15 degrees west,
    // so 18:00 gives -90.
    const double longitude = (12.0 - (hour + (minute + e) / 60.0)) * 15.0;
    // Halves to even, and always within -180..180 (a day's end could give -181).
    return Wrap180(static_cast<int>(std::nearbyint(longitude)));
}

int Terminator::latitudeAtLongitude(int longitude, int sunLongitude) const {
    // Offset 0, the sub-solar meridian, is index 180 of the table.
    const int offset = Wrap180(longitude - sunLongitude);
    return latitude[static_cast<std::size_t>(offset + 180)];
}

Terminator ComputeTerminator(int year, int month, int day) {
    Terminator t;
    const double delta = SunDeclination(year, month, day);
    t.declination = delta;
    t.hourAngle.fill(kNoHourAngle);
    // For each latitude from -89 to 89, c is the cosine of the hour angle at which the sun sits
    // 0.833 degrees below the horizon; outside -1..1 there is polar day or night, and the entry
    // stays kNoHourAngle. The poles themselves are never computed.
    for (int phi = -89; phi <= 89; ++phi) {
        const double c = (std::sin(-0.833 * kDegree) - std::sin(delta) * std::sin(phi * kDegree)) /
                         (std::cos(delta) * std::cos(phi * kDegree));
        if (c >= -1 && c <= 1)
            t.hourAngle[static_cast<std::size_t>(phi + 90)] = static_cast<std::int16_t>(std::lround(std::acos(c) / kDegree));
    }
    // From the summer pole to the winter pole the hour angle never shrinks.
    const int step = delta >= 0 ? -1 : 1;
    // Walks from the pole on the declination's side to the other pole, capping each angle at the
    // value of its neighbour one degree nearer the start; latitudes with no angle are left alone.
    for (int phi = delta >= 0 ? 88 : -88; phi >= -89 && phi <= 89; phi += step) {
        const std::size_t here = static_cast<std::size_t>(phi + 90), nearer = here - static_cast<std::size_t>(step);
        if (t.hourAngle[here] >= 0 && t.hourAngle[nearer] >= 0 && t.hourAngle[nearer] < t.hourAngle[here])
            t.hourAngle[here] = t.hourAngle[nearer];
    }
    t.latitude.fill(kNoTerminator);
    // Each hour angle a is written at offsets +a and -a, the two sides of the sun. Latitudes run
    // upward, so where two latitudes share an angle the northern one is kept.
    for (int phi = -90; phi <= 90; ++phi) {
        const int a = t.hourAngle[static_cast<std::size_t>(phi + 90)];
        if (a < 0) continue;
        t.latitude[static_cast<std::size_t>(a + 180)] = static_cast<std::int16_t>(phi);
        t.latitude[static_cast<std::size_t>(180 - a)] = static_cast<std::int16_t>(phi);
        if (std::abs(phi) >= 88) t.polar = true;
    }
    // Closing the line near the poles.
    int k = -1;
    // k is the smallest distance from the sun's meridian, up to 100 degrees, at which the table
    // holds a latitude; it stays -1 if there is none.
    for (int i = 0; i <= 100; ++i)
        if (t.latitude[static_cast<std::size_t>(180 + i)] != kNoTerminator ||
            t.latitude[static_cast<std::size_t>(180 - i)] != kNoTerminator) {
            k = i;
            break;
        }
    // When at least the 121 degrees around the sun are empty, the pole is written just inside the
    // first entries on each side, at offsets plus and minus (k - 1). For k = 70 that is offsets 69
    // and -69.
    if (k >= 61) {
        int first = 0;
        // The first entry from offset -180 eastward decides the pole: a northern or equatorial
        // latitude there closes to -90, a southern one to 90.
        for (int offset = -180; offset <= 0; ++offset)
            if (t.latitude[static_cast<std::size_t>(offset + 180)] != kNoTerminator) {
                first = t.latitude[static_cast<std::size_t>(offset + 180)];
                break;
            }
        const std::int16_t pole = first >= 0 ? -90 : 90;
        t.latitude[static_cast<std::size_t>(180 + k - 1)] = pole;
        t.latitude[static_cast<std::size_t>(180 - k + 1)] = pole;
    }
    return t;
}

bool IsNight(double latitude, double longitude, double declination, int sunLongitude) {
    // Elevation from the spherical cosine rule, with the hour angle taken as the longitude
    // distance from the sub-solar point.
    const double h = (longitude - sunLongitude) * kDegree;
    const double elevation = std::sin(latitude * kDegree) * std::sin(declination) +
                             std::cos(latitude * kDegree) * std::cos(declination) * std::cos(h);
    return elevation < std::sin(-0.833 * kDegree);
}

}  // namespace orvane
