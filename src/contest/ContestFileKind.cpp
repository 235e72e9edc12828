/*
 * Tells a contest log's format from the start of its text rather than its name. ContestFileKindOf
 * drops a UTF-8 byte-order mark, upper-cases at most the first 64 KiB and looks line by line for a
 * Cabrillo or EDI start line. Only when no line matches does it fall back to ADIF markers anywhere
 * in that head, or a field tag at its start checked by IsTagStart. ContestFileKindName gives the
 * display text of each kind.
 */
#include "contest/ContestFileKind.h"

#include <string>

#include "base/TextHelpers.h"

namespace orvane {

namespace {

// The first lines are enough: a header is never longer, and a large log is not upper-cased whole.
constexpr std::size_t kSniffBytes = 64 * 1024;

bool IsTagStart(std::string_view t) {
    // "<CALL:6>", "<QSO_DATE:8:D>": a name of letters, digits and "_" followed by ":".
    if (t.size() < 3 || t[0] != '<') return false;
    // Only upper-case letters are accepted because the caller passes the upper-cased head, so a
    // raw "<call:6>" still matches.
    std::size_t i = 1;
    while (i < t.size() && ((t[i] >= 'A' && t[i] <= 'Z') || IsAsciiDigit(t[i]) || t[i] == '_')) ++i;
    // i > 1 refuses an empty name such as "<:5>"; i < t.size() keeps t[i] in range.
    return i > 1 && i < t.size() && t[i] == ':';
}

}  // namespace

ContestFileKind ContestFileKindOf(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::string head = UpperText(text.substr(0, kSniffBytes));
    std::size_t pos = 0;
    while (pos < head.size()) {
        std::size_t end = head.find('\n', pos);
        if (end == std::string::npos) end = head.size();
        const std::string_view line = TrimBlanksTabsAndLineBreaks(std::string_view(head).substr(pos, end - pos));
        pos = end + 1;
        // Cabrillo and EDI are tested on every line before any ADIF test, so a Cabrillo text that
        // also holds "<EOR>" still reads as Cabrillo.
        if (line.starts_with("START-OF-LOG:")) return ContestFileKind::Cabrillo;
        if (line.starts_with("[REG1TEST;")) return ContestFileKind::Edi;
    }
    if (head.find("<EOH>") != std::string::npos || head.find("<EOR>") != std::string::npos)
        return ContestFileKind::Adif;
    // With no marker found, "\r\n  <CALL:6>..." trims to "<CALL:6>..." and counts as ADIF; any
    // other start gives Unknown.
    const std::string_view start = TrimBlanksTabsAndLineBreaks(head);
    if (IsTagStart(start)) return ContestFileKind::Adif;
    return ContestFileKind::Unknown;
}

std::string_view ContestFileKindName(ContestFileKind kind) {
    switch (kind) {
    case ContestFileKind::Cabrillo: return "Cabrillo";
    case ContestFileKind::Edi: return "EDI";
    case ContestFileKind::Adif: return "ADIF";
    case ContestFileKind::Unknown: break;
    }
    return "unknown";
}

}  // namespace orvane
