/*
 * Formats QSO fields into the fixed texts the exports write: two-digit numbers, dotted dates, hhmm
 * times, a kHz frequency or band label, the mode name, the IOTA reference and the QSL send date.
 * Each function reads only the QsoRecord it is given, and Two is the shared writer of two digits.
 */
#include "exchange/QsoTexts.h"

#include "base/Bands.h"
#include "base/DateTime.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"
#include "log/QsoRecord.h"

namespace orvane {

namespace {

void Two(std::string& out, int n) {
    // Wraps any int into 0..99, negatives included: 7 gives "07", 123 gives "23" and -1 gives
    // "99".
    n = ((n % 100) + 100) % 100;
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
}

}  // namespace

std::string TwoDigits(int n) {
    std::string out;
    Two(out, n);
    return out;
}

std::string DottedDate(int day, int month, int year) {
    std::string out;
    Two(out, day);
    out += '.';
    Two(out, month);
    out += '.';
    out += std::to_string(year);
    return out;
}

std::string HourMinute(const QsoTime& time) {
    std::string out;
    Two(out, time.hour);
    Two(out, time.minute);
    return out;
}

bool HasExactFrequency(const QsoRecord& r) {
    const int band = ValidBandIndex(r.band);
    // A frequency exactly at the band's lower edge, or a band index at or beyond kUnknownBand,
    // counts as having no exact frequency.
    return band < kUnknownBand && r.frequencyHz > BandLowerEdgeHz(band);
}

std::string FrequencyOrBand(const QsoRecord& r) {
    // Integer division truncates, so 14025500 Hz gives "14025".
    if (HasExactFrequency(r)) return std::to_string(r.frequencyHz / 1000);
    return std::string(TrimmedBandLabel(ValidBandIndex(r.band)));
}

std::string ModeText(const QsoRecord& r) {
    if (r.mode == kOtherMode) return NthWord(r.remarks.view(), 1);
    // The modulo keeps the index inside the mode table for any stored mode value.
    return std::string(TrimBlanks(kModes[static_cast<std::size_t>(r.mode % kModeCount)].display));
}

std::string IotaTextOf(const QsoRecord& r) { return r.iotaNumber != 0 ? IotaText({r.iotaNumber, r.iotaContinent}) : std::string(); }

std::string SendDateText(const QsoRecord& r) {
    // Empty unless the sent flag is set and a positive send date is stored.
    if (!(r.qslFlags & qsl::kSent) || r.sendDate <= 0) return {};
    const CivilDate d = DecodeDate(r.sendDate);
    return DottedDate(d.day, d.month, d.year);
}

}  // namespace orvane
