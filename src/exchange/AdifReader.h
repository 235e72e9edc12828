// Reads QSO records out of ADIF text fed line by line: the upper-cased lines are joined, the
// header is skipped, each "<EOR>" closes one record, and a record's fields are checked in a
// fixed order with the program's messages.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

namespace adifmsg {
inline constexpr std::string_view kUnknownMode = "Unknown mode: ";
inline constexpr std::string_view kUnknownBandMessage = "Unknown frequency/band: ";
inline constexpr std::string_view kWrongYear = "Wrong year  : ";
inline constexpr std::string_view kWrongMonth = "Wrong month : ";
inline constexpr std::string_view kWrongDay = "Wrong day   : ";
inline constexpr std::string_view kWrongHour = "Wrong hour  : ";
inline constexpr std::string_view kWrongMinute = "Wrong minute: ";
inline constexpr std::string_view kWrongPower = "Wrong txpower: ";
inline constexpr std::string_view kCallMissing = "Call missing: ";
// Text with tags left after the last "<EOR>" of a file: a record never closed.
inline constexpr std::string_view kMissingEor = "Missing <EOR>: ";
}  // namespace adifmsg

struct AdifEntity {
    std::string prefix;
    std::uint8_t continent = 0;
};

struct AdifReadContext {
    // The entity with this ADIF DXCC number; nullopt when none.
    std::function<std::optional<AdifEntity>(int dxcc)> entityOfDxcc;
};

// The name under which a QSO without any mode keeps the "other" mode, as the unknown band is "???".
inline constexpr std::string_view kUnknownModeName = "???";

// A frequency field in Hz: "14.025", "14025" and "14.025000" are 14.025 MHz, "14" is 14 MHz,
// "0.475" is 475 kHz, "14.074512" keeps its hertz; nullopt when it does not read as one.
std::optional<std::int64_t> ParseAdifFrequency(std::string_view text);
// A TX_PWR in whole watts: "100", "100W", "6w", "2.5" (2), "1.5 kW" (1500); nullopt when
// it does not read as a power up to 9999 W.
std::optional<long> ParseAdifPower(std::string_view text);

// The recognised fields of one record text, by upper-case name.
// utf8: the text is UTF-8, whose lengths may count bytes or characters.
std::map<std::string, std::string> TokenizeAdifRecord(std::string_view text, bool utf8 = false);

// One field of a record as the file gives it: the name upper case, the value as written.
struct AdifField {
    std::string name;
    std::string value;
    bool operator==(const AdifField&) const = default;
};
// Every field of a record text that has a value, in the order of the text.
std::vector<AdifField> TokenizeAdifFields(std::string_view text, bool utf8 = false);

class AdifReader {
public:
    explicit AdifReader(AdifReadContext context = {}) : context_(std::move(context)) {}

    // Empties the text carried over from earlier lines; before the first line of a file.
    void reset();
    // The file is UTF-8 (see Utf8Detector): lengths are counted as the file counts them and
    // the record gets the text in Windows-1252.
    void setUtf8(bool utf8) { utf8_ = utf8; }
    // Feeds a line; true when a record was completed. With error set, line holds the message
    // and the record text; otherwise rec holds the QSO. Call again with an empty line while it
    // returns true: one line may hold several records, and the last ones wait in the carry-over.
    // lineEnd is what ended the line in the file ("\r\n", "\n", or nothing at its end): the
    // fields the record cannot hold keep line breaks inside their values.
    bool ReadAdifRecord(std::string& line, bool convertContests, QsoRecord& rec, bool& error,
                        std::string_view lineEnd = {});
    // What the last record read lost though its QSO was kept (an unreadable power), each as
    // a message followed by the record text: lines for "ADIF_ERR.TXT".
    const std::vector<std::string>& notes() const { return notes_; }
    // Every field of the last record read without error, as written in the file.
    const std::vector<AdifField>& fields();
    bool carryOverEmpty() const { return carry_.size() == start_; }
    // At the end of a file: the text of a record that was never closed with "<EOR>" (at most
    // 200 characters), or empty when what is left holds no tag (trailing notes of a file).
    std::string unclosedRecord();

private:
    bool build(std::string_view recordText, bool convertContests, QsoRecord& rec, std::string& message,
               std::vector<std::string>& notes) const;

    AdifReadContext context_;
    std::string carry_;      // upper-cased text after the last "<EOR>"
    std::string raw_;        // the lines as written, with their blanks and line ends
    // Where each line's text begins in carry_ and in raw_: a character of carry_ stands in raw_
    // as far behind its line's beginning as in carry_ (upper-casing keeps the lengths).
    struct LineAt {
        std::size_t carryFrom, rawFrom;
    };
    std::vector<LineAt> lines_;
    // Where the character of carry_ at carryAt (before its end) stands in raw_.
    std::size_t rawAt(std::size_t carryAt) const;
    std::size_t start_ = 0;  // where the unread part of carry_ begins
    std::size_t eorFrom_ = 0, eohFrom_ = 0;  // no "<EOR>" or "<EOH>" begins before these in carry_
    bool headerDone_ = false;
    bool utf8_ = false;
    std::vector<std::string> notes_;
    std::vector<AdifField> fields_;
    std::string fieldsText_;  // the last record as written, read into fields_ when asked for
    bool fieldsRead_ = true;
};

}  // namespace orvane
