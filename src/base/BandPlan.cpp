/*
 * Finds a frequency's band and mode set in the plan, and maps a set to a mode.
 */
#include "base/BandPlan.h"

#include "base/Bands.h"

namespace orvane {

PlanResult PlanSegment(std::int64_t hertz) {
    if (hertz > 0) {
        // The first edge above wins: 14074000 Hz gives band 4, set 4.
        for (const BandPlanSegment& s : kBandPlan)
            if (hertz < s.upperKHz * 1000) return {s.band, s.modeSet, s.modeSet == 0};
    }
    return {kUnknownBand, 0, true};
}

int ModeFromModeSet(int modeSet) {
    if (modeSet & kModeSetCw) return 0;
    if (modeSet & kModeSetPhone) return 1;
    if (modeSet & kModeSetDigital) return 2;
    return 0;
}

}  // namespace orvane
