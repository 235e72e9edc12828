// The traffic of a real cluster node for the tests and benchmarks: the node's stored spots
// (one a line, "^"-separated: kHz, call, Unix time, comment, spotter, ...) turned into the
// "DX de" lines it sends, in its column layout, and the session around them (login, banner,
// prompt, WWV, WCY and announcements between the spots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct StoredSpot {
    std::string kHz;  // as stored: "14025.0"
    std::string call;
    std::int64_t unixTime = 0;
    std::string comment;
    std::string spotter;
};

std::vector<StoredSpot> ReadStoredSpots(const std::string& path);
// "DX de XE1TS:      1851.4  XE1RCS       comment...                    0333Z", as the node lays it out.
std::string NodeSpotLine(const StoredSpot& spot);
// "hhmm" of the spot's Unix time.
std::string SpotTimeText(std::int64_t unixTime);

// The whole stream a node sends after the login: banner and prompt, then every spot with a WWV,
// WCY or announcement line after every 50th, lines ending in CR LF... the prompt as the node's.
std::string NodeStream(const std::string& dataDir, const std::string& call);

}  // namespace orvane
