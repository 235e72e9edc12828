// Reads single records of a file opened for the check and repair passes, which report
// failures themselves instead of the log store's boxes.
#pragma once

#include <cstdint>
#include <string>

#include "log/QsoRecord.h"
#include "platform/IoStatus.h"

namespace orvane {

class FileSystem;

class RecordFileReader {
public:
    explicit RecordFileReader(FileSystem& fs) : fs_(fs) {}
    ~RecordFileReader();
    RecordFileReader(const RecordFileReader&) = delete;
    RecordFileReader& operator=(const RecordFileReader&) = delete;

    IoStatus open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    std::uint64_t records() const { return bytes_ / kQsoRecordSize; }
    // A torn record at the end: the file is not a whole number of records.
    bool tornTail() const { return bytes_ % kQsoRecordSize != 0; }
    bool read(std::uint64_t index, QsoRecord& rec);
    IoStatus write(std::uint64_t index, const QsoRecord& rec);
    // Cuts the file to whole records (a torn piece at the end goes) and syncs it.
    IoStatus truncate(std::uint64_t records);

private:
    FileSystem& fs_;
    int fd_ = -1;
    std::uint64_t bytes_ = 0;
};

}  // namespace orvane
