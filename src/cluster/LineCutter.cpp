/*
 * The unfinished line is kept in line_ between calls, so feed returns only lines whose end has
 * arrived.
 */
#include "cluster/LineCutter.h"

namespace orvane {

std::vector<std::string> LineCutter::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\r' || c == '\n') {
            if (!line_.empty()) lines.push_back(std::move(line_));
            line_.clear();
            continue;
        }
        if (c < 32 && c != '\t') continue;
        line_ += ch;
        // A full line is returned without a line end; the following bytes start a new one.
        if (line_.size() >= maxLength_) {
            lines.push_back(std::move(line_));
            line_.clear();
        }
    }
    return lines;
}

}  // namespace orvane
