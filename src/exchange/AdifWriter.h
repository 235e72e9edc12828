// The ADIF text of one QSO in the two layouts the program writes: the log layout (two to four
// lines) and the one-line QSL print-list layout. Texts are Windows-1252 bytes, unconverted,
// so that the declared lengths are byte counts; lines end with CR LF.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace orvane {

struct QsoRecord;

// The free-text first line of every file the program writes, then the ADIF 3 header fields.
inline constexpr std::string_view kAdifHeaderLine =
    "ADIF Export by Orvane, conforming to ADIF standard specification V 1.00";
inline constexpr std::string_view kAdifVersion = "3.1.7";

// The header up to "<eoh>": the line above, ADIF_VER, PROGRAMID, PROGRAMVERSION and, when
// given, CREATED_TIMESTAMP.
std::string AdifHeaderText(const std::optional<UtcTime>& created);

enum class AdifLayout { Log, QslPrintList };

struct AdifWriteContext {
    // The ADIF DXCC number of the entity with this country prefix; 0 when none.
    std::function<int(std::string_view prefix)> dxccOfPrefix;
    // The name of the log file that holds the QSO ("" when it comes from no file of the list):
    // a contest QSO carries its first four characters as contest_id.
    std::string fileName;
};

// "14.025" for 14025000 Hz: whole kHz with a "." before the last three digits.
std::string AdifFrequencyText(std::int64_t hz);
// The serial number in an exchange text: "001 JO62QM" gives "001".
std::string SerialOfNumber(std::string_view text);
std::string AdifRecordText(const QsoRecord& rec, AdifLayout layout, const AdifWriteContext& context);
// The same fields one after the other, each handed over as (tag as written, value); the value
// lives only for the call.
using AdifFieldVisitor = std::function<void(std::string_view tag, std::string_view value)>;
void VisitAdifRecordFields(const QsoRecord& rec, AdifLayout layout, const AdifWriteContext& context,
                           const AdifFieldVisitor& visit);

}  // namespace orvane
