// The text of "Received RTTY": the newest 500 lines of up to 80 characters as the engine
// delivered them, the word under a click, and "Auto detect", which offers the call that follows
// a "DE" as the partner's.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

inline constexpr std::size_t kReceivedLines = 500;
inline constexpr std::size_t kReceivedLineWidth = 80;

// Watches the received words: "DE" arms it, and the next word of 3 to 15 characters (letters,
// digits and "/") is offered, unless it is the own call (a "DE" followed by the own call is
// the partner answering us, or our own text echoed).
class CallDetector {
public:
    void setOwnCall(std::string call) { ownCall_ = std::move(call); }
    // A completed word; the call to offer, if any.
    std::optional<std::string> word(std::string_view word);

private:
    std::string ownCall_;
    bool armed_ = false;
};

class ReceivedText {
public:
    ReceivedText() { lines_.emplace_back(); }
    // Received bytes: CR is dropped, LF ends a line, a line full at 80 characters goes on in the
    // next; the oldest line goes when there are 500. Returns the calls "Auto detect" offers.
    std::vector<std::string> append(std::string_view bytes);
    void clear();
    const std::deque<std::string>& lines() const { return lines_; }
    // Completed lines not yet taken (for the RTTY log).
    std::vector<std::string> takeCompleted() { return std::exchange(completed_, {}); }
    CallDetector& detector() { return detector_; }
    bool autoDetect = false;

private:
    void endWord();
    std::deque<std::string> lines_;
    std::vector<std::string> completed_;
    std::string word_;
    std::vector<std::string> offers_;
    CallDetector detector_;
};

// The word of letters, digits and "/" at column of a line (empty when there is none), as a click
// hands it to the work window.
std::string WordAt(std::string_view line, std::size_t column);

// Whether a clicked word goes into a contest window's call field (a call: 3 to 15 characters
// with letters and a digit) or into its received exchange (a report, serial, zone, name ...).
bool LooksLikeCall(std::string_view word);

}  // namespace orvane
