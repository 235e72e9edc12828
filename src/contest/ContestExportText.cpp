/*
 * Formats the fixed pieces every contest export form shares, each as a new string except
 * AddExportLine, which appends to the caller's text.
 */
#include "contest/ContestExportText.h"

#include <array>
#include <cstdio>

namespace orvane {

void AddExportLine(std::string& out, std::string_view line, bool trimTrailing) {
    if (trimTrailing)
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    // Trailing blanks are trimmed before control characters become blanks, so a trailing tab stays
    // as a blank; bytes of 0x80 and above pass unchanged.
    for (char c : line) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    out += "\r\n";
}

std::string QsoDateText(const QsoDate& d, bool dashes) {
    char buf[16];
    // The modulo keeps each field within its width, so the text always fits the buffer.
    std::snprintf(buf, sizeof buf, dashes ? "%04u-%02u-%02u" : "%04u%02u%02u", d.year % 10000u, d.month % 100u,
                  d.day % 100u);
    return buf;
}

std::string QsoTimeText(const QsoTime& t) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02u%02u", t.hour % 100u, t.minute % 100u);
    return buf;
}

std::string RightAligned(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text);
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string_view WavelengthText(int band) {
    static constexpr std::array<std::string_view, 17> kText{"160", " 80", " 40", " 30", " 20", " 17",
                                                            " 15", " 12", " 10", "  6", "  2", " 70",
                                                            " 23", " 13", "  9", "  5", "  3"};
    return band >= 0 && band < kUnknownBand ? kText[static_cast<std::size_t>(band)] : "   ";
}

}  // namespace orvane
