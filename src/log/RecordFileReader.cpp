/*
 * Gives record-level access to one file through a FileSystem descriptor. open stores the byte
 * size, from which records() and tornTail() are derived, and read and write address record index ×
 * 364, so index 2 starts at byte 728.
 */
#include "log/RecordFileReader.h"

#include "platform/FileSystem.h"

namespace orvane {

RecordFileReader::~RecordFileReader() { close(); }

IoStatus RecordFileReader::open(const std::string& path) {
    close();
    auto opened = fs_.open(path, FileSystem::Open::Existing);
    if (!opened.ok()) return opened.status;
    fd_ = opened.value;
    auto size = fs_.size(fd_);
    if (!size.ok()) {
        close();
        return size.status;
    }
    bytes_ = size.value;
    return {};
}

void RecordFileReader::close() {
    if (fd_ >= 0) (void)fs_.close(fd_);
    fd_ = -1;
    bytes_ = 0;
}

bool RecordFileReader::read(std::uint64_t index, QsoRecord& rec) {
    QsoBytes bytes{};
    auto r = fs_.readAt(fd_, bytes.data(), kQsoRecordSize, index * kQsoRecordSize);
    // A short read, as for a torn last record, returns false instead of a partial record.
    if (!r.ok() || r.value != kQsoRecordSize) return false;
    rec = DecodeQsoRecord(bytes);
    return true;
}

IoStatus RecordFileReader::write(std::uint64_t index, const QsoRecord& rec) {
    QsoBytes bytes = EncodeQsoRecord(rec);
    IoStatus st = fs_.writeAt(fd_, bytes.data(), kQsoRecordSize, index * kQsoRecordSize);
    // Each write is synced before returning. bytes_ is not updated, so writing past the end leaves
    // records() unchanged.
    if (st.ok()) st = fs_.sync(fd_);
    return st;
}

IoStatus RecordFileReader::truncate(std::uint64_t records) {
    IoStatus st = fs_.truncate(fd_, records * kQsoRecordSize);
    if (st.ok()) st = fs_.sync(fd_);
    // bytes_ changes only after the truncate and the sync both succeed.
    if (st.ok()) bytes_ = records * kQsoRecordSize;
    return st;
}

}  // namespace orvane
