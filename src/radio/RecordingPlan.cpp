/*
 * Decides from the free space whether a recording may start and warns when little room remains,
 * and names the file by its start time.
 */
#include "radio/RecordingPlan.h"

#include <cstdio>

namespace orvane {

RecordingCheck CheckRecordingSpace(std::uint64_t freeBytes, std::uint32_t bytesPerSecond) {
    RecordingCheck c;
    // A rate of 0 counts as 0 seconds, so no recording starts. For example, 10,000,000,000 free
    // bytes at 176,400 bytes per second give 56,689 seconds, which warns "Maximal 15 hours ...".
    const std::int64_t seconds = bytesPerSecond == 0 ? 0 : static_cast<std::int64_t>(freeBytes / bytesPerSecond);
    if (seconds < kRecordMinimumSeconds) {
        c.start = false;
        c.warning = std::string(recordmsg::kLowDisk);
    } else if (seconds < kRecordWarnBelowSeconds) {
        c.warning = std::string(recordmsg::kMaximal) + std::to_string(seconds / 3600) + std::string(recordmsg::kHoursPossible);
    }
    return c;
}

std::string RecordingFileName(int year, int month, int day, int hour, int minute, int second) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d_%02d_%02d_%02d%02d_%02d.WAV", year, month, day, hour, minute, second);
    return buf;
}

}  // namespace orvane
