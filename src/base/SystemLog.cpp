/*
 * Appends trace lines to SYSLOG.TXT in the working directory under one mutex, opening and closing
 * the file for each line. configure must run first, because an empty path writes nothing.
 */
#include "base/SystemLog.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

void SystemLog::configure(std::string workingDir, std::uint8_t debugFlags) {
    std::lock_guard lock(mutex_);
    path_ = JoinPath(workingDir, kSystemLogName);
    flags_ = debugFlags;
    // Reconfiguring restarts the count toward the line cap.
    lines_ = 0;
}

void SystemLog::write(int category, std::string_view text) {
    std::lock_guard lock(mutex_);
    // Category 3 needs bit 8 (debug::kSound). Categories outside 0..7 are dropped before any
    // shift.
    if (category < 0 || category > 7 || !(flags_ & (1u << category)) || path_.empty()) return;
    if (lines_ >= kSystemLogLineCap) return;
    auto opened = fs_.open(path_, FileSystem::Open::CreateIfMissing);
    if (!opened.ok()) return;
    std::string line(text);
    line += "\r\n";
    auto size = fs_.size(opened.value);
    // Each line is written at the file's current size. Only a successful write counts toward the
    // cap.
    if (size.ok() && fs_.writeAt(opened.value, line.data(), line.size(), size.value).ok()) ++lines_;
    (void)fs_.close(opened.value);
}

int SystemLog::linesWritten() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

}  // namespace orvane
