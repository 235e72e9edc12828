/*
 * Holds the ADIF band list in ascending frequency, with each band's edges in hertz, and looks a
 * band up by name or by frequency with a linear scan. Both lookups return a pointer into the
 * constant table, which stays valid for the whole run.
 */
#include "exchange/AdifBands.h"

#include <array>

#include "base/TextHelpers.h"

namespace orvane {

namespace {

constexpr std::int64_t kHz = 1000, kMHz = 1'000'000;

// AdifBandOfFrequency returns the first range that holds a frequency; 5M starts one hertz above
// the upper edge of 6M, so 54 MHz belongs to 6M alone.
constexpr std::array<AdifBand, 33> kAdifBands{{
    {"2190M", 135'700, 137'800},
    {"630M", 472 * kHz, 479 * kHz},
    {"560M", 501 * kHz, 504 * kHz},
    {"160M", 1800 * kHz, 2000 * kHz},
    {"80M", 3500 * kHz, 4000 * kHz},
    {"60M", 5060 * kHz, 5450 * kHz},
    {"40M", 7000 * kHz, 7300 * kHz},
    {"30M", 10100 * kHz, 10150 * kHz},
    {"20M", 14000 * kHz, 14350 * kHz},
    {"17M", 18068 * kHz, 18168 * kHz},
    {"15M", 21000 * kHz, 21450 * kHz},
    {"12M", 24890 * kHz, 24990 * kHz},
    {"10M", 28000 * kHz, 29700 * kHz},
    {"8M", 40 * kMHz, 45 * kMHz},
    {"6M", 50 * kMHz, 54 * kMHz},
    {"5M", 54 * kMHz + 1, 69'900 * kHz},
    {"4M", 70 * kMHz, 71 * kMHz},
    {"2M", 144 * kMHz, 148 * kMHz},
    {"1.25M", 222 * kMHz, 225 * kMHz},
    {"70CM", 420 * kMHz, 450 * kMHz},
    {"33CM", 902 * kMHz, 928 * kMHz},
    {"23CM", 1240 * kMHz, 1300 * kMHz},
    {"13CM", 2300 * kMHz, 2450 * kMHz},
    {"9CM", 3300 * kMHz, 3500 * kMHz},
    {"6CM", 5650 * kMHz, 5925 * kMHz},
    {"3CM", 10000 * kMHz, 10500 * kMHz},
    {"1.25CM", 24000 * kMHz, 24250 * kMHz},
    {"6MM", 47000 * kMHz, 47200 * kMHz},
    {"4MM", 75500 * kMHz, 81000 * kMHz},
    {"2.5MM", 119980 * kMHz, 123000 * kMHz},
    {"2MM", 134000 * kMHz, 149000 * kMHz},
    {"1MM", 241000 * kMHz, 250000 * kMHz},
    {"SUBMM", 300000 * kMHz, 7'500'000 * kMHz},
}};

}  // namespace

const AdifBand* AdifBandByName(std::string_view name) {
    // Trimmed and upper-cased first, so " 160m " finds "160M".
    const std::string upper = UpperText(TrimBlanks(name));
    for (const AdifBand& b : kAdifBands)
        if (b.name == upper) return &b;
    return nullptr;
}

const AdifBand* AdifBandOfFrequency(std::int64_t hz) {
    // Example: 14,074,000 Hz lies within 14,000,000 to 14,350,000 and gives 20M; 2.5 MHz lies
    // between 160M and 80M and gives nullptr.
    for (const AdifBand& b : kAdifBands)
        if (hz >= b.lowHz && hz <= b.highHz) return &b;
    return nullptr;
}

}  // namespace orvane
