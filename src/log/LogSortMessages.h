// The texts of sorting a log file.
#pragma once

#include <string>
#include <string_view>

#include "base/Messages.h"

namespace orvane::sortmsg {

inline constexpr std::string_view kAskSort = "Sort log file in chronological order ?";
// The \r\n splits the message into two lines, as in NothingToDo and RenameFailed.
inline constexpr std::string_view kCreateFailed =
    "Creation of QSO file failed !\r\nExit program, check drive and try again.";
inline constexpr std::string_view kPleaseWait = "Please wait ...";
inline constexpr std::string_view kCheckingDoubles = "Checking for double entries.";
inline constexpr std::string_view kNetworkShares =
    "The network shares this file. Stop the network before sorting.";

inline std::string ContainsErrors(const std::string& name) {
    return "File " + name + " contains errors, sorting aborted.";
}
inline std::string NothingToDo(const std::string& name) {
    // After the \r\n, the second line begins with a blank.
    return "File " + name + " already sorted chronologically and no gaps to remove.\r\n Nothing to do.";
}
inline std::string Sorted(const std::string& name) { return "QSO file " + name + " sorted successfully."; }
// dir and name are joined with nothing between them, so dir must end with its own separator for
// the path to read right.
inline std::string RenameFailed(const std::string& dir, const std::string& name) {
    return "Renaming of file " + dir + name + " failed.\r\nSorting aborted.";
}
inline std::string MemoryFailed(unsigned long long kb) {
    // The kilobyte count goes to the shared allocation message, with this sentence as its ending.
    return MemoryAllocationFailed(kb, "Function not possible.");
}
inline std::string Reading(const std::string& name) { return "Reading log file " + name; }
inline std::string Rewriting(const std::string& name) { return "Rewriting log file " + name; }

}  // namespace orvane::sortmsg
