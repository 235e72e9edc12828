// The greeting abbreviation by the partner's (or the own) local time, which the send
// window's macros insert: "gm", "ga", "ge", or the German-style "gm", "gt", "ga".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The two texts the macros read; set at start-up and whenever the shown entity changes.
struct Greetings {
    std::string own;
    std::string partner;
};

// The local hour from a longitude in whole hundredths of a degree: whole hours of 15 degrees,
// rounded at the half hour; 12 for a longitude beyond +-180 degrees (no position).
int LocalHour(std::int32_t longitudeHundredths, int utcHour);
// German-style letters for calls (or prefixes) starting "DL", "OE" or "HB".
std::string GreetingText(std::int32_t longitudeHundredths, std::string_view call, int utcHour);
void Greeting(Greetings& greetings, bool forPartner, std::int32_t longitudeHundredths, std::string_view call,
              int utcHour);

// A longitude of the tables or the own locator, rounded to whole hundredths of a degree; the
// "no position" value 100000 stays beyond +-180 degrees.
std::int32_t WholeHundredths(double longitude);
// The own greeting: the own longitude and no call.
void OwnGreeting(Greetings& greetings, double ownLongitude, int utcHour);

}  // namespace orvane
