// The judgement of one spot for the list: whether the filters let it through, its background
// colour, the colour of its country prefix and its country.
#pragma once

#include <cstdint>
#include <optional>

#include "cluster/DxSpot.h"
#include "cluster/SpotFilters.h"
#include "cluster/SpotJudge.h"

namespace orvane {

// None when a filter hides the spot. Precedence of the colours: own call (never hidden by a
// suppression), new contest multiplier, watch list, IOTA, country.
std::optional<DisplayEntry> EvaluateSpot(const DxSpot& spot, const SpotFilters& filters, const SpotJudge& judge,
                                         const SpotOwnStation& own);

}  // namespace orvane
