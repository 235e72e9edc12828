// What the log editors ask of the station: the log store (every write goes through its writer,
// which keeps the twin and tells the worked index and statistics), the boxes, the clock, the
// reference lists that learn managers and locators, the country file, and the operator's
// defaults for a new QSO.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Bands.h"

namespace orvane {

class Clock;
class CountryData;
class LogFiles;
class Messages;
class ReferenceLists;
class WorkedIndex;

struct LogEditServices {
    LogFiles& logs;
    Messages& messages;
    const Clock& clock;
    ReferenceLists& lists;
    // Loaded while the station may already run: read through on every use; may be empty.
    const std::shared_ptr<CountryData>& countryData;
    const std::array<std::uint16_t, kBandCount>& powerW;  // the default power of each band
    const std::string& operatorName;                        // empty for the chief operator
    const std::uint8_t& stationNumber;
    // The QSOs of a call or a country for "Show further QSOs" and "Show Country wkd"; none
    // leaves those lists empty.
    const WorkedIndex* worked = nullptr;
};

}  // namespace orvane
