/*
 * Turns typed text into a record's band and frequency, trying the band labels first and then a
 * frequency in kHz, and asks the user only when neither gives a known band.
 */
#include "log/BandFromText.h"

#include <string>

#include "base/Bands.h"
#include "base/Frequency.h"
#include "base/TextHelpers.h"

namespace orvane {

bool BandFromText(std::string_view text, QsoRecord& record, bool quiet, Messages& messages) {
    text = TrimSpace(text);
    // "10g" is meant as the 10 GHz label, not as 10 kHz.
    std::string typed = UpperText(text);
    // Labels are tried before the text is read as a frequency, so a matching label always wins and
    // takes its band's lower edge as the frequency.
    for (int b = 0; b < kUnknownBand; ++b) {
        if (typed == TrimmedBandLabel(b)) {
            record.band = static_cast<std::uint8_t>(b);
            record.frequencyHz = BandLowerEdgeHz(b);
            return true;
        }
    }
    // Both fields are set here even when the frequency lies in no band, so OK on the warning keeps
    // that frequency with the unknown band.
    record.frequencyHz = ParseKHz(text);
    record.band = static_cast<std::uint8_t>(BandOfFrequency(record.frequencyHz));
    if (record.band != kUnknownBand) return true;
    if (quiet) return false;
    std::string message(kUnknownBandWarningHead);
    message += BandLabelList();
    message += kUnknownBandWarningTail;
    return messages.ask(MessageKind::Warning, message, Buttons::OkRetry) == Answer::Ok;
}

}  // namespace orvane
