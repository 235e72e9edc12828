// The bands of the ADIF band enumeration with their edges, from 2190 m to the submillimetre
// band: what a BAND field may name and which band a FREQ lies in, beyond the record's own
// band plan.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane {

struct AdifBand {
    std::string_view name;  // upper case, as compared: "2190M", "1.25CM", "SUBMM"
    std::int64_t lowHz;
    std::int64_t highHz;
};

// The band of that name (any case); nullptr when ADIF has none.
const AdifBand* AdifBandByName(std::string_view name);
// The band a frequency lies in, edges included; nullptr outside every ADIF band.
const AdifBand* AdifBandOfFrequency(std::int64_t hz);

}  // namespace orvane
