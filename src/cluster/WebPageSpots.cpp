/*
 * Turns a cluster's HTML spot page into spot lines in a fixed layout. HtmlTextLines strips tags,
 * script and style bodies and entities, leaving trimmed text lines. WebSpotLine parses each text
 * line into spotter, frequency, call, comment and time and rebuilds it. WebPageSpots::newLines
 * runs both over each fetched page and keeps lastTop_, the newest spot line seen so far. Pages
 * must therefore be fed in the order they were fetched.
 */
#include "cluster/WebPageSpots.h"

#include <algorithm>
#include <cctype>

#include "base/TextHelpers.h"
#include "cluster/SpotLine.h"

namespace orvane {

namespace {
// Caps the spots taken from one page. HtmlTextLines keeps up to four times as many text lines, so
// headings and other non-spot lines do not crowd out a full page of spots.
constexpr std::size_t kMaxPageLines = 1000;

// A leading "/" is skipped, so "</TR>" counts like "<tr>". The name ends at the first non-letter,
// so "br/" gives "br" and "p class=x" gives "p".
bool IsBreakTag(std::string_view tag) {
    std::string name;
    for (char c : tag) {
        if (c == '/' && name.empty()) continue;
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name == "br" || name == "p" || name == "tr" || name == "div" || name == "li" || name == "pre" ||
           name == "table" || name == "h1" || name == "h2" || name == "h3";
}

// Only decimal character references are read: "#65" gives "A". "#x41", "#10" (below 32), "#233"
// (128 and up) and any unknown name all give a space.
std::string Entity(std::string_view name) {
    if (name == "amp") return "&";
    if (name == "lt") return "<";
    if (name == "gt") return ">";
    if (name == "quot") return "\"";
    if (name == "apos") return "'";
    if (name == "nbsp") return " ";
    if (name.size() > 1 && name[0] == '#') {
        int value = 0;
        for (char c : name.substr(1)) {
            if (!IsAsciiDigit(c)) return " ";
            value = value * 10 + (c - '0');
            if (value > 0xFFFF) return " ";
        }
        return value >= 32 && value < 128 ? std::string(1, static_cast<char>(value)) : " ";
    }
    return " ";
}
}  // namespace

std::vector<std::string> HtmlTextLines(std::string_view html) {
    std::vector<std::string> lines;
    std::string line;
    // Drops empty or whitespace-only lines and keeps at most 4000 lines; later lines are
    // discarded.
    auto endLine = [&] {
        std::string_view t = TrimSpace(line);
        if (!t.empty() && lines.size() < kMaxPageLines * 4) lines.emplace_back(t);
        line.clear();
    };
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            std::size_t end = html.find('>', i);
            // A "<" with no ">" after it ends the scan, so only the text gathered before it
            // survives, through the final endLine.
            if (end == std::string_view::npos) break;
            std::string_view tag = html.substr(i + 1, end - i - 1);
            // The text of scripts and styles is no page text.
            for (std::string_view skip : {"script", "style"}) {
                // Compares the lowercase name with the start of the tag case-insensitively, so
                // "<SCRIPT type=x>" matches. The scan then jumps past the matching closing tag, so
                // the body never reaches the line.
                if (tag.size() >= skip.size() && std::equal(skip.begin(), skip.end(), tag.begin(), [](char a, char b) {
                        return a == std::tolower(static_cast<unsigned char>(b));
                    })) {
                    std::string close = "</" + std::string(skip);
                    std::size_t stop = i;
                    for (std::size_t k = end; k + close.size() <= html.size(); ++k)
                        if (std::equal(close.begin(), close.end(), html.begin() + static_cast<std::ptrdiff_t>(k),
                                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
                            stop = k;
                            break;
                        }
                    // Without a closing tag, stop stays at i and only the opening tag is skipped.
                    // A closing tag without ">" sends the scan to the last byte.
                    if (stop > i) end = html.find('>', stop);
                    if (end == std::string_view::npos) end = html.size() - 1;
                }
            }
            // Any other tag becomes a space, so "a<b>b</b>" reads "a b" instead of gluing the
            // words together.
            if (IsBreakTag(tag)) endLine();
            else line += ' ';
            i = end;
        } else if (c == '&') {
            std::size_t semi = html.find(';', i);
            // An entity name may be at most 7 characters long; a "&" further from its ";", or with
            // none, stays a literal "&".
            if (semi != std::string_view::npos && semi - i <= 8) {
                line += Entity(html.substr(i + 1, semi - i - 1));
                i = semi;
            } else {
                line += c;
            }
        } else if (c == '\r' || c == '\n') {
            endLine();
        } else if (static_cast<unsigned char>(c) < 128) {
            line += c == '\t' ? ' ' : c;
        }
    }
    endLine();
    return lines;
}

// Takes the first three words and cuts line to what follows them. Example "DL1ABC: 14025.0 K1XYZ
// cq test 1234Z": spotter "DL1ABC", frequency "14025.0", call "K1XYZ", comment "cq test", time
// "1234".
std::optional<std::string> WebSpotLine(std::string_view line) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size() && words.size() < 3;) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
        if (words.size() == 3) line = line.substr(std::min(i, line.size()));
    }
    if (words.size() < 3) return std::nullopt;
    std::string spotter = words[0].substr(0, 8);
    // The cut to 8 comes before the colon check, so a colon after eight characters is already
    // gone.
    if (!spotter.empty() && spotter.back() == ':') spotter.pop_back();
    const std::string freq = words[1].substr(0, 10);
    if (SpotFrequencyHz(freq) == 0) return std::nullopt;
    // The time: the last group of four digits standing alone, "Z" after it allowed.
    std::size_t timeAt = std::string_view::npos;
    // Each match overwrites timeAt, so the last standalone four-digit group wins: "5 1200 2359Z"
    // yields "2359". A five-digit run such as "12345" is never taken.
    for (std::size_t i = 0; i + 4 <= line.size(); ++i) {
        if (i > 0 && IsAsciiDigit(line[i - 1])) continue;
        bool digits = std::all_of(line.begin() + static_cast<std::ptrdiff_t>(i), line.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                  [](char c) { return IsAsciiDigit(c); });
        if (!digits) continue;
        if (i + 4 < line.size() && IsAsciiDigit(line[i + 4])) continue;
        timeAt = i;
    }
    if (timeAt == std::string_view::npos) return std::nullopt;
    const std::string_view time = line.substr(timeAt, 4);
    const std::string_view comment = TrimSpace(line.substr(0, timeAt));
    std::string freqField(freq);
    // Right-aligns the frequency in at least 9 characters: "14025.0" gets two leading spaces,
    // while a 10-character frequency stays as it is.
    if (freqField.size() < 9) freqField.insert(0, 9 - freqField.size(), ' ');
    return PadOrCut(spotter + ":", 9) + freqField + "  " + PadOrCut(words[2].substr(0, 12), 13) + PadOrCut(comment, 31) +
           std::string(time) + "Z";
}

// Walks the page from the top, the newest spot, down to the line that was on top last time. If
// that line has left the page, up to 1000 spots are taken.
std::vector<std::string> WebPageSpots::newLines(std::string_view html) {
    std::vector<std::string> spots;
    for (const std::string& line : HtmlTextLines(html)) {
        std::optional<std::string> spot = WebSpotLine(line);
        if (!spot) continue;
        if (*spot == lastTop_) break;
        spots.push_back(*spot);
        if (spots.size() >= kMaxPageLines) break;
    }
    // lastTop_ moves only when something new came, so an unchanged page keeps the marker. The
    // reversal then hands the spots out oldest first.
    if (!spots.empty()) lastTop_ = spots.front();
    std::reverse(spots.begin(), spots.end());
    return spots;
}

}  // namespace orvane
