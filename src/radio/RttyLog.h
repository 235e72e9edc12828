// The RTTY log of "Received RTTY": every completed received line as "hh:mm: text", in a file of
// the folder "RECORD" named by the time the log was started (UTC, "261214_012345.LOG"). It is not
// started when the log drive is nearly full; a write that fails ends it with a message instead
// of going on silently.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "platform/FileSystem.h"

namespace orvane {

namespace rttylogmsg {
inline constexpr std::string_view kLowDisk = "Low disk space on log drive, no RTTY log started.";
inline constexpr std::string_view kCreate = "File creation error, no RTTY log started.";
// + the file name
inline constexpr std::string_view kWrite = "Write error, RTTY log ended: ";
}  // namespace rttylogmsg

inline constexpr std::uint64_t kRttyLogMinimumFree = 5000000;

// year (two digits) month day "_" hour minute second ".LOG"
std::string RttyLogFileName(const UtcTime& t);
// "hh:mm: " + text + CR LF
std::string RttyLogLine(int hour, int minute, std::string_view text);

class RttyLog {
public:
    explicit RttyLog(FileSystem& fs) : fs_(fs) {}
    ~RttyLog() { close(); }
    RttyLog(const RttyLog&) = delete;
    RttyLog& operator=(const RttyLog&) = delete;

    // Starts a log in workingDirectory/RECORD; the message for the user when it did not start.
    std::string open(const std::string& workingDirectory, const UtcTime& now);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // The completed lines at this time; the message when a write failed (the log is closed).
    std::string write(const std::vector<std::string>& lines, int hour, int minute);

private:
    FileSystem& fs_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string path_;
};

}  // namespace orvane
