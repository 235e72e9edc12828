/*
 * Keeps one RTTY log file open in the working directory's RECORD folder, appends each batch of
 * completed lines at a tracked end offset, and closes the file when a write fails.
 */
#include "radio/RttyLog.h"

#include <cstdio>

#include "radio/RecordingPlan.h"

namespace orvane {

std::string RttyLogFileName(const UtcTime& t) {
    char name[32];
    std::snprintf(name, sizeof name, "%02d%02d%02d_%02d%02d%02d.LOG", t.date.year % 100, t.date.month, t.date.day, t.time.hour,
                  t.time.minute, t.time.second);
    return name;
}

std::string RttyLogLine(int hour, int minute, std::string_view text) {
    char head[16];
    std::snprintf(head, sizeof head, "%02d:%02d: ", hour, minute);
    return head + std::string(text) + "\r\n";
}

std::string RttyLog::open(const std::string& workingDirectory, const UtcTime& now) {
    // Any earlier log is closed first, so only one file is held.
    close();
    const IoResult<std::uint64_t> space = fs_.freeSpace(workingDirectory);
    // A free-space query that fails is treated like a full drive.
    if (!space.ok() || space.value < kRttyLogMinimumFree) return std::string(rttylogmsg::kLowDisk);
    std::string folder = workingDirectory;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder += kRecordFolder;
    if (!fs_.info(folder).isDirectory && !fs_.makeDirectory(folder).ok()) return std::string(rttylogmsg::kCreate);
    const std::string path = folder + "/" + RttyLogFileName(now);
    const IoResult<int> fd = fs_.open(path, FileSystem::Open::CreateIfMissing);
    if (!fd.ok()) return std::string(rttylogmsg::kCreate);
    // A log started twice within a second goes on at its end.
    const IoResult<std::uint64_t> size = fs_.size(fd.value);
    fd_ = fd.value;
    // Writes go at size_, so reopening an existing name appends to it instead of overwriting it.
    size_ = size.ok() ? size.value : 0;
    path_ = path;
    return {};
}

void RttyLog::close() {
    if (fd_ < 0) return;
    (void)fs_.sync(fd_);
    (void)fs_.close(fd_);
    fd_ = -1;
}

std::string RttyLog::write(const std::vector<std::string>& lines, int hour, int minute) {
    // All lines of one call share the same time stamp and go out in a single write.
    if (fd_ < 0 || lines.empty()) return {};
    std::string bytes;
    for (const std::string& line : lines) bytes += RttyLogLine(hour, minute, line);
    if (!fs_.writeAt(fd_, bytes.data(), bytes.size(), size_).ok()) {
        // Closing sets fd_ to -1, so later writes do nothing until open() succeeds again.
        close();
        return std::string(rttylogmsg::kWrite) + path_;
    }
    size_ += bytes.size();
    return {};
}

}  // namespace orvane
