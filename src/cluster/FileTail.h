// A text file that another program writes to (a telnet program's capture, our own cluster
// log): each pass reads what was added since the last one. A file that became shorter was
// rewritten and is read from its start again. A last line without its line end waits for the
// next pass, so a line written in two pieces is read whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cluster/LineCutter.h"

namespace orvane {

class FileSystem;

class FileTail {
public:
    FileTail(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
    // The complete lines added since the last pass; none when the file cannot be read (tried
    // again on the next pass). The first pass of a long file starts 2 MB before its end, at a
    // line start: far more spots than the ring keeps.
    std::vector<std::string> pass();
    std::uint64_t offset() const { return offset_; }

private:
    FileSystem& fs_;
    std::string path_;
    std::uint64_t offset_ = 0;  // of the first byte not yet read
    std::string partial_;       // bytes after the last line end
    bool first_ = true;         // a capture of months is read from its last 2 MB only
};

}  // namespace orvane
