// The reference lists that help recognise a call: locators (call -> Maidenhead locator), QSL
// managers (call -> manager) and master calls (calls known to be active), with their line
// rules and lookups.
//
// Each list is an immutable snapshot behind shared ownership: the partial-call search and the
// bandmap read a snapshot while the main thread adds entries by publishing a changed copy. The
// loader builds the lists privately; entries added before a built list arrives are carried
// over into it, so nothing the operator logged during loading is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class Messages;

namespace listmsg {
std::string LocatorGrowFailed(std::uint64_t kb);
std::string ManagerGrowFailed(std::uint64_t kb);
}  // namespace listmsg

inline constexpr std::size_t kLocatorCallLength = 11;
inline constexpr std::size_t kManagerCallLength = 15;
inline constexpr std::size_t kManagerLength = 11;
inline constexpr std::size_t kMasterCallLength = 11;
inline constexpr std::size_t kListGrowth = 1000;

struct ListEntry {
    std::string call;
    std::string value;  // the locator or the manager
    bool operator==(const ListEntry&) const = default;
};

// A sorted list of (call, value); the entries of one call newest-added first.
struct CallValueList {
    std::vector<ListEntry> entries;
    std::size_t capacity = 0;  // count + 1000 after loading; grows by 1000
    // Position of the first entry not below the call, and how many have exactly that call.
    std::pair<std::size_t, std::size_t> FindInList(std::string_view call) const;
};

// Sorted, unique, at most 11 characters each.
struct MasterList {
    std::vector<std::string> calls;
    bool contains(std::string_view call) const;
};

// The call check of the QSO window: 3 to 15 characters of "A".."Z", digits and "/", with at
// least one letter and one digit.
bool IsCheckedCall(std::string_view text);
// A manager passes the call check, or is "RAEM", or names a pirate; the QSO window and the
// manager list reader use this one rule.
bool IsAcceptedManager(std::string_view text);

// Line rules. Lines may end in CR LF.
// "DL1ABC JO62QM JO62QN": the call (cut to 11) and every valid 6-character locator after it.
bool ParseLocatorLine(std::string_view line, std::string& call, std::vector<std::string>& locators);
// "K1ABC VIA W2XYZ", "K1ABC QSL VIA W2XYZ", "K1ABC W2XYZ".
bool ParseManagerLine(std::string_view line, std::string& call, std::string& manager);
// The first word of a master text line (split at blank and tab), upper-cased, cut to 11; empty
// when it has at most 2 characters or the line is a "#" comment.
std::string MasterTextCall(std::string_view line);
// Every "<CALL:n>" field of an ADIF line, read by its length (adjacent fields, lower-case tags,
// a type letter, several records on a line).
void MasterAdifCalls(std::string_view line, std::vector<std::string>& calls);

// Builds a loaded list: sorted by call then value, duplicates dropped, room for 1000 more.
CallValueList BuildList(std::vector<ListEntry> entries);
// The values a list holds for a call (cut to the list's call length), newest added first.
std::vector<std::string> ListValues(const std::shared_ptr<const CallValueList>& list, std::string_view call,
                                    std::size_t cut);
MasterList BuildMasterList(std::vector<std::string> calls);

class ReferenceLists {
public:
    explicit ReferenceLists(Messages& messages);

    std::shared_ptr<const CallValueList> locators() const;
    std::shared_ptr<const CallValueList> managers() const;
    std::shared_ptr<const MasterList> masters() const;

    // The newest locator of the call (cut to 11), or empty.
    std::string LookupLocator(std::string_view call) const;
    // The manager of the call when the list has exactly one for it, cut to 8; else empty.
    std::string ListManager(std::string_view call) const;

    // Main thread. Only 6-character locators; a known pair moves to the front of its call.
    bool AddLocator(std::string_view call, std::string_view locator, bool quiet);
    // Main thread. Managers of more than 2 characters.
    bool AddManager(std::string_view call, std::string_view manager, bool quiet);
    // Main thread. What a logged or corrected QSO teaches the lists: its manager, and its
    // locator cut to 6 characters when those are a valid locator. Quiet.
    void NoteLoggedQso(const QsoRecord& rec);

    // The loader's lists: the entries added since loading began are added on top.
    void publishLocators(CallValueList built);
    void publishManagers(CallValueList built);
    void publishMasters(MasterList built);

    // The most entries a list may hold; a growth past it fails as an exhausted memory would.
    void setCapacityLimit(std::size_t limit);

private:
    bool add(std::shared_ptr<const CallValueList>& list, std::vector<ListEntry>& pending, bool loaded,
             ListEntry entry, std::size_t entryBytes, bool quiet, std::string (*message)(std::uint64_t));

    Messages& messages_;
    mutable std::mutex mutex_;  // guards the pointers and the pending adds; never held over a box
    std::shared_ptr<const CallValueList> locators_;
    std::shared_ptr<const CallValueList> managers_;
    std::shared_ptr<const MasterList> masters_;
    std::vector<ListEntry> pendingLocators_, pendingManagers_;  // added before the loaded list came
    bool locatorsLoaded_ = false, managersLoaded_ = false;
    std::size_t limit_ = static_cast<std::size_t>(-1);
};

// Inserts before the entries of its call, or moves a known pair there (the newest first).
void InsertNewest(std::vector<ListEntry>& entries, ListEntry entry);

}  // namespace orvane
