// Distances of the VHF contests: kilometres from the own station to a worked locator's centre,
// and the points of the NRAU activity contest with its microwave band factors.
#pragma once

#include <optional>
#include <string_view>

#include "contest/ExchangeCheck.h"

namespace orvane {

// The great-circle distance in km, rounded to the nearest kilometre, from the own position to
// the centre of a locator of 4 or 6 characters (a 4-character square stands for its "JJ"
// subsquare); none for anything else. Without an own position every distance is 0.
std::optional<long> VhfDistanceKm(const OwnStation& own, std::string_view locator);
// The same, unrounded.
std::optional<double> VhfDistance(const OwnStation& own, std::string_view locator);

// The NRAU band factor: 2 on 2.3 GHz, 3 on 3.4 GHz, 4 on 5.7 GHz, 5 on 10 GHz, 1 elsewhere.
int NrauBandFactor(int band);
// The distance rounded up (1 when 0) times the band factor, at most 65535; none when the text
// is no locator of 4 or 6 characters.
std::optional<long> NrauPoints(const OwnStation& own, std::string_view locator, int band);

}  // namespace orvane
