/*
 * Maps frequencies and band indexes to the table's edges, labels and names, and converts between
 * band indexes and contest bands through two fixed tables.
 */
#include "base/Bands.h"

#include "base/TextHelpers.h"

namespace orvane {

int BandOfFrequency(std::int64_t hertz) {
    // Integer division cuts to whole kHz, so 1799999 Hz becomes 1799 kHz and misses the first
    // range. Ranges are tried in table order.
    std::int64_t kHz = hertz / 1000;
    for (int b = 0; b < kUnknownBand; ++b) {
        const BandRange& r = kBandRanges[static_cast<std::size_t>(b)];
        if (kHz >= r.lowKHz && kHz <= r.highKHz) return b;
    }
    return kUnknownBand;
}

int ValidBandIndex(int band) { return band >= 0 && band < kBandCount ? band : kUnknownBand; }

std::int64_t BandLowerEdgeHz(int band) { return kBands[static_cast<std::size_t>(ValidBandIndex(band))].lowerEdgeKHz * 1000; }

std::string_view TrimmedBandLabel(int band) {
    return TrimBlanks(kBands[static_cast<std::size_t>(ValidBandIndex(band))].label);
}

std::string_view BandName(int band) {
    band = ValidBandIndex(band);
    // The unknown band has an empty ADIF name, so its trimmed label is shown instead.
    return band == kUnknownBand ? TrimmedBandLabel(band) : kBands[static_cast<std::size_t>(band)].adifName;
}

namespace {
// Band index -> contest band; -1 for bands without contests.
constexpr std::array<int, kBandCount> kContestBandOfBand = {0, 1, 2, -1, 3,  -1, 4,  -1, 5,
                                                            6, 7, 8, 9,  10, 11, 12, 13, -1};
// Contest band 0..13 -> band index.
constexpr std::array<int, kAllContestBands> kBandOfContestBand = {0, 1, 2, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16};
}  // namespace

// Band 4 maps to contest band 3, which maps back to 4. Bands without a contest give 14.
int ContestBandOfBand(int band) {
    if (band < 0 || band >= kBandCount) return kAllContestBands;
    int c = kContestBandOfBand[static_cast<std::size_t>(band)];
    return c < 0 ? kAllContestBands : c;
}

int BandOfContestBand(int contestBand) {
    if (contestBand < 0 || contestBand >= kAllContestBands) return 0;
    return kBandOfContestBand[static_cast<std::size_t>(contestBand)];
}

bool IsContestBand(int band) { return band >= 0 && band < kBandCount && kContestBandOfBand[static_cast<std::size_t>(band)] >= 0; }

}  // namespace orvane
