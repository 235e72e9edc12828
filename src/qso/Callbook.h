// The callbook: a call looked up in a callbook the user has, its answer as lines for the
// "Call Book" window, and the first name and district that may go into the work window.
//
// The answer comes as fields by code, as callbook libraries give them: 1 the call line, 2 the
// name line ("Smith, John"), 6 the district, 7 the licence class, 10/11 longitude and latitude,
// 13 county, 14 time zone, 15 birthday, 16 and 24 address lines, 19 the previous call, 25 the
// first name. The callbook of this program is a text file of the user's, "CALLBOOK.CSV" in the
// working directory, one call a line:
//   CALL;NAME LINE;ADDRESS;CITY;DISTRICT;FIRST NAME
// (only the call is required; a line starting with "#" is a remark).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane {

class FileSystem;

inline constexpr std::string_view kCallbookFile = "CALLBOOK.CSV";
inline constexpr std::string_view kCallbookCaption = "Call Book";
inline constexpr std::string_view kCallbookAutoCopy = "&Auto-copy name to work window (or use Ctrl-A)";
inline constexpr std::string_view kCallbookSearching = "Searching database ...";

using CallbookFields = std::vector<std::pair<int, std::string>>;

struct CallbookAnswer {
    bool found = false;
    CallbookFields fields;
};

class CallbookProvider {
public:
    virtual ~CallbookProvider() = default;
    virtual bool available() const = 0;
    virtual CallbookAnswer lookup(std::string_view call) = 0;
};

// No callbook: the window stays empty.
class NoCallbook final : public CallbookProvider {
public:
    bool available() const override { return false; }
    CallbookAnswer lookup(std::string_view) override { return {}; }
};

// "CALLBOOK.CSV" of a folder, read at the first lookup and again when it has changed. The
// folder is read at each lookup (the working directory is set once the program has started).
class FileCallbook final : public CallbookProvider {
public:
    FileCallbook(FileSystem& fs, const std::string& folder);
    bool available() const override;
    CallbookAnswer lookup(std::string_view call) override;
    // Lines the reader could not take (no call), for the user.
    std::size_t skippedLines() const { return skipped_; }

private:
    void reload();

    std::string path() const;

    FileSystem& fs_;
    const std::string& folder_;
    double loadedStamp_ = -1;
    std::uint64_t loadedSize_ = 0;
    std::unordered_map<std::string, CallbookFields> calls_;
    std::size_t skipped_ = 0;
};

// One line of the file as fields; empty when it holds no call.
CallbookFields ParseCallbookLine(std::string_view line, std::string& call);

// What the window shows, line by line.
std::vector<std::string> CallbookLines(const CallbookFields& fields);

struct CallbookPerson {
    std::string name;      // upper case, at most 12 characters; empty when none can be told
    std::string district;  // at most 3 characters
};
// The first name (field 25, else the first word of the name line when it looks like a first
// name) and the district.
CallbookPerson CallbookPersonOf(const CallbookFields& fields);

// The name rule on a name line alone: "Smith, John" gives "SMITH"; a club, a contest group, a
// university or a company gives none.
std::string NameFromNameLine(std::string_view line);

}  // namespace orvane
