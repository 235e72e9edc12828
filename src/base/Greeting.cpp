/*
 * Picks a greeting abbreviation from an estimated local hour. LocalHour turns a longitude into an
 * hour offset from UTC, GreetingText maps that hour to letters by one of two schemes chosen by the
 * call's prefix, and Greeting stores the result as either the own or the partner text.
 */
#include "base/Greeting.h"

#include <cmath>

namespace orvane {

int LocalHour(std::int32_t longitudeHundredths, int utcHour) {
    int hour = 12;
    if (longitudeHundredths >= -18000 && longitudeHundredths <= 18000) {
        // Adding 750 hundredths (half an hour of longitude) away from zero before truncating
        // division rounds to the nearest hour. Traced: 1300 gives 2050 * 12 / 18000 = 1, and 700
        // gives 1450 * 12 / 18000 = 0.
        std::int32_t shifted = longitudeHundredths > 0 ? longitudeHundredths + 750 : longitudeHundredths - 750;
        hour = shifted * 12 / 18000 + utcHour;  // division truncates towards zero
    }
    hour %= 24;
    // In C++, % keeps the sign of a negative dividend, so -3 is moved to 21.
    if (hour < 0) hour += 24;
    return hour;
}

std::string GreetingText(std::int32_t longitudeHundredths, std::string_view call, int utcHour) {
    int hour = LocalHour(longitudeHundredths, utcHour);
    std::string_view prefix = call.substr(0, 2);
    // The German-style scheme has "gt" for 11..17, and its "ga" covers the evening and night.
    if (prefix == "DL" || prefix == "OE" || prefix == "HB") {
        if (hour >= 2 && hour <= 10) return "gm";
        if (hour >= 11 && hour <= 17) return "gt";
        return "ga";
    }
    if (hour >= 2 && hour <= 11) return "gm";
    if (hour >= 12 && hour <= 17) return "ga";
    return "ge";
}

void Greeting(Greetings& greetings, bool forPartner, std::int32_t longitudeHundredths, std::string_view call,
              int utcHour) {
    (forPartner ? greetings.partner : greetings.own) = GreetingText(longitudeHundredths, call, utcHour);
}

std::int32_t WholeHundredths(double longitude) {
    // Far beyond the range (or not a number): no position, and no overflow of the conversion.
    if (!(std::fabs(longitude) <= 1e6)) return 100000;
    return static_cast<std::int32_t>(std::lround(longitude));
}

void OwnGreeting(Greetings& greetings, double ownLongitude, int utcHour) {
    // With an empty call the prefix never matches, so the own greeting always uses "gm", "ga",
    // "ge".
    Greeting(greetings, false, WholeHundredths(ownLongitude), "", utcHour);
}

}  // namespace orvane
