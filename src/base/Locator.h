// The Maidenhead locator: validity, finding one in a text, and conversion to and from a
// position in hundredths of a degree (longitude east positive, latitude north positive).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// 4, 5 or 6 characters: field "A".."R", square digits, subsquare "A".."X"; any case.
bool IsValidLocator(std::string_view text);
// position: the 1-based start of the first valid 6-character locator, or length + 1.
bool FindLocatorInText(std::string_view text, int& position);
// The centre of the subsquare; 4 characters are read as ending in "JJ", 5 characters as
// ending in "J". Outputs are untouched for an invalid locator.
bool LocatorToPosition(std::string_view locator, double& longitudeHundredths, double& latitudeHundredths);
// Six upper-case characters. Refused (output untouched) beyond +-18000 / +-9000; the edges
// themselves belong to the last field.
bool PositionToLocator(std::int32_t longitudeHundredths, std::int32_t latitudeHundredths, std::string& locator);

}  // namespace orvane
