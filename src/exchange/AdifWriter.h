// The ADIF text of one QSO in the two layouts the program writes: the log layout (two to four
// lines) and the one-line QSL print-list layout. Texts are Windows-1252 bytes, unconverted,
// so that the declared lengths are byte counts; lines end with CR LF.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvane {

struct QsoRecord;

inline constexpr std::string_view kAdifHeader =
    "ADIF Export by Orvane, conforming to ADIF standard specification V 1.00\r\n<eoh>\r\n";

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

}  // namespace orvane
