// Records of the old log formats: the input cut into old yearly records and old contest
// records, each converted as the start-up's conversion does.
#include <array>
#include <cstring>

#include "FuzzSupport.h"
#include "log/OldLogConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    NoConversionCountry country;
    for (std::size_t at = 0; at < size; at += kOldLogRecordSize) {
        std::array<std::uint8_t, kOldLogRecordSize> rec{};
        std::memcpy(rec.data(), data + at, std::min(kOldLogRecordSize, size - at));
        (void)ConvertOldLogRecord(rec, country, static_cast<std::uint8_t>(at % 7));
    }
    for (std::size_t at = 0; at < size; at += kOldContestRecordSize) {
        std::array<std::uint8_t, kOldContestRecordSize> rec{};
        std::memcpy(rec.data(), data + at, std::min(kOldContestRecordSize, size - at));
        (void)ConvertOldContestRecord(rec, 1990 + static_cast<int>(at % 40), at % 2 == 0, country, 0);
    }
    return 0;
}
