/*
 * Keeps three call-keyed lists (locators, QSL managers and master calls) as immutable shared
 * snapshots guarded by one mutex. Readers take the current pointer under the lock and then search
 * it without locking. An addition copies the list, inserts the entry and swaps the pointer. Parser
 * helpers turn text lines and ADIF tags into entries, which BuildList and BuildMasterList sort and
 * deduplicate. Entries added before a loaded list is published are kept pending and replayed into
 * it by publish, so they survive the swap.
 */
#include "country/ReferenceLists.h"

#include <algorithm>
#include <new>

#include "base/Locator.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace listmsg {
std::string LocatorGrowFailed(std::uint64_t kb) {
    return MemoryAllocationFailed(kb, "Locator list not extended.");
}
std::string ManagerGrowFailed(std::uint64_t kb) {
    return MemoryAllocationFailed(kb, "manager list not extended.");
}
}  // namespace listmsg

namespace {

// The bytes the memory message counts per entry: a call and a value with their length bytes.
constexpr std::size_t kLocatorEntryBytes = (kLocatorCallLength + 1) + 7;
constexpr std::size_t kManagerEntryBytes = (kManagerCallLength + 1) + (kManagerLength + 1);
// Words keeps at most this many words of a line and ignores the rest.
constexpr int kMaxWords = 20;

// Uppercases the line and splits it at blanks, tabs, commas, colons and semicolons; runs of
// separators give no empty words, so "dl1abc, jo62qm;jo62qn" yields DL1ABC, JO62QM, JO62QN.
std::vector<std::string> Words(std::string_view line) {
    std::string upper = UpperText(TrimBlanksAndTabs(TrimTrailingLineBreaks(line)));
    std::vector<std::string> words;
    std::string word;
    for (char ch : upper) {
        if (ch == ' ' || ch == '\t' || ch == ',' || ch == ':' || ch == ';') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
            if (static_cast<int>(words.size()) == kMaxWords) return words;
        } else {
            word += ch;
        }
    }
    if (!word.empty() && static_cast<int>(words.size()) < kMaxWords) words.push_back(std::move(word));
    return words;
}

// Orders by call and then by value, so std::unique in BuildList drops only exact duplicates and
// keeps the different values of one call.
bool EntryLess(const ListEntry& a, const ListEntry& b) {
    return a.call < b.call || (a.call == b.call && a.value < b.value);
}

}  // namespace

// Needs entries sorted by call. Returns the first index and the count of entries whose call
// matches exactly; with a count of 0 the index is where the call would go.
std::pair<std::size_t, std::size_t> CallValueList::FindInList(std::string_view call) const {
    auto lo = std::lower_bound(entries.begin(), entries.end(), call,
                               [](const ListEntry& e, std::string_view c) { return e.call < c; });
    auto hi = lo;
    while (hi != entries.end() && hi->call == call) ++hi;
    return {static_cast<std::size_t>(lo - entries.begin()), static_cast<std::size_t>(hi - lo)};
}

bool MasterList::contains(std::string_view call) const {
    // The key is cut to kMasterCallLength so that it matches calls stored in the same cut form.
    return std::binary_search(calls.begin(), calls.end(), std::string(call.substr(0, kMasterCallLength)));
}

bool IsCheckedCall(std::string_view t) {
    // Accepts only uppercase letters, digits and '/', from 3 to 15 characters with at least one
    // letter and one digit: "DL1ABC/P" passes, "ABC" and "dl1abc" fail.
    if (t.size() < 3 || t.size() > 15) return false;
    bool letter = false, digit = false;
    for (char c : t) {
        if (c >= 'A' && c <= 'Z') letter = true;
        else if (c >= '0' && c <= '9') digit = true;
        else if (c != '/') return false;
    }
    return letter && digit;
}

bool IsAcceptedManager(std::string_view t) {
    // Beside call-shaped words, RAEM and any word containing PIRATE count as managers.
    return IsCheckedCall(t) || t == "RAEM" || t.find("PIRATE") != std::string_view::npos;
}

bool ParseLocatorLine(std::string_view line, std::string& call, std::vector<std::string>& locators) {
    locators.clear();
    std::vector<std::string> w = Words(line);
    // Needs a call of at least 3 characters and one more word. Only valid six-character locators
    // are kept, each once and in line order, and a line without any is rejected.
    if (w.size() < 2 || w[0].size() < 3) return false;
    call = w[0].substr(0, kLocatorCallLength);
    for (std::size_t i = 1; i < w.size(); ++i) {
        // Only real locators: "BERLIN" or "010203" have six characters too.
        if (w[i].size() == 6 && IsValidLocator(w[i]) &&
            std::find(locators.begin(), locators.end(), w[i]) == locators.end())
            locators.push_back(w[i]);
    }
    return !locators.empty();
}

bool ParseManagerLine(std::string_view line, std::string& call, std::string& manager) {
    std::vector<std::string> w = Words(line);
    if (w.empty() || !IsCheckedCall(w[0])) return false;
    for (std::size_t i = 1; i < w.size(); ++i) {
        // VIA and QSL are passed over; the first other word decides, so "EA8XYZ VIA DL1ABC" gives
        // manager DL1ABC, while an unaccepted word rejects the line.
        if (w[i] == "VIA" || w[i] == "QSL") continue;
        if (!IsAcceptedManager(w[i])) return false;
        call = w[0];
        manager = w[i].substr(0, kManagerLength);
        return true;
    }
    return false;
}

std::string MasterTextCall(std::string_view line) {
    std::string_view t = TrimBlanksAndTabs(TrimTrailingLineBreaks(line));
    // A '#' line gives no call, nor does a first word of two characters or fewer.
    if (!t.empty() && t.front() == '#') return {};
    std::size_t end = t.find_first_of(" \t");
    std::string word = UpperText(t.substr(0, end));
    if (word.size() <= 2) return {};
    return word.substr(0, kMasterCallLength);
}

// Takes the value of every CALL field, as in "<CALL:6>DL1ABC". The length may have up to four
// digits followed by ":type". A tag without digits, or with another character after them, is
// passed over, and an unclosed '<' ends the scan.
void MasterAdifCalls(std::string_view line, std::vector<std::string>& calls) {
    std::size_t pos = 0;
    while ((pos = line.find('<', pos)) != std::string_view::npos) {
        std::size_t close = line.find('>', pos);
        if (close == std::string_view::npos) return;
        std::string tag = UpperText(line.substr(pos + 1, close - pos - 1));
        pos = close + 1;
        if (tag.rfind("CALL:", 0) != 0) continue;
        std::size_t len = 0, i = 5, digits = 0;
        while (i < tag.size() && IsAsciiDigit(tag[i]) && digits < 4) {
            len = len * 10 + static_cast<std::size_t>(tag[i++] - '0');
            ++digits;
        }
        if (digits == 0 || (i < tag.size() && tag[i] != ':')) continue;
        // A length that runs past the line end takes the rest of the line.
        const std::string_view value = line.substr(pos, std::min(len, line.size() - pos));
        std::string call = UpperText(TrimBlanksAndTabs(TrimTrailingLineBreaks(value)));
        // Moving past the value keeps a '<' inside it from being read as a tag.
        pos += std::min(len, line.size() - pos);
        if (call.size() > 2) calls.push_back(call.substr(0, kMasterCallLength));
    }
}

// All values of the call cut to `cut` characters, in list order, so the newest comes first; empty
// for a null list.
std::vector<std::string> ListValues(const std::shared_ptr<const CallValueList>& list, std::string_view call,
                                    std::size_t cut) {
    std::vector<std::string> values;
    if (!list) return values;
    const std::string key(call.substr(0, cut));
    auto [pos, n] = list->FindInList(key);
    for (std::size_t i = pos; i < pos + n; ++i) values.push_back(list->entries[i].value);
    return values;
}

CallValueList BuildList(std::vector<ListEntry> entries) {
    std::sort(entries.begin(), entries.end(), EntryLess);
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    CallValueList list;
    list.entries = std::move(entries);
    // Leaves room for kListGrowth additions before add has to grow the capacity.
    list.capacity = list.entries.size() + kListGrowth;
    return list;
}

MasterList BuildMasterList(std::vector<std::string> calls) {
    std::sort(calls.begin(), calls.end());
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    return MasterList{std::move(calls)};
}

// Keeps entries grouped by call with the newest first. A value already present moves to the front
// instead of being repeated, so with group [JO62QM, JO62QN], adding JO62QN gives [JO62QN, JO62QM].
void InsertNewest(std::vector<ListEntry>& entries, ListEntry entry) {
    auto lo = std::lower_bound(entries.begin(), entries.end(), entry.call,
                               [](const ListEntry& e, const std::string& c) { return e.call < c; });
    auto hi = lo;
    while (hi != entries.end() && hi->call == entry.call) ++hi;
    if (auto known = std::find(lo, hi, entry); known != hi) {
        std::rotate(lo, known, known + 1);  // the newest of its call again
        return;
    }
    entries.insert(lo, std::move(entry));
}

ReferenceLists::ReferenceLists(Messages& messages)
    : messages_(messages),
      locators_(std::make_shared<CallValueList>()),
      managers_(std::make_shared<CallValueList>()),
      masters_(std::make_shared<MasterList>()) {}

std::shared_ptr<const CallValueList> ReferenceLists::locators() const {
    std::lock_guard lock(mutex_);
    return locators_;
}

std::shared_ptr<const CallValueList> ReferenceLists::managers() const {
    std::lock_guard lock(mutex_);
    return managers_;
}

std::shared_ptr<const MasterList> ReferenceLists::masters() const {
    std::lock_guard lock(mutex_);
    return masters_;
}

std::string ReferenceLists::LookupLocator(std::string_view call) const {
    auto list = locators();
    auto [pos, n] = list->FindInList(TrimBlanksAndTabs(TrimTrailingLineBreaks(call)).substr(0, kLocatorCallLength));
    // The first entry of the group is the newest one, as InsertNewest puts it there.
    return n > 0 ? list->entries[pos].value : std::string();
}

std::string ReferenceLists::ListManager(std::string_view call) const {
    auto list = managers();
    auto [pos, n] = list->FindInList(TrimBlanksAndTabs(TrimTrailingLineBreaks(call)).substr(0, kManagerCallLength));
    // A call listed with more than one manager gives none; a single manager is cut to 8
    // characters.
    return n == 1 ? list->entries[pos].value.substr(0, 8) : std::string();
}

// Copy-on-write: readers holding the old pointer keep a consistent snapshot. When capacity is
// reached it grows by kListGrowth, but only within limit_ and when reserve succeeds. The kilobytes
// shown in the message are those of the grown size.
bool ReferenceLists::add(std::shared_ptr<const CallValueList>& list, std::vector<ListEntry>& pending, bool loaded,
                         ListEntry entry, std::size_t entryBytes, bool quiet,
                         std::string (*message)(std::uint64_t)) {
    std::uint64_t kb = 0;
    {
        std::lock_guard lock(mutex_);
        auto copy = std::make_shared<CallValueList>(*list);
        bool room = copy->entries.size() < copy->capacity;
        if (!room) {
            std::size_t grown = copy->capacity + kListGrowth;
            kb = static_cast<std::uint64_t>(grown) * entryBytes / 1000;
            if (grown <= limit_) {
                try {
                    copy->entries.reserve(grown);
                    copy->capacity = grown;
                    room = true;
                } catch (const std::bad_alloc&) {
                }
            }
        }
        if (room) {
            // Before the loaded list is published, the entry is also kept pending so publish can
            // replay it into the built list.
            if (!loaded) pending.push_back(entry);
            InsertNewest(copy->entries, std::move(entry));
            list = std::move(copy);
            return true;
        }
    }
    // Shown without the lock held.
    if (!quiet) messages_.error(message(kb));
    return false;
}

bool ReferenceLists::AddLocator(std::string_view call, std::string_view locator, bool quiet) {
    std::string_view loc = TrimBlanksAndTabs(TrimTrailingLineBreaks(locator));
    std::string_view c = TrimBlanksAndTabs(TrimTrailingLineBreaks(call));
    // Only the locator's length is checked here; NoteLoggedQso checks validity before calling.
    if (loc.size() != 6 || c.empty()) return false;
    return add(locators_, pendingLocators_, locatorsLoaded_,
               {UpperText(c.substr(0, kLocatorCallLength)), UpperText(loc)}, kLocatorEntryBytes, quiet,
               listmsg::LocatorGrowFailed);
}

bool ReferenceLists::AddManager(std::string_view call, std::string_view manager, bool quiet) {
    std::string_view m = TrimBlanksAndTabs(TrimTrailingLineBreaks(manager));
    std::string_view c = TrimBlanksAndTabs(TrimTrailingLineBreaks(call));
    // A manager needs at least 3 characters after trimming.
    if (m.size() <= 2 || c.empty()) return false;
    return add(managers_, pendingManagers_, managersLoaded_,
               {UpperText(c.substr(0, kManagerCallLength)), UpperText(m.substr(0, kManagerLength))}, kManagerEntryBytes,
               quiet, listmsg::ManagerGrowFailed);
}

void ReferenceLists::publishLocators(CallValueList built) {
    std::lock_guard lock(mutex_);
    // Pending additions go in as newest over the loaded entries, and capacity keeps kListGrowth of
    // room after them.
    for (ListEntry& e : pendingLocators_) InsertNewest(built.entries, std::move(e));
    built.capacity = std::max(built.capacity, built.entries.size() + kListGrowth);
    pendingLocators_.clear();
    // From now on additions go only into the published list and no longer into pending.
    locatorsLoaded_ = true;
    locators_ = std::make_shared<const CallValueList>(std::move(built));
}

void ReferenceLists::publishManagers(CallValueList built) {
    std::lock_guard lock(mutex_);
    for (ListEntry& e : pendingManagers_) InsertNewest(built.entries, std::move(e));
    built.capacity = std::max(built.capacity, built.entries.size() + kListGrowth);
    pendingManagers_.clear();
    managersLoaded_ = true;
    managers_ = std::make_shared<const CallValueList>(std::move(built));
}

// The master list has no pending additions and is replaced whole.
void ReferenceLists::publishMasters(MasterList built) {
    std::lock_guard lock(mutex_);
    masters_ = std::make_shared<const MasterList>(std::move(built));
}

void ReferenceLists::setCapacityLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    limit_ = limit;
}

// Notes the manager and the first six characters of a valid locator from a logged QSO, quietly, so
// "JO62QM12" is added as JO62QM and a full list shows no message.
void ReferenceLists::NoteLoggedQso(const QsoRecord& rec) {
    constexpr std::size_t kLocatorNoteLength = 6;
    const std::string call(TrimBlanks(rec.callSign.view()));
    const std::string_view manager = TrimBlanks(rec.manager.view());
    if (!manager.empty()) (void)AddManager(call, manager, true);
    const std::string_view locator = TrimBlanks(rec.locator.view());
    if (locator.size() >= kLocatorNoteLength && IsValidLocator(locator.substr(0, kLocatorNoteLength)))
        (void)AddLocator(call, locator.substr(0, kLocatorNoteLength), true);
}

}  // namespace orvane
