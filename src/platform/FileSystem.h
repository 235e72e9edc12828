// The one seam between the program and the operating system's files. Every file access of
// core goes through it, so tests can make any call fail (CI runs as root: permissions can't).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/IoStatus.h"

namespace orvane {

struct FileInfo {
    bool exists = false;
    bool isDirectory = false;
    std::uint64_t size = 0;
    std::time_t modified = 0;  // seconds since 1970, UTC
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    enum class Open { Existing, CreateIfMissing, CreateNew };
    // Opens for reading and writing. Returns the handle.
    virtual IoResult<int> open(const std::string& path, Open mode) = 0;
    virtual IoStatus close(int fd) = 0;
    // Reads up to n bytes at offset; the value is the number of bytes read (short only at end of file).
    virtual IoResult<std::size_t> readAt(int fd, void* buf, std::size_t n, std::uint64_t offset) = 0;
    // Writes all n bytes at offset or fails.
    virtual IoStatus writeAt(int fd, const void* buf, std::size_t n, std::uint64_t offset) = 0;
    virtual IoResult<std::uint64_t> size(int fd) = 0;
    virtual IoStatus truncate(int fd, std::uint64_t size) = 0;
    virtual IoStatus sync(int fd) = 0;

    virtual IoStatus syncDirectory(const std::string& dir) = 0;
    virtual IoStatus rename(const std::string& from, const std::string& to) = 0;
    virtual IoStatus remove(const std::string& path) = 0;
    virtual IoStatus makeDirectory(const std::string& path) = 0;
    virtual FileInfo info(const std::string& path) = 0;
    // Gives the file the modification time when (seconds since 1970, UTC): a copy keeps the
    // age of its original, which the next copy compares.
    virtual IoStatus setModified(const std::string& path, std::time_t when) = 0;
    // Names of the entries of a folder (no "." or ".."); empty when it cannot be read.
    virtual std::vector<std::string> list(const std::string& dir) = 0;
    // Free space for an unprivileged user on the file system of path, in bytes.
    virtual IoResult<std::uint64_t> freeSpace(const std::string& path) = 0;
};

// The real files of this machine.
FileSystem& RealFileSystem();

}  // namespace orvane
