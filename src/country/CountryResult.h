// What the resolution of a call sign yields: entity, prefixes, zones, position, bearing and
// distance from the own station, the WPX prefix and call-area digit, and the outcome.
#pragma once

#include <cstdint>
#include <string>

#include "country/CountryTables.h"

namespace orvane {

enum ResolveStatus : std::uint8_t {
    kResolved = 0,
    kNotResolved = 1,      // no call, or too short to decide
    kResolvedPortable = 2,  // resolved; a second part after "/" that changes the location
    kChooseEntry = 3,      // the range leads to several entries: the user chooses
    kMaritimeMobile = 4,   // /MM or /AM; the rest describes the call without it
    kUnknown = 5,          // nothing matched
};

struct CountryResult {
    std::string prefix;      // of the entity, or of the list entity when a list pattern matched
    std::string dxccPrefix;  // of the DXCC entry the call resolved to
    std::uint8_t continent = 0;
    CqZoneSet cqZones;
    ItuZoneSet ituZones;
    std::string wpxPrefix;
    std::string callPart;
    std::string name;
    std::uint8_t status = kNotResolved;
    std::uint8_t areaDigitGiven = 0;
    std::uint16_t entryCount = 1;
    std::int16_t bearing = 0;
    std::uint16_t distance = 0;
    char areaDigit = ' ';
    double longitude = 0;  // hundredths of a degree
    double latitude = 0;
    // The DXCC entry the call resolved to (0 when none): its ADIF number and worked counters.
    int entry = 0;
};

// The override cache of one caller: the call whose entity the user picked by hand. The QSO
// window and each contest window own one; resolutions of spots pass none.
struct ResolveContext {
    std::string overrideCall;
};

}  // namespace orvane
