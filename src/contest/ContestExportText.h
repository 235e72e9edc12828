// The small texts every contest export form writes: dates, times, right-aligned numbers and
// the band as a wavelength.
#pragma once

#include <string>
#include <string_view>

#include "log/QsoRecord.h"

namespace orvane {

// One line and its CR LF; a control character (a line break a setting or record brought) is
// written as a blank, so that no value makes a line of its own. Trailing blanks go when asked.
void AddExportLine(std::string& out, std::string_view line, bool trimTrailing);

// "2007-11-24", or "20071124" without dashes.
std::string QsoDateText(const QsoDate& date, bool dashes);
// "1305".
std::string QsoTimeText(const QsoTime& time);
// Blanks in front up to the width; a longer text stays whole.
std::string RightAligned(std::string_view text, std::size_t width);
// "160", " 80", "  2": a record band as a wavelength of 3 characters, three blanks for an unknown band.
std::string_view WavelengthText(int band);

}  // namespace orvane
