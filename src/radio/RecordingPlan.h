// Recording of the station audio into the folder "RECORD": the file name of a recording from
// its start time, and what the free space of the log drive allows.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

inline constexpr std::string_view kRecordFolder = "RECORD";
inline constexpr std::int64_t kRecordMinimumSeconds = 4000;
inline constexpr std::int64_t kRecordWarnBelowSeconds = 172800;  // 48 hours

namespace recordmsg {
inline constexpr std::string_view kLowDisk = "Low disk space on log drive, no recording started.";
// "Maximal " + hours + " hours recording possible on log drive."
inline constexpr std::string_view kMaximal = "Maximal ";
inline constexpr std::string_view kHoursPossible = " hours recording possible on log drive.";
}  // namespace recordmsg

struct RecordingCheck {
    bool start = true;
    std::string warning;  // shown in a box; empty: nothing to say
};
RecordingCheck CheckRecordingSpace(std::uint64_t freeBytes, std::uint32_t bytesPerSecond);

// "2026_12_13_2205_31.WAV": year, month, day, hour and minute, second.
std::string RecordingFileName(int year, int month, int day, int hour, int minute, int second);

}  // namespace orvane
