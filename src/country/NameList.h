// The name list "NAME.TXT": call signs with the operator's first name, loaded at start-up and
// asked by the work windows for a name proposal.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class FileSystem;
class Messages;
class StartupLog;

inline constexpr std::string_view kNameListFile = "NAME.TXT";
inline constexpr std::size_t kNameCallLength = 11;
inline constexpr std::size_t kNameLength = 11;
inline constexpr std::size_t kNameLookupLength = 15;

namespace namemsg {
inline std::string LineSkipped(std::string_view line) { return "NAME.TXT - line skipped: " + std::string(line); }
inline std::string Loaded(std::size_t n) { return "Name list loaded: " + std::to_string(n) + " entries."; }
std::string AllocFailed(unsigned long long kb);
inline constexpr std::string_view kReadFailed = "NAME.TXT - reading failed. Name list not loaded.";
}  // namespace namemsg

struct NameEntry {
    std::string call;
    std::string name;
};

class NameList {
public:
    std::vector<NameEntry> entries;  // sorted by call, unique

    // The name for a call, cut to maxLength; empty when the list has none. A call with "/"
    // is looked up by its longest part, so that "EA8/DL1ABC" and "DL1ABC/P" find DL1ABC.
    std::string LookupName(std::string_view call, std::size_t maxLength) const;
};

// Reads the name list. Skipped lines are start-up warnings; the loaded count a remark. Null
// when the file is missing (silently: the list is optional), cannot be read, or when the
// entries cannot be allocated (an error box). capacityLimit: the most entries that can be
// allocated, so that a test can make the allocation fail as an exhausted memory would.
std::shared_ptr<const NameList> LoadNameList(FileSystem& fs, const std::string& path, StartupLog& startup,
                                             Messages& messages,
                                             std::size_t capacityLimit = static_cast<std::size_t>(-1));

}  // namespace orvane
