// Spots read from a cluster's web page: the page's HTML turned into text lines, and each line
// of the spot table ("DL1ABC 14025.0 K1XYZ comment 1234Z") rebuilt in the spot layout. A page
// shows the newest spots on top and is read again and again: only the lines above the one that
// was on top last time are new, and they are taken oldest first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The text of an HTML page: tags out, line breaks at <br>, <p>, <tr>, <div>, <li> and line
// ends, the common entities decoded, bytes from 128 up dropped; lines trimmed, empty ones left out.
std::vector<std::string> HtmlTextLines(std::string_view html);

// One line of the page in the spot layout: spotter (first word, up to 8), frequency (next word,
// up to 10), call (next word, up to 12), then the comment up to the time ("hhmm", the last group
// of four digits standing alone, "Z" after it allowed). None for a line that is no spot.
std::optional<std::string> WebSpotLine(std::string_view line);

// Reads page after page: the new spot lines of each, oldest first.
class WebPageSpots {
public:
    std::vector<std::string> newLines(std::string_view html);

private:
    std::string lastTop_;  // the first spot line of the previous page
};

}  // namespace orvane
