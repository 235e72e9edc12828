/*
 * The judgement of a spot is named by its background colour: "hidden" for none, and "-" for white
 * or a colour not listed. Confirmed and worked IOTA references share one label.
 */
#include "cluster/SpotJudgement.h"

namespace orvane {

std::string_view JudgementText(const std::optional<DisplayEntry>& entry) {
    if (!entry) return "hidden";
    switch (entry->colour) {
    case spotcolour::kOwnCall: return "own call";
    case spotcolour::kNewMultiplier: return "new multiplier";
    case spotcolour::kWatched: return "watched";
    case spotcolour::kNewIota: return "new IOTA";
    case spotcolour::kWorkedIota: return "IOTA worked";
    case spotcolour::kUnknownCountry: return "unknown country";
    case spotcolour::kNewCountry: return "new country";
    case spotcolour::kNewBandMode: return "new band/mode";
    default: return "-";
    }
}

}  // namespace orvane
