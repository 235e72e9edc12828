// The judgement of a list entry in words, for orvane-cli and the traces.
#pragma once

#include <optional>
#include <string_view>

#include "cluster/DxSpot.h"

namespace orvane {

// "own call", "new multiplier", "watched", "new IOTA", "IOTA worked", "unknown country",
// "new country", "new band/mode", "-" for no mark; "hidden" when a filter hides the spot.
std::string_view JudgementText(const std::optional<DisplayEntry>& entry);

}  // namespace orvane
