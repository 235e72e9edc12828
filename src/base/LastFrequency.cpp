#include "base/LastFrequency.h"

#include "base/BandPlan.h"

namespace orvane {

void LastFrequency::remember(int mode, int band, std::int64_t hertz) {
    hz[static_cast<std::size_t>(FreqClass(mode))][static_cast<std::size_t>(ValidBandIndex(band))] = hertz;
}

std::int64_t FallbackFrequency(int band) {
    band = ValidBandIndex(band);
    if (band == kUnknownBand) return 0;
    return (kBands[static_cast<std::size_t>(band)].lowerEdgeKHz + 10) * 1000;
}

std::int64_t DefaultFrequency(LastFrequency& table, int mode, int band) {
    band = ValidBandIndex(band);
    std::int64_t& f = table.hz[static_cast<std::size_t>(FreqClass(mode))][static_cast<std::size_t>(band)];
    bool fits;
    if (band <= kBandPlan.back().band) {
        PlanResult p = PlanSegment(f);
        fits = !p.outside && p.band == band;
    } else {
        // The plan ends at 23 cm; above it the band ranges are all there is to check. On the
        // unknown band that keeps a frequency outside every band, or none (0).
        fits = f >= 0 && BandOfFrequency(f) == band;
    }
    if (!fits) f = FallbackFrequency(band);
    return f;
}

}  // namespace orvane
