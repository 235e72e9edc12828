// "SYSLOG.TXT": trace lines by category, written only when the category's debug switch is on,
// at most 20000 lines per run. Failures to write are ignored: tracing never stops the program.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace orvane {

class FileSystem;

inline constexpr int kSystemLogLineCap = 20000;
inline constexpr std::string_view kSystemLogName = "SYSLOG.TXT";

class SystemLog {
public:
    explicit SystemLog(FileSystem& fs) : fs_(fs) {}
    void configure(std::string workingDir, std::uint8_t debugFlags);
    // Category 0..7 maps to bit 0..7 of the debug flags.
    void write(int category, std::string_view text);
    int linesWritten() const;

private:
    FileSystem& fs_;
    mutable std::mutex mutex_;
    std::string path_;      // guarded by mutex_
    std::uint8_t flags_ = 0;  // guarded by mutex_
    int lines_ = 0;         // guarded by mutex_
};

}  // namespace orvane
