/*
 * Reads a growing file in passes. offset_ marks where partial_, the bytes of an unfinished line,
 * begins, so each read starts at offset_ plus their length. Complete lines leave with their CRs
 * removed and empty ones dropped.
 */
#include "cluster/FileTail.h"

#include "platform/FileSystem.h"

namespace orvane {

namespace {
constexpr std::uint64_t kFirstPassBytes = 2 * 1024 * 1024;
}  // namespace

std::vector<std::string> FileTail::pass() {
    std::vector<std::string> lines;
    IoResult<int> fd = fs_.open(path_, FileSystem::Open::Existing);
    if (!fd.ok()) return lines;
    IoResult<std::uint64_t> size = fs_.size(fd.value);
    if (size.ok() && size.value < offset_ + partial_.size()) {
        // Rewritten: start again from the beginning.
        offset_ = 0;
        partial_.clear();
    }
    bool skipToLineStart = false;
    if (size.ok() && first_) {
        first_ = false;
        // Example: a 3,000,000-byte file starts at 902,848, and the bytes up to its first line end
        // are dropped as the tail of a cut line. first_ clears even for a short file.
        if (size.value > kFirstPassBytes) {
            offset_ = size.value - kFirstPassBytes;
            skipToLineStart = true;
        }
    }
    if (size.ok()) {
        std::uint64_t from = offset_ + partial_.size();
        std::string bytes(size.value - from, '\0');
        if (!bytes.empty()) {
            IoResult<std::size_t> got = fs_.readAt(fd.value, bytes.data(), bytes.size(), from);
            if (got.ok()) {
                bytes.resize(got.value);
                partial_ += bytes;
                std::size_t start = 0;
                if (skipToLineStart) {
                    std::size_t lf = partial_.find('\n');
                    start = lf == std::string::npos ? partial_.size() : lf + 1;
                }
                for (std::size_t i = start; i < partial_.size(); ++i) {
                    if (partial_[i] != '\n') continue;
                    std::string line = partial_.substr(start, i - start);
                    std::erase(line, '\r');
                    if (!line.empty()) lines.push_back(std::move(line));
                    start = i + 1;
                }
                // offset_ moves only past complete lines; the rest stays in partial_ for the next
                // pass.
                offset_ += start;
                partial_.erase(0, start);
            }
        }
    }
    (void)fs_.close(fd.value);
    return lines;
}

}  // namespace orvane
