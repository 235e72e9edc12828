// The texts of a QSO's fields as the text and CSV exports write them: the date as "05.03.2007",
// times as "0705", the frequency in whole kHz (or the band's label where the QSO has no exact
// frequency), the mode's display name, the IOTA reference and the QSL send date.
#pragma once

#include <string>

namespace orvane {

struct QsoRecord;
struct QsoTime;

// "07" for 7: a zone, a day or a month.
std::string TwoDigits(int n);
std::string DottedDate(int day, int month, int year);
std::string HourMinute(const QsoTime& time);
// Whether the QSO has an exact frequency: above its band's lower edge.
bool HasExactFrequency(const QsoRecord& rec);
// Whole kHz, or the band's label trimmed.
std::string FrequencyOrBand(const QsoRecord& rec);
// The display name; the first word of the remarks for an "other" mode.
std::string ModeText(const QsoRecord& rec);
// "EU-001", or empty without an IOTA number.
std::string IotaTextOf(const QsoRecord& rec);
// The date the QSL went out, when it went and the date is known; empty otherwise.
std::string SendDateText(const QsoRecord& rec);

}  // namespace orvane
