/*
 * Handles Maidenhead locators of four to six characters. It checks their letters and digits, finds
 * the first six-character one inside a text, converts a locator to the centre of its subsquare in
 * hundredths of a degree, and encodes a position back into six characters. Fields span 20 by 10
 * degrees, squares 2 by 1 degrees, and subsquares a 24th of a square.
 */
#include "base/Locator.h"

#include <algorithm>

#include "base/TextHelpers.h"

namespace orvane {

namespace {
bool InRange(char c, char lo, char hi) { return c >= lo && c <= hi; }
}  // namespace

bool IsValidLocator(std::string_view text) {
    // Taking up to 8 characters lets a 7- or 8-character text reach the size test and fail there,
    // rather than having a prefix accepted.
    std::string s = UpperText(text.substr(0, 8));
    if (s.size() < 4 || s.size() > 6) return false;
    if (!InRange(s[0], 'A', 'R') || !InRange(s[1], 'A', 'R')) return false;
    if (!InRange(s[2], '0', '9') || !InRange(s[3], '0', '9')) return false;
    for (std::size_t i = 4; i < s.size(); ++i)
        if (!InRange(s[i], 'A', 'X')) return false;
    return true;
}

bool FindLocatorInText(std::string_view text, int& position) {
    // The position is 1-based; "not found" leaves it at one past the end.
    position = static_cast<int>(text.size()) + 1;
    // Texts of five characters or fewer cannot hold a six-character locator.
    if (text.size() <= 5) return false;
    for (std::size_t i = 0; i + 6 <= text.size(); ++i) {
        if (IsValidLocator(text.substr(i, 6))) {
            position = static_cast<int>(i) + 1;
            return true;
        }
    }
    return false;
}

bool LocatorToPosition(std::string_view locator, double& longitudeHundredths, double& latitudeHundredths) {
    if (!IsValidLocator(locator)) return false;
    std::string s = UpperText(locator.substr(0, 8));
    // A missing subsquare letter means the middle of the square, as for 4 characters.
    s.resize(6, 'J');
    // Field 2000, square 200 and subsquare 25/3 hundredths of longitude; adding 25/6, half a
    // subsquare, puts the result at the subsquare's centre. Latitude uses half of each step.
    longitudeHundredths = (s[0] - 'A') * 2000.0 - 18000.0 + (s[2] - '0') * 200.0 + (s[4] - 'A') * 25.0 / 3.0 +
                          25.0 / 6.0;
    latitudeHundredths = (s[1] - 'A') * 1000.0 - 9000.0 + (s[3] - '0') * 100.0 + (s[5] - 'A') * 25.0 / 6.0 +
                         25.0 / 12.0;
    return true;
}

bool PositionToLocator(std::int32_t longitudeHundredths, std::int32_t latitudeHundredths, std::string& locator) {
    if (longitudeHundredths > 18000 || longitudeHundredths < -18000 || latitudeHundredths > 9000 ||
        latitudeHundredths < -9000)
        return false;
    // 180 E and 90 N lie on the outer edge of the last field; encoding them as such keeps the
    // letters within "R" (otherwise "SS00AA", which no reader accepts).
    int lon = std::min<std::int32_t>(longitudeHundredths, 17999) + 18000;
    int lat = std::min<std::int32_t>(latitudeHundredths, 8999) + 9000;
    std::string s(6, ' ');
    s[0] = static_cast<char>('A' + lon / 2000);
    s[2] = static_cast<char>('0' + lon % 2000 / 200);
    // Traced for 13 E, 52.5 N: lon 19300 gives 'J', '6' and 100 * 24 / 200 = 12, 'M'; lat 14250
    // gives 'O', '2' and 'M', so "JO62MM".
    s[4] = static_cast<char>('A' + lon % 2000 % 200 * 24 / 200);
    s[1] = static_cast<char>('A' + lat / 1000);
    s[3] = static_cast<char>('0' + lat % 1000 / 100);
    s[5] = static_cast<char>('A' + lat % 1000 % 100 * 24 / 100);
    locator = s;
    return true;
}

}  // namespace orvane
