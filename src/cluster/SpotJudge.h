// What the spot list asks of the rest of the station to judge a spot: the country of a call,
// the award counters of an entity, whether a call was worked, the IOTA counts, and whether the
// call would be a new multiplier in an open contest. The Station fills these; tests fake them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "log/IotaReference.h"

namespace orvane {

struct SpotCountry {
    std::uint8_t status = 1;   // of the resolution: 0 resolved, 2 portable, 3 choice, 5 unknown, ...
    int entry = 0;             // entry of the country table, 0 none
    int continent = -1;        // -1 unknown
    std::string prefix;
};

// An entity's award counters as the list reads them.
struct EntityStanding {
    bool workedAnywhere = false;
    bool confirmedAnywhere = false;  // card or LOTW
    int workedHere = 0;              // QSOs on this band and mode class
    bool confirmedHere = false;
};

struct IotaStanding {
    bool worked = false;
    bool confirmed = false;
};

struct SpotJudge {
    // False until the logs are loaded: nothing is judged before.
    std::function<bool()> logLoaded;
    std::function<SpotCountry(std::string_view call)> resolve;
    std::function<EntityStanding(int entry, int band, int modeClass)> entity;
    std::function<bool(std::string_view call, int band, int modeClass)> callWorked;
    std::function<IotaStanding(const IotaRef& ref)> iota;
    // Whether the call would be a new multiplier in one of the open contests whose bands and
    // mode allow the spot.
    std::function<bool(std::string_view call, std::int64_t frequencyHz, int band, int modeClass)> newMultiplier;
};

// The own station as the list compares with it.
struct SpotOwnStation {
    std::string call;    // trimmed, upper case
    int continent = -1;  // -1 unknown
    int entry = 0;
    std::string prefix;
};

}  // namespace orvane
