// Texts of the start-up and shutdown.
#pragma once

#include <string>
#include <string_view>

namespace orvane::startmsg {

inline constexpr std::string_view kAppTitle = "Orvane";
inline constexpr std::string_view kWindowCaption = "Start Up Messages";
inline constexpr std::string_view kAutoHideHint = "Display will automatic disappear after 15 seconds.";
inline constexpr std::string_view kSurvive = "Survive";
inline constexpr std::string_view kExit = "Exit";
// The two lines are split with CR LF, as in the other two-line texts here.
inline constexpr std::string_view kInvalidWorkingDir =
    "Invalid working directory specified with start parameter.\r\nDo you want to select the working directory ?";
inline constexpr std::string_view kSelectWorkingDir = "Select working directory";
inline constexpr std::string_view kStartupCompleted = "Startup completed.";
// After the own-call question of a start was cancelled.
inline constexpr std::string_view kOwnCallLater =
    "No own call given.\r\nEnter it with Settings / Station; until then it is asked at every start.";
// The count is inserted as given, already in kilobytes, with no grouping or unit change.
inline std::string LowDiskSpace(unsigned long long kb) {
    return "Only " + std::to_string(kb) + " KB disk space on log file drive.";
}

// A second program started on a working directory that one already uses.
inline std::string DirectoryInUse(const std::string& dir, long pid, const std::string& host) {
    // With no known process id (zero or negative) the holder reads "another process" and the host
    // is dropped even when given. With pid 1234 and host "pc2" it reads "process 1234 on pc2".
    std::string holder = pid > 0 ? "process " + std::to_string(pid) : std::string("another process");
    if (pid > 0 && !host.empty()) holder += " on " + host;
    return "The working directory " + dir + " is in use by Orvane (" + holder +
           ").\r\nOnly one Orvane may work in a directory. Program start aborted.";
}
// The reason is placed in the parentheses exactly as passed, so an empty reason leaves empty
// parentheses.
inline std::string DirectoryNotLocked(const std::string& dir, const std::string& reason) {
    return "Warning: Working directory " + dir + " could not be locked (" + reason +
           "). A second Orvane on it would not be stopped.";
}

}  // namespace orvane::startmsg
