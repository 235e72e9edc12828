// The operations on one record: defaults, padding, checksum, validation with repair,
// comparison, the network key, the packed write stamp and the list texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "log/FieldSet.h"
#include "log/QsoRecord.h"

namespace orvane {

class CountryHooks;

// Defaults of a new record; Frequency and Stamp are left as they were.
void InitQsoRecord(QsoRecord& rec, std::uint8_t stationNr);
// Blanks behind the content of every string but WaeCountry.
void PadQsoRecord(QsoRecord& rec);

std::uint16_t ComputeChecksum(std::span<const std::uint8_t, kQsoRecordSize> bytes);
void SetRecordChecksum(QsoRecord& rec);
bool RecordChecksumOk(const QsoRecord& rec);

struct FieldCheck {
    bool ok = true;
    std::uint8_t count = 0;
    FieldSet fields;
};

// Strict (repair = true): checks and repairs every field and the checksum. Light: ranges
// only. Both then convert legacy QSL flags and pass the country through the replacement.
FieldCheck ValidateQsoRecord(QsoRecord& rec, bool repair, const CountryHooks* hooks = nullptr);
// Which groups differ; ok is true when any does or exactly one record is deleted.
FieldCheck CompareQsoRecords(const QsoRecord& a, const QsoRecord& b);

std::int32_t QsoKey(const QsoRecord& rec);
std::uint32_t PackedStamp(const UtcTime& utc);

// The 8-character status column of lists.
std::string QslStatusText(const QsoRecord& rec);
// 6 characters: the mode's display name, the first word of the remarks for mode 18.
std::string ModeText(int mode, std::string_view remarks);

// Date and begin time of the record as a date-time value (0 for the null date).
DateTimeValue QsoDateTime(const QsoRecord& rec);

}  // namespace orvane
