/*
 * A spot's frequency and comment are mapped to a band and mode class, which are then tested
 * against the filter bits.
 */
#include "cluster/SpotFilters.h"

#include "base/BandPlan.h"
#include "base/Bands.h"

namespace orvane {

SpotBandMode BandModeOfSpot(std::int64_t frequencyHz, const std::string& comment) {
    SpotBandMode out;
    out.band = BandOfFrequency(frequencyHz);
    if (!out.insideBand()) return out;
    PlanResult plan = PlanSegment(frequencyHz);
    // The plan's class counts only when its segment lies on the same band. The comment words are
    // matched case-sensitively and override it.
    if (!plan.outside && plan.band == out.band) {
        if (plan.modeSet & kModeSetCw) out.modeClass = 0;
        else if (plan.modeSet & kModeSetPhone) out.modeClass = 1;
        else if (plan.modeSet & kModeSetDigital) out.modeClass = 2;
    }
    if (comment.find("RTTY") != std::string::npos || comment.find("PSK") != std::string::npos ||
        comment.find("SSTV") != std::string::npos)
        out.modeClass = 2;
    return out;
}

bool PassesBandFilter(const SpotFilters& filters, int band) {
    if (filters.bands & (1u << kFilterBandUnknown)) return true;
    if (band < 0 || band >= kUnknownBand) return false;
    // Every band from index 11 up shares the one 432-up bit; band 14, say, passes by bit 11.
    if (band >= kFilterBand432Up) return (filters.bands & (1u << kFilterBand432Up)) != 0;
    return (filters.bands & (1u << band)) != 0;
}

bool PassesModeFilter(const SpotFilters& filters, int modeClass) {
    if (modeClass < 0) return (filters.modes & 0x7) != 0;
    return (filters.modes & (1u << modeClass)) != 0;
}

}  // namespace orvane
