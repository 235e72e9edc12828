/*
 * Writes and reads the fixed-column lines of the QTC file, tallies a whole file text, and cleans
 * QTCs typed by hand. FormatQtcLine lays a QtcLine out in 82 columns, and ParseQtcLine reads them
 * back at the same offsets, so a width changed in one must change in the other. CountQtcText runs
 * ParseQtcLine over every line of a file text. NormaliseQtc turns a typed QTC into "time call
 * number", and CabrilloQtcLine combines that result with a QtcLine into the Cabrillo entry's line.
 */
#include "contest/QtcFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/Modes.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace {

// Cuts or blank-fills the text to exactly width characters: Pad("DL1ABC", 4) gives "DL1A", and
// Pad("40", 4) gives "40  ".
std::string Pad(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, std::min(width, text.size())));
    s.resize(width, ' ');
    return s;
}

bool Digits(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return IsAsciiDigit(c); });
}

int Number(std::string_view t) {
    int n = 0;
    for (char c : t) n = n * 10 + (c - '0');
    return n;
}

bool Alnum(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z'); }

long Blanks(const std::string& t) { return std::count(t.begin(), t.end(), ' '); }

}  // namespace

std::string_view QtcBandText(int band) {
    static constexpr std::array<std::string_view, kBandCount> kTexts{
        "160", " 80", " 40", " 30", " 20", " 17", " 15", " 12", " 10", "  6", "  2", " 70", " 23", " 13", "  9", "  5",
        "  3", "   "};
    return kTexts[static_cast<std::size_t>(ValidBandIndex(band))];
}

std::string FormatQtcLine(const QtcLine& l) {
    char head[32];
    // Each value is taken modulo its field width, so an out-of-range number cannot widen the date
    // or time and push every later column; month 7 is written "07".
    std::snprintf(head, sizeof head, "%04d%02u%02u %02u%02u ", l.year % 10000, l.date.month % 100u, l.date.day % 100u,
                  l.time.hour % 100u, l.time.minute % 100u);
    std::string line = head;
    // Columns from here: band at 14, mode at 18, partner at 24, group at 40, QTC at 49 and the
    // mark at 77, the offsets ParseQtcLine reads.
    line += std::string(QtcBandText(l.band)) + " ";
    line += Pad(l.mode >= 0 && l.mode < kModeCount ? kModes[static_cast<std::size_t>(l.mode)].display : "", 5) + " ";
    line += Pad(l.partner, 16);
    // A long group text would shift the QTC and its mark out of their columns.
    line += Pad(l.group, 7) + "  ";
    line += Pad(l.qtc, 28);
    // The "1" lands third from the end, where ParseQtcLine tests for a QTC line.
    line += l.received ? "  1 R" : "  1 S";
    return line;
}

std::optional<QtcLine> ParseQtcLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // 55 characters reach the QTC column at 49 and leave it at least one character before the
    // five-character mark.
    if (line.size() < 55 || line[line.size() - 3] != '1') return std::nullopt;
    QtcLine l;
    const std::string_view year = line.substr(0, 4), md = line.substr(4, 4), hm = line.substr(9, 4);
    if (Digits(year)) l.year = Number(year);
    // The year is parsed first because the date takes it as its third value; of "MMDD" the last
    // two digits are given first.
    if (Digits(md)) l.date = {static_cast<std::uint8_t>(Number(md.substr(2))), static_cast<std::uint8_t>(Number(md.substr(0, 2))),
                               static_cast<std::uint16_t>(l.year)};
    if (Digits(hm)) l.time = {static_cast<std::uint8_t>(Number(hm.substr(2))), static_cast<std::uint8_t>(Number(hm.substr(0, 2)))};
    const std::string_view band = line.substr(14, 3);
    // A text matching none of the bands below kUnknownBand leaves the default kUnknownBand.
    for (int b = 0; b < kUnknownBand; ++b)
        if (QtcBandText(b) == band) l.band = b;
    const std::string_view mode = TrimBlanks(line.substr(18, 5));
    for (int m = 0; m < kModeCount; ++m)
        if (kModes[static_cast<std::size_t>(m)].display == mode) l.mode = m;
    l.partner = std::string(TrimBlanks(line.substr(24, 16)));
    l.group = std::string(TrimBlanks(line.substr(40, 7)));
    l.qtc = std::string(TrimBlanks(line.substr(49, line.size() - 5 - 49)));
    l.received = line.back() == 'R';
    return l;
}

QtcCount CountQtcText(std::string_view text) {
    QtcCount c;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::optional<QtcLine> l = ParseQtcLine(text.substr(at, end - at));
        at = end + 1;
        if (!l) continue;
        // lines counts every QTC line whatever its band, while qtcs and the tallies below take
        // contest bands only.
        ++c.lines;
        // A QTC counts a point on the bands of the contests only; its partner is counted anyway.
        if (IsContestBand(l->band)) {
            ++c.qtcs;
            ++(l->received ? c.received : c.sent);
            ++c.perBand[static_cast<std::size_t>(ContestBandOfBand(l->band))];
        }
        // This is the same trimmed first 11 characters that QtcState keys partners by, so the
        // file's counts merge with traffic counted later.
        const std::string partner(TrimBlanks(std::string_view(l->partner).substr(0, std::min<std::size_t>(11, l->partner.size()))));
        if (!partner.empty()) ++c.stations[partner];
    }
    return c;
}

NormalisedQtc NormaliseQtc(std::string_view qtc) {
    NormalisedQtc n;
    std::string t = UpperText(TrimBlanks(qtc));
    std::replace(t.begin(), t.end(), '-', '/');
    // A "/" inside the call (not where time or number would end or start) belongs to it.
    bool callSlash = false;
    for (std::size_t i = 5; i + 4 < t.size(); ++i) callSlash = callSlash || t[i] == '/';
    if (Blanks(t) < 2) {
        const bool slashAllowed = callSlash || std::count(t.begin(), t.end(), '/') == 1;
        const auto allowed = [&](char c) { return Alnum(c) || (slashAllowed && c == '/'); };
        std::size_t p = 0;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (!allowed(t[i])) {
                t[i] = ' ';
                p = i;
                break;
            }
        // The first separator became a blank at p; this backward search, stopping at p + 2, blanks
        // only the last one, so "1234/DL1ABC/056" becomes "1234 DL1ABC 056".
        if (t.size() >= p + 4)
            for (std::size_t i = t.size(); i-- > p + 2;)
                if (!allowed(t[i]) && t[i] != ' ') {
                    t[i] = ' ';
                    break;
                }
    }
    std::string kept;
    for (char c : t) {
        if (c == ' ' || c == '/' || Alnum(c)) kept += c;
        else n.removed = true;
    }
    t = kept;
    // Blanks are inserted only when fewer than two exist: "1234DL1ABC056" gets one after its
    // four-digit time and one before its trailing digits (at most four), giving "1234 DL1ABC 056".
    if (Blanks(t) < 2 && t.size() > 8) {
        if (Digits(t.substr(0, 4)) && t[4] != ' ') t.insert(4, " ");
        std::size_t i = t.size();
        while (i > 0 && t.size() - i < 4 && IsAsciiDigit(t[i - 1])) --i;
        if (i < t.size() && i > 0 && t[i - 1] != ' ' && t[i - 1] != '/' && Blanks(t) < 2) t.insert(i, " ");
    }
    // The fields: time (at most 4 digits), call, number.
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < t.size();) {
        const std::size_t from = t.find_first_not_of(' ', at);
        if (from == std::string::npos) break;
        const std::size_t to = std::min(t.find(' ', from), t.size());
        fields.push_back(t.substr(from, to - from));
        at = to;
    }
    // Any other shape sets wrong and keeps the cleaned text as it stands instead of a rebuilt one.
    if (fields.size() != 3 || !Digits(fields[0]) || fields[0].size() > 4 || fields[1].size() > 13 || !Digits(fields[2])) {
        n.wrong = true;
        n.text = t;
        return n;
    }
    n.text = std::string(4 - fields[0].size(), ' ') + fields[0] + " " + fields[1] + " " + fields[2];
    return n;
}

std::string CabrilloQtcLine(const QtcLine& l, const NormalisedQtc& qtc, std::string_view ownCall,
                            std::string_view frequency, std::string_view mode) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u %02u%02u ", l.year % 10000, l.date.month % 100u,
                  l.date.day % 100u, l.time.hour % 100u, l.time.minute % 100u);
    // The receiving station first, then the group and the sending station.
    const std::string_view receiver = l.received ? ownCall : std::string_view(l.partner);
    const std::string_view sender = l.received ? std::string_view(l.partner) : ownCall;
    std::string line = "QTC: " + std::string(frequency) + " " + std::string(mode) + " " + date;
    line += Pad(receiver, 13) + " ";
    const std::size_t slash = l.group.find('/');
    // The group is shifted so that its slash stands at index 3: "1/10" gets two blanks, "12/10"
    // one, and a group without a slash, or with it at index 3 or later, none.
    const std::size_t lead = slash != std::string::npos && slash < 3 ? 3 - slash : 0;
    line += Pad(std::string(lead, ' ') + l.group, 11);
    line += Pad(sender, 14);
    // Time, call and number: the call padded so that the number stands in its column.
    std::string text = qtc.text;
    // The search starts at 1 so that the leading blank of a right-aligned time is not taken for
    // the first separator.
    const std::size_t first = text.find(' ', 1), last = text.rfind(' ');
    if (!qtc.wrong && first != std::string::npos && last > first)
        text = text.substr(0, first) + " " + Pad(text.substr(first + 1, last - first - 1), 13) + " " + text.substr(last + 1);
    if (text.size() < 23) text.resize(23, ' ');
    line += text;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace orvane
