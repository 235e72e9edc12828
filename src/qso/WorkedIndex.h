// The worked-before index: every QSO of every log file in memory, sorted by an 11-character
// call key and then by time, so that a call's earlier QSOs are found by one binary search.
//
// Entries live in a slot array (32 bytes each) and are ordered through an array of slot
// numbers (4 bytes each) with the keys' first 8 bytes (8 bytes each) and the time keys
// (4 bytes each) beside it: 48 bytes per QSO. The loader hands in whole batches that are sorted once and merged,
// so a million QSOs load in linear-logarithmic time instead of shifting the order array for
// every record.
//
// Every operation takes the index's own lock (a plain mutex). Callbacks run under it and must
// not call back into the index, nor show anything; messages are shown after the lock is released.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class Messages;

namespace workedmsg {
// The start-up's fatal message (its caller shows it): "Memory allocation (n kB) failed." ...
std::string AllocFailed(std::uint64_t kb);
// Growth failed while logging: the QSO is logged but not indexed.
std::string GrowFailed(std::uint64_t kb);
}  // namespace workedmsg

inline constexpr std::size_t kCallKeyLength = 11;
inline constexpr std::size_t kWorkedGrowth = 20000;
using CallKey = std::array<char, kCallKeyLength>;

// One indexed QSO. In memory only, never written to disk.
struct WorkedEntry {
    CallKey callKey{};            // first 11 characters of the call, blank-padded; blank first = free
    std::uint8_t bandClass = 0;   // band (bits 0-4) + 32 x RstClass (bits 5-7)
    std::int32_t recordIndex = 0;
    std::uint16_t fileIndex = 0;  // LogFileTable index
    std::uint16_t country = 0;    // entry number of Country in the loaded country table, 0 unknown
    std::array<char, 4> square{};
    std::uint16_t iotaNumber = 0;
    std::uint8_t iotaContinent = 0;
    std::uint8_t qtcSerial = 0;
    std::uint32_t timeKey = 0;

    int band() const { return bandClass & 0x1F; }
    int rstClass() const { return bandClass >> 5; }
    bool isFree() const { return callKey[0] == ' '; }
    std::string call() const;  // the key without its padding
};
static_assert(sizeof(WorkedEntry) == 32, "the memory figures count 32 bytes per entry");

// The call with a portable suffix removed: "/" + one character, "MM", "AM", "LT", "LH", "LS",
// "QRP" or "LGT". Any other suffix (a prefix of another country) is kept.
std::string BaseCall(std::string_view call);
bool IsPortableSuffix(std::string_view suffix);
// Left-trimmed (so that a blank-led call never looks like a free slot), cut, blank-padded.
CallKey MakeCallKey(std::string_view call);
// Minutes since 1900-01-01 00:00, with hour and minute clamped to a day (the null time 255:255
// sorts at the end of its day) and years before 1900 taken as 1900.
std::uint32_t WorkedTimeKey(const QsoDate& date, const QsoTime& time);

// Where a FindWorked walk stands; FindNextWorked continues from it.
struct WorkedCursor {
    CallKey key{};
    std::string base;        // with variants: the base call the entries are compared to
    bool withVariants = false;
    std::size_t position = 0;     // 0-based position in key order of the last answer
    std::uint64_t generation = 0; // of the index when position was taken
    WorkedEntry entry;            // the last answer
    // The entry's key was cut at 11 characters, so whether it is a permitted variant can only
    // be told from the full call of its record.
    bool keyCut = false;
    // When nothing matched: the nearest call at or after the key (similar calls), else empty.
    std::string nearest;
};

// A call of the index found by the partial search; marked when one of its QSOs is on the band
// and in the mode class asked for.
struct ContainingCall {
    std::string call;
    bool sameBandClass = false;
};

class WorkedIndex {
public:
    explicit WorkedIndex(Messages& messages) : messages_(messages) {}
    WorkedIndex(const WorkedIndex&) = delete;
    WorkedIndex& operator=(const WorkedIndex&) = delete;

    // Room for capacity entries. On failure neededKb is the size the message names.
    [[nodiscard]] bool AllocWorked(std::size_t capacity, bool withKeys, std::uint64_t& neededKb);
    // Indexes one QSO (blank calls are ignored). A failed growth shows its box (the QSO stays
    // logged, unindexed) and gives false.
    bool AddWorked(const QsoRecord& rec, int fileIndex, int recordIndex, std::uint16_t country = 0);
    // The entry AddWorked would make.
    static WorkedEntry MakeEntry(const QsoRecord& rec, int fileIndex, int recordIndex, std::uint16_t country);
    // The same, made in place (the loader's batches).
    static void FillEntry(WorkedEntry& e, const QsoRecord& rec, int fileIndex, int recordIndex, std::uint16_t country);
    // Indexes entries of one loader batch in their order, as one AddWorked after the other
    // would, in one sort and one merge. No box: false (and nothing added) when memory fails,
    // neededKb says how much was asked for.
    [[nodiscard]] bool AddWorkedBatch(std::vector<WorkedEntry> entries, std::uint64_t& neededKb);
    // The same for entries among which none is free (the loader leaves those out), read where
    // they are: the caller fills the same buffer again for its next batch.
    [[nodiscard]] bool AddWorkedEntries(std::span<const WorkedEntry> entries, std::uint64_t& neededKb);

    bool FindWorked(std::string_view call, bool withVariants, WorkedCursor& cursor) const;
    bool FindNextWorked(WorkedCursor& cursor) const;
    // Every match of the call (with variants when asked), in key order.
    std::vector<WorkedEntry> CollectWorked(std::string_view call, bool withVariants) const;

    bool RemoveWorked(std::string_view call, int fileIndex, int recordIndex);
    bool RepointWorked(std::string_view call, int fileIndex, int oldIndex, int newIndex);
    // A sorted file: every entry of the file moves to its new record index in one step, the
    // dropped ones leave. Pairs are (old, new).
    void RepointFile(int fileIndex, const std::vector<std::pair<int, int>>& oldToNew,
                     const std::vector<int>& droppedOldIndexes);
    // Key order, until the callback returns false. Runs under the lock (see above).
    void ForEachWorked(const std::function<bool(const WorkedEntry&)>& callback) const;
    // The same from the first entry whose key is not below the text.
    void ForEachWorkedFrom(std::string_view start, const std::function<bool(const WorkedEntry&)>& callback) const;
    void FreeWorked();

    std::size_t count() const;
    std::size_t capacity() const;
    std::size_t slotsUsed() const;
    // The bytes the index holds (slots, order array, key heads and times, free-slot list).
    std::size_t memoryBytes() const;
    // The calls whose key holds pattern somewhere after its first character (empty: every call)
    // with a QSO whose square begins with squarePart (empty: any), in key order, at most limit;
    // stop is asked now and then and ends the scan early.
    std::vector<ContainingCall> CallsContaining(std::string_view pattern, std::string_view squarePart, int band,
                                                int rstClass, std::size_t limit,
                                                const std::function<bool()>& stop = {}) const;
    // The most entries memory may hold; a growth past it fails as an exhausted memory would.
    void setCapacityLimit(std::size_t limit);

private:
    std::size_t lowerBound(const CallKey& key) const;
    std::size_t upperBound(const WorkedEntry& e) const;
    bool growTo(std::size_t needed, std::uint64_t& neededKb);
    std::uint32_t takeSlot(const WorkedEntry& e);
    bool matchAt(std::size_t pos, WorkedCursor& c) const;
    bool walk(WorkedCursor& c, std::size_t from) const;
    std::size_t findExact(const CallKey& key, int fileIndex, int recordIndex) const;

    Messages& messages_;
    mutable std::mutex mutex_;
    // All below written under mutex_.
    std::vector<WorkedEntry> slots_;
    std::vector<std::uint32_t> order_;
    // The first 8 key bytes of each order_ position as one number: a lookup's binary search
    // reads this one array instead of a slot per step, which in a big index is a cache miss
    // each time.
    std::vector<std::uint64_t> heads_;
    // Each position's time key, or kLongKey when the key is longer than its head: a loader
    // batch merges QSOs of one call on these instead of reading their slots.
    std::vector<std::uint32_t> times_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t capacity_ = 0;
    std::size_t limit_ = static_cast<std::size_t>(-1);
    std::uint64_t generation_ = 0;  // raised by every change that moves positions
};

}  // namespace orvane
