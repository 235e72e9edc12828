// Bytes of a stream cut into lines: CR or LF ends a line (CR LF gives one), empty lines are
// dropped, bells and other control characters are left out, and a line that reaches its
// longest length ends there. What has no line end yet stays for the next bytes, so a line
// that arrives in two pieces is never split.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class LineCutter {
public:
    explicit LineCutter(std::size_t maxLength = 255) : maxLength_(maxLength) {}
    // The lines the bytes complete.
    std::vector<std::string> feed(std::string_view bytes);
    // The text after the last line end (a prompt that waits for input).
    const std::string& pending() const { return line_; }
    void clear() { line_.clear(); }

private:
    std::size_t maxLength_;
    std::string line_;
};

}  // namespace orvane
