// Where the sun stands and where day turns to night: the day of the year, the declination,
// the longitude of the sub-solar point from the UTC clock (with the equation of time), and the
// terminator as the hour angle per latitude and the latitude per longitude offset from the sun.
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

inline constexpr int kNoTerminator = 400;  // no terminator at that offset
inline constexpr int kNoHourAngle = -1;    // the terminator does not cross that latitude

// The sun's declination in radians.
double SunDeclination(int year, int month, int day);
// The longitude of the sub-solar point, -180 to 180, from the UTC hour and minute.
int SunLongitude(int year, int month, int day, int hour, int minute);

struct Terminator {
    double declination = 0;
    std::array<std::int16_t, 181> hourAngle{};  // latitudes -90..90; kNoHourAngle where none
    std::array<std::int16_t, 361> latitude{};   // offsets -180..180 (longitude - sun longitude); kNoTerminator
    bool polar = false;                         // it reaches latitude 88 or beyond
    int hourAngleAt(int latitude) const { return hourAngle[static_cast<std::size_t>(latitude + 90)]; }
    // The latitude where the terminator lies at that longitude, or kNoTerminator.
    int latitudeAtLongitude(int longitude, int sunLongitude) const;
};

Terminator ComputeTerminator(int year, int month, int day);

// Night at that place (degrees): the sun below the horizon, refraction counted (-0.833 degrees).
bool IsNight(double latitude, double longitude, double declination, int sunLongitude);

}  // namespace orvane
