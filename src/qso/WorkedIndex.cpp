#include "qso/WorkedIndex.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "base/TextHelpers.h"
#include "base/Messages.h"
#include "base/Modes.h"

namespace orvane {

namespace workedmsg {
std::string AllocFailed(std::uint64_t kb) {
    return MemoryAllocationFailed(kb, "Program start aborted.");
}
std::string GrowFailed(std::uint64_t kb) {
    return MemoryAllocationFailed(kb, "!!!! Finish Orvane !!!!");
}
}  // namespace workedmsg

namespace {

int CompareKeys(const CallKey& a, const CallKey& b) { return std::memcmp(a.data(), b.data(), kCallKeyLength); }

// The first 8 key bytes as one number in byte order: most comparisons end there.
std::uint64_t KeyHead(const CallKey& k) {
    std::uint64_t v;
    std::memcpy(&v, k.data(), sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}

bool EntryLess(const WorkedEntry& a, const WorkedEntry& b) {
    const std::uint64_t ha = KeyHead(a.callKey), hb = KeyHead(b.callKey);
    if (ha != hb) return ha < hb;
    int c = std::memcmp(a.callKey.data() + 8, b.callKey.data() + 8, kCallKeyLength - 8);
    return c < 0 || (c == 0 && a.timeKey < b.timeKey);
}

// The compiler's 128-bit integer (marked so, as the language has none).
__extension__ typedef unsigned __int128 Wide;

// The time beside the order array: the time key where the key's bytes after the head are
// blank (nearly every call), else a mark that the slot has to be read. No time key reaches it.
constexpr std::uint32_t kLongKey = 0xFFFFFFFFu;
constexpr std::uint64_t kBlankTail = 0x202020;

// A loader batch's buckets: each character by its class, rising with the character, so that
// bucket order is key order. Digits, letters, blank and "/" (nearly every call) each have a
// class of their own; the characters between share one (marked kSharedClass), and after such
// a character the bucket ignores the rest, as two keys in one shared class may still differ
// there in either direction.
constexpr std::size_t kCharClasses = 42;
constexpr std::uint8_t kClassMask = 0x3F, kSharedClass = 0x80;
constexpr std::array<std::uint8_t, 256> kCharClass = [] {
    std::array<std::uint8_t, 256> cls{};
    std::uint8_t next = 0;
    for (int c = 0; c < 256; ++c) {
        const bool own = c == ' ' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        const bool startsRun = own || c == ' ' + 1 || c == '9' + 1 || c == 'Z' + 1;
        if (c > 0 && startsRun) ++next;
        cls[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(next | (own ? 0 : kSharedClass));
    }
    return cls;
}();
static_assert((kCharClass[255] & kClassMask) == kCharClasses - 1);

std::uint32_t TimeTag(const WorkedEntry& e) {
    const bool blankTail = e.callKey[8] == ' ' && e.callKey[9] == ' ' && e.callKey[10] == ' ';
    return blankTail ? e.timeKey : kLongKey;
}

std::size_t KeyLength(const CallKey& key) {
    std::size_t n = kCallKeyLength;
    while (n > 0 && key[n - 1] == ' ') --n;
    return n;
}

// The RstClass bits of the entry's band-and-class byte, by mode byte.
constexpr std::array<std::uint8_t, 256> kClassBits = [] {
    std::array<std::uint8_t, 256> bits{};
    for (int m = 0; m < 256; ++m) bits[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(32 * RstClass(m));
    return bits;
}();

inline std::uint32_t TimeKey(const QsoDate& date, const QsoTime& time);

constexpr std::string_view kPortableSuffixes[] = {"MM", "AM", "LT", "LH", "LS", "QRP", "LGT"};

// A suffix cut by the 11-character key may still be a permitted one.
bool MayBePortableSuffix(std::string_view cut) {
    if (cut.size() <= 1) return true;
    for (std::string_view s : kPortableSuffixes)
        if (s.substr(0, cut.size()) == cut) return true;
    return false;
}

}  // namespace

std::string WorkedEntry::call() const { return std::string(callKey.data(), KeyLength(callKey)); }

bool IsPortableSuffix(std::string_view suffix) {
    if (suffix.size() == 1) return true;
    return std::find(std::begin(kPortableSuffixes), std::end(kPortableSuffixes), suffix) != std::end(kPortableSuffixes);
}

std::string BaseCall(std::string_view call) {
    call = TrimBlanks(call);
    std::size_t slash = call.rfind('/');
    if (slash != std::string_view::npos && slash > 0 && IsPortableSuffix(call.substr(slash + 1)))
        return std::string(call.substr(0, slash));
    return std::string(call);
}

CallKey MakeCallKey(std::string_view call) {
    call = TrimBlanks(call);
    CallKey key;
    key.fill(' ');
    std::copy_n(call.data(), std::min(call.size(), kCallKeyLength), key.data());
    return key;
}

std::uint32_t WorkedTimeKey(const QsoDate& date, const QsoTime& time) { return TimeKey(date, time); }

namespace {

inline std::uint32_t TimeKey(const QsoDate& date, const QsoTime& time) {
    const std::uint64_t year = std::clamp<int>(date.year, 1900, 9000) - 1900;
    const std::uint64_t month = std::clamp<int>(date.month, 1, 12) - 1;
    const std::uint64_t day = std::clamp<int>(date.day, 1, 31) - 1;
    const std::uint64_t hour = std::min<int>(time.hour, 23);
    const std::uint64_t minute = std::min<int>(time.minute, 59);
    return static_cast<std::uint32_t>((((year * 12 + month) * 31 + day) * 24 + hour) * 60 + minute);
}

}  // namespace

WorkedEntry WorkedIndex::MakeEntry(const QsoRecord& rec, int fileIndex, int recordIndex, std::uint16_t country) {
    WorkedEntry e;
    FillEntry(e, rec, fileIndex, recordIndex, country);
    return e;
}

void WorkedIndex::FillEntry(WorkedEntry& e, const QsoRecord& rec, int fileIndex, int recordIndex,
                            std::uint16_t country) {
    // The loader makes one entry per QSO of every log: each byte is written once, straight
    // into its place. A call that starts with a character is copied as it is (blanks behind it
    // are what the padding would add); only a blank-led one needs the trimming.
    const std::size_t callLength = std::min<std::size_t>(rec.callSign.length, decltype(rec.callSign)::kCapacity);
    if (callLength > 0 && rec.callSign.chars[0] != ' ') {
        for (std::size_t i = 0; i < kCallKeyLength; ++i) e.callKey[i] = i < callLength ? rec.callSign.chars[i] : ' ';
    } else {
        e.callKey = MakeCallKey(rec.callSign.view());
    }
    const int band = rec.band < 32 ? rec.band : 17;
    e.bandClass = static_cast<std::uint8_t>(band + kClassBits[rec.mode]);
    e.recordIndex = recordIndex;
    e.fileIndex = static_cast<std::uint16_t>(fileIndex);
    e.country = country;
    const std::size_t locLength = std::min<std::size_t>(rec.locator.length, decltype(rec.locator)::kCapacity);
    for (std::size_t i = 0; i < e.square.size(); ++i) e.square[i] = i < locLength ? rec.locator.chars[i] : ' ';
    e.iotaNumber = rec.iotaNumber;
    e.iotaContinent = rec.iotaContinent;
    e.qtcSerial = static_cast<std::uint8_t>(std::min<int>(rec.qtcSerNr, 255));
    e.timeKey = TimeKey(rec.date, rec.utc1);
}

bool WorkedIndex::AllocWorked(std::size_t capacity, bool withKeys, std::uint64_t& neededKb) {
    neededKb = static_cast<std::uint64_t>(capacity) * (36 + (withKeys ? 8 : 0)) / 1000;
    std::lock_guard lock(mutex_);
    if (capacity > limit_) return false;
    try {
        slots_.reserve(capacity);
        order_.reserve(capacity);
        heads_.reserve(capacity);
        times_.reserve(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    capacity_ = std::max(capacity_, capacity);
    return true;
}

bool WorkedIndex::growTo(std::size_t needed, std::uint64_t& neededKb) {
    std::size_t cap = capacity_;
    while (cap < needed) cap += kWorkedGrowth;
    neededKb = static_cast<std::uint64_t>(cap) * 48 / 1000;
    if (cap == capacity_) return true;
    if (cap > limit_) return false;
    try {
        slots_.reserve(cap);
        order_.reserve(cap);
        heads_.reserve(cap);
        times_.reserve(cap);
    } catch (const std::bad_alloc&) {
        return false;
    }
    capacity_ = cap;
    return true;
}

std::uint32_t WorkedIndex::takeSlot(const WorkedEntry& e) {
    // Slots freed by removals are used again before the slot array grows.
    if (!freeSlots_.empty()) {
        std::uint32_t s = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[s] = e;
        return s;
    }
    slots_.push_back(e);
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

std::size_t WorkedIndex::lowerBound(const CallKey& key) const {
    // By the heads first; only keys that share the first 8 bytes need their slots. The search
    // has no branch to mispredict and asks for both possible next probes early, so the cache
    // misses of a big index overlap instead of coming one after the other.
    const std::uint64_t head = KeyHead(key);
    const std::uint64_t* base = heads_.data();
    std::size_t n = heads_.size();
    if (n == 0) return 0;
    while (n > 1) {
        const std::size_t half = n / 2;
        __builtin_prefetch(base + half / 2);
        __builtin_prefetch(base + half + half / 2);
        base = base[half - 1] < head ? base + half : base;
        n -= half;
    }
    std::size_t pos = static_cast<std::size_t>(base - heads_.data()) + (*base < head ? 1 : 0);
    while (pos < heads_.size() && heads_[pos] == head && CompareKeys(slots_[order_[pos]].callKey, key) < 0) ++pos;
    return pos;
}

std::size_t WorkedIndex::upperBound(const WorkedEntry& e) const {
    // After every entry with the same call key and a time not later: equal QSOs keep the
    // order in which they were added.
    auto it = std::upper_bound(order_.begin(), order_.end(), e, [this](const WorkedEntry& v, std::uint32_t s) {
        return EntryLess(v, slots_[s]);
    });
    return static_cast<std::size_t>(it - order_.begin());
}

bool WorkedIndex::AddWorked(const QsoRecord& rec, int fileIndex, int recordIndex, std::uint16_t country) {
    if (TrimBlanks(rec.callSign.view()).empty()) return false;
    WorkedEntry e = MakeEntry(rec, fileIndex, recordIndex, country);
    std::uint64_t kb = 0;
    {
        std::lock_guard lock(mutex_);
        if (order_.size() < capacity_ || growTo(order_.size() + 1, kb)) {
            std::size_t pos = upperBound(e);
            std::uint32_t slot = takeSlot(e);
            order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(pos), slot);
            heads_.insert(heads_.begin() + static_cast<std::ptrdiff_t>(pos), KeyHead(e.callKey));
            times_.insert(times_.begin() + static_cast<std::ptrdiff_t>(pos), TimeTag(e));
            ++generation_;
            return true;
        }
    }
    // Shown without the lock: the loader may be waiting for it.
    (void)messages_.ask(MessageKind::Error, workedmsg::GrowFailed(kb), Buttons::AbortOnly);
    return false;
}

bool WorkedIndex::AddWorkedBatch(std::vector<WorkedEntry> entries, std::uint64_t& neededKb) {
    std::erase_if(entries, [](const WorkedEntry& e) { return e.isFree(); });
    return AddWorkedEntries(entries, neededKb);
}

bool WorkedIndex::AddWorkedEntries(std::span<const WorkedEntry> entries, std::uint64_t& neededKb) {
    assert(std::none_of(entries.begin(), entries.end(), [](const WorkedEntry& e) { return e.isFree(); }));
    neededKb = 0;
    if (entries.empty()) return true;
    // Sorted outside the lock, on two integers per entry (the key's bytes in order, then the
    // rest of the key and the time) with the read position last, so equal QSOs stay in the
    // order they were read.
    struct SortKey {
        std::uint64_t hi, lo;
        std::uint32_t at;
    };
    // First spread by the key's first three characters (a counting pass, then each key made
    // straight into its bucket in read order), then sort each bucket: the buckets are small,
    // so the sort's levels are few. A character counts by its class (see kCharClass), which
    // keeps key order between buckets; the full key decides within one. The read position
    // makes the order total, so the result is that of one sort over the whole batch.
    constexpr std::size_t kBuckets = kCharClasses * kCharClasses * kCharClasses;
    auto bucketOf = [](const WorkedEntry& e) {
        const auto* k = reinterpret_cast<const unsigned char*>(e.callKey.data());
        std::size_t b = 0;
        bool exact = true;
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t c = kCharClass[k[i]];
            b = b * kCharClasses + (exact ? c & kClassMask : 0);
            exact = exact && (c & kSharedClass) == 0;
        }
        return b;
    };
    std::vector<std::uint32_t> start(kBuckets + 1, 0);
    for (const WorkedEntry& e : entries) ++start[bucketOf(e) + 1];
    for (std::size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    // Every key is written below before it is read: no zero fill of a buffer this big.
    auto keys = std::make_unique_for_overwrite<SortKey[]>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto* k = reinterpret_cast<const unsigned char*>(entries[i].callKey.data());
        std::uint64_t hi = 0;
        for (int b = 0; b < 8; ++b) hi = hi << 8 | k[b];
        std::uint64_t lo = (std::uint64_t{k[8]} << 48) | (std::uint64_t{k[9]} << 40) | (std::uint64_t{k[10]} << 32) |
                           entries[i].timeKey;
        keys[fill[bucketOf(entries[i])]++] = {hi, lo, static_cast<std::uint32_t>(i)};
    }
    for (std::size_t b = 0; b < kBuckets; ++b) {
        if (start[b + 1] - start[b] < 2) continue;
        // Key and time as one 128-bit number: one comparison without a branch to mispredict
        // where a popular call fills the bucket with equal heads.
        std::sort(keys.get() + start[b], keys.get() + start[b + 1], [](const SortKey& x, const SortKey& y) {
            const Wide a = static_cast<Wide>(x.hi) << 64 | x.lo;
            const Wide c = static_cast<Wide>(y.hi) << 64 | y.lo;
            return a < c || (a == c && x.at < y.at);
        });
    }
    std::lock_guard lock(mutex_);
    const std::size_t n = order_.size();
    const std::size_t k = entries.size();
    if (!growTo(n + k, neededKb)) return false;
    // From here on each sort key's read position plus slotBase is the slot its entry goes to.
    std::uint32_t slotBase = 0;
    if (freeSlots_.empty()) {
        // The usual load: the batch goes to the end of the slot array in one copy, in the
        // order it was read, and only the slot numbers take the sorted order.
        slotBase = static_cast<std::uint32_t>(slots_.size());
        slots_.insert(slots_.end(), entries.begin(), entries.end());
    } else {
        for (std::size_t i = 0; i < k; ++i) keys[i].at = takeSlot(entries[keys[i].at]);
    }
    order_.resize(n + k);
    heads_.resize(n + k);
    times_.resize(n + k);
    // Merge from the back; on equal keys and times the entry already indexed stays first.
    // The heads decide almost every step, the times beside them nearly all ties (QSOs of one
    // call), without reading a slot of the index.
    auto addedFirst = [&](std::size_t a, std::size_t b) {
        if (keys[a].hi != heads_[b]) return keys[a].hi < heads_[b];
        if (times_[b] != kLongKey) return keys[a].lo < (kBlankTail << 32 | times_[b]);
        return EntryLess(slots_[keys[a].at + slotBase], slots_[order_[b]]);
    };
    std::size_t i = n, j = k, w = n + k;
    while (j > 0) {
        --w;
        if (i > 0 && addedFirst(j - 1, i - 1)) {
            --i;
            order_[w] = order_[i];
            heads_[w] = heads_[i];
            times_[w] = times_[i];
        } else {
            --j;
            order_[w] = keys[j].at + slotBase;
            heads_[w] = keys[j].hi;
            times_[w] = keys[j].lo >> 32 == kBlankTail ? static_cast<std::uint32_t>(keys[j].lo) : kLongKey;
        }
    }
    ++generation_;
    return true;
}

bool WorkedIndex::matchAt(std::size_t pos, WorkedCursor& c) const {
    const WorkedEntry& e = slots_[order_[pos]];
    c.keyCut = false;
    if (CompareKeys(e.callKey, c.key) == 0) {
        c.keyCut = c.withVariants ? c.base.size() >= kCallKeyLength : KeyLength(c.key) == kCallKeyLength;
        return true;
    }
    if (!c.withVariants) return false;
    const std::size_t b = c.base.size();
    if (b + 1 >= kCallKeyLength || std::memcmp(e.callKey.data(), c.base.data(), b) != 0 || e.callKey[b] != '/')
        return false;
    const std::size_t len = KeyLength(e.callKey);
    std::string_view suffix(e.callKey.data() + b + 1, len - b - 1);
    if (len < kCallKeyLength) return IsPortableSuffix(suffix);
    c.keyCut = true;
    return MayBePortableSuffix(suffix);
}

bool WorkedIndex::walk(WorkedCursor& c, std::size_t from) const {
    const std::size_t b = c.base.size();
    for (std::size_t pos = from; pos < order_.size(); ++pos) {
        const WorkedEntry& e = slots_[order_[pos]];
        if (matchAt(pos, c)) {
            c.position = pos;
            c.entry = e;
            c.generation = generation_;
            return true;
        }
        // Variants follow the base call's own entries ("/" sorts after the blank), with
        // entries of other suffixes ("/EA8") between them: skip those, stop after the run.
        const bool inRun = c.withVariants && b + 1 < kCallKeyLength &&
                           std::memcmp(e.callKey.data(), c.base.data(), b) == 0 &&
                           (e.callKey[b] == ' ' || e.callKey[b] == '/');
        if (!inRun) break;
    }
    return false;
}

bool WorkedIndex::FindWorked(std::string_view call, bool withVariants, WorkedCursor& c) const {
    c = WorkedCursor{};
    c.withVariants = withVariants;
    c.base = withVariants ? BaseCall(call) : std::string(TrimBlanks(call));
    c.key = MakeCallKey(c.base);
    std::lock_guard lock(mutex_);
    std::size_t pos = lowerBound(c.key);
    if (walk(c, pos)) return true;
    if (pos < order_.size()) c.nearest = slots_[order_[pos]].call();
    else if (!order_.empty()) c.nearest = slots_[order_.back()].call();
    return false;
}

bool WorkedIndex::FindNextWorked(WorkedCursor& c) const {
    std::lock_guard lock(mutex_);
    std::size_t from = c.position + 1;
    if (c.generation != generation_) {
        // The index changed since the last answer: find that entry again by its key and time.
        auto it = std::lower_bound(order_.begin(), order_.end(), c.entry,
                                   [this](std::uint32_t s, const WorkedEntry& v) { return EntryLess(slots_[s], v); });
        from = static_cast<std::size_t>(it - order_.begin());
        for (std::size_t p = from; p < order_.size(); ++p) {
            const WorkedEntry& e = slots_[order_[p]];
            if (EntryLess(c.entry, e)) break;
            if (e.fileIndex == c.entry.fileIndex && e.recordIndex == c.entry.recordIndex) {
                from = p + 1;
                break;
            }
        }
    }
    return walk(c, from);
}

std::vector<WorkedEntry> WorkedIndex::CollectWorked(std::string_view call, bool withVariants) const {
    // FindWorked and FindNextWorked under one lock: the index cannot change between the steps.
    std::vector<WorkedEntry> out;
    WorkedCursor c;
    c.withVariants = withVariants;
    c.base = withVariants ? BaseCall(call) : std::string(TrimBlanks(call));
    c.key = MakeCallKey(c.base);
    // Every entry of the walk's run starts with the base call (its first 8 bytes are in the
    // head) followed by a blank or "/".
    const std::size_t b = c.base.size();
    const std::uint64_t keyHead = KeyHead(c.key);
    const std::uint64_t mask = b == 0 ? 0 : b >= 8 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> (8 * b));
    auto inRun = [&](std::uint64_t h) {
        if (b == 0 || ((h ^ keyHead) & mask) != 0) return false;
        if (b >= 8) return true;
        const auto next = static_cast<char>(h >> (56 - 8 * b));
        return next == ' ' || next == '/';
    };
    std::lock_guard lock(mutex_);
    std::size_t from = lowerBound(c.key);
    // The run's slots lie anywhere in the slot array: ask for them a stretch ahead of the walk,
    // so that their cache misses overlap.
    constexpr std::size_t kAhead = 16;
    std::size_t asked = from;
    auto askUpTo = [&](std::size_t to) {
        for (; asked < std::min(to, order_.size()) && inRun(heads_[asked]); ++asked)
            __builtin_prefetch(&slots_[order_[asked]]);
        if (asked < to && asked < order_.size()) asked = order_.size();  // the run ended
    };
    askUpTo(from + kAhead);
    while (walk(c, from)) {
        out.push_back(c.entry);
        from = c.position + 1;
        askUpTo(from + kAhead);
    }
    return out;
}

std::size_t WorkedIndex::findExact(const CallKey& key, int fileIndex, int recordIndex) const {
    for (std::size_t pos = lowerBound(key); pos < order_.size(); ++pos) {
        const WorkedEntry& e = slots_[order_[pos]];
        if (CompareKeys(e.callKey, key) != 0) break;
        if (e.fileIndex == fileIndex && e.recordIndex == recordIndex) return pos;
    }
    return order_.size();
}

bool WorkedIndex::RemoveWorked(std::string_view call, int fileIndex, int recordIndex) {
    std::lock_guard lock(mutex_);
    std::size_t pos = findExact(MakeCallKey(call), fileIndex, recordIndex);
    if (pos == order_.size()) return false;
    std::uint32_t slot = order_[pos];
    slots_[slot].callKey.fill(' ');
    freeSlots_.push_back(slot);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(pos));
    heads_.erase(heads_.begin() + static_cast<std::ptrdiff_t>(pos));
    times_.erase(times_.begin() + static_cast<std::ptrdiff_t>(pos));
    ++generation_;
    return true;
}

bool WorkedIndex::RepointWorked(std::string_view call, int fileIndex, int oldIndex, int newIndex) {
    std::lock_guard lock(mutex_);
    std::size_t pos = findExact(MakeCallKey(call), fileIndex, oldIndex);
    if (pos == order_.size()) return false;
    slots_[order_[pos]].recordIndex = newIndex;
    return true;
}

void WorkedIndex::RepointFile(int fileIndex, const std::vector<std::pair<int, int>>& oldToNew,
                              const std::vector<int>& droppedOldIndexes) {
    std::unordered_map<int, int> moves(oldToNew.begin(), oldToNew.end());
    std::unordered_set<int> dropped(droppedOldIndexes.begin(), droppedOldIndexes.end());
    std::lock_guard lock(mutex_);
    bool removed = false;
    // One pass over the old indexes: a QSO's new index may be another's old one.
    for (std::size_t pos = 0; pos < order_.size(); ++pos) {
        WorkedEntry& e = slots_[order_[pos]];
        if (e.fileIndex != fileIndex) continue;
        if (dropped.contains(e.recordIndex)) {
            e.callKey.fill(' ');
            freeSlots_.push_back(order_[pos]);
            removed = true;
        } else if (auto it = moves.find(e.recordIndex); it != moves.end()) {
            e.recordIndex = it->second;
        }
    }
    if (removed) {
        std::size_t w = 0;
        for (std::size_t pos = 0; pos < order_.size(); ++pos) {
            if (slots_[order_[pos]].isFree()) continue;
            order_[w] = order_[pos];
            heads_[w] = heads_[pos];
            times_[w] = times_[pos];
            ++w;
        }
        order_.resize(w);
        heads_.resize(w);
        times_.resize(w);
        ++generation_;
    }
}

void WorkedIndex::ForEachWorked(const std::function<bool(const WorkedEntry&)>& callback) const {
    std::lock_guard lock(mutex_);
    for (std::uint32_t s : order_)
        if (!callback(slots_[s])) break;
}

void WorkedIndex::ForEachWorkedFrom(std::string_view start,
                                    const std::function<bool(const WorkedEntry&)>& callback) const {
    std::lock_guard lock(mutex_);
    for (std::size_t pos = lowerBound(MakeCallKey(start)); pos < order_.size(); ++pos)
        if (!callback(slots_[order_[pos]])) break;
}

void WorkedIndex::FreeWorked() {
    std::lock_guard lock(mutex_);
    std::vector<WorkedEntry>().swap(slots_);
    std::vector<std::uint32_t>().swap(order_);
    std::vector<std::uint64_t>().swap(heads_);
    std::vector<std::uint32_t>().swap(times_);
    std::vector<std::uint32_t>().swap(freeSlots_);
    capacity_ = 0;
    ++generation_;
}

std::size_t WorkedIndex::count() const {
    std::lock_guard lock(mutex_);
    return order_.size();
}

std::size_t WorkedIndex::capacity() const {
    std::lock_guard lock(mutex_);
    return capacity_;
}

std::size_t WorkedIndex::slotsUsed() const {
    std::lock_guard lock(mutex_);
    return slots_.size();
}

std::size_t WorkedIndex::memoryBytes() const {
    std::lock_guard lock(mutex_);
    return slots_.capacity() * sizeof(WorkedEntry) + order_.capacity() * sizeof(std::uint32_t) +
           heads_.capacity() * sizeof(std::uint64_t) + times_.capacity() * sizeof(std::uint32_t) +
           freeSlots_.capacity() * sizeof(std::uint32_t);
}

void WorkedIndex::setCapacityLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    limit_ = limit;
}

std::vector<ContainingCall> WorkedIndex::CallsContaining(std::string_view pattern, std::string_view squarePart, int band,
                                                       int rstClass, std::size_t limit,
                                                       const std::function<bool()>& stop) const {
    std::vector<ContainingCall> out;
    if (pattern.size() > kCallKeyLength || squarePart.size() > 4 || limit == 0) return out;
    std::lock_guard lock(mutex_);
    // The key of a position, from the head array alone where the key has nothing after it: the
    // slots are read only for the QSOs of matching calls.
    CallKey key{}, previous{};
    bool matched = false, reported = false, havePrevious = false;
    std::uint64_t previousHead = 0;
    bool previousShort = false;
    // Whether the call (up to its first blank) holds the pattern after its first character
    // without beginning with it: calls that begin with it are the worked list's own.
    const std::size_t m = pattern.size();
    auto holds = [&]() {
        if (m == 0) return true;
        std::size_t len = 0;
        while (len < kCallKeyLength && key[len] != ' ') ++len;
        if (len < m || std::memcmp(key.data(), pattern.data(), m) == 0) return false;
        for (std::size_t i = 1; i + m <= len; ++i)
            if (key[i] == pattern[0] && std::memcmp(key.data() + i, pattern.data(), m) == 0) return true;
        return false;
    };
    // A new call at a position: its key, whether it holds the pattern.
    auto newCall = [&](std::size_t pos, bool isShort, bool afterShort) {
        if (isShort) {
            std::uint64_t head = heads_[pos];
            if constexpr (std::endian::native == std::endian::little) head = __builtin_bswap64(head);
            std::memcpy(key.data(), &head, 8);
            key[8] = key[9] = key[10] = ' ';
            // Two short keys with different heads are different calls.
            if (!(afterShort && havePrevious) && havePrevious && key == previous) return;
        } else {
            key = slots_[order_[pos]].callKey;
            if (havePrevious && key == previous) return;
        }
        matched = holds();
        previous = key;
        havePrevious = true;
        reported = false;
    };
    for (std::size_t pos = 0; pos < order_.size(); ++pos) {
        if ((pos & 0x3FFF) == 0 && stop && stop()) break;
        // Most positions hold another QSO of the call before them: one comparison of heads.
        const bool isShort = times_[pos] != kLongKey;
        if (!(isShort && previousShort && heads_[pos] == previousHead)) {
            const bool afterShort = previousShort;
            previousHead = heads_[pos];
            previousShort = isShort;
            newCall(pos, isShort, afterShort);
            if (matched && !reported && out.size() >= limit && squarePart.empty()) break;
        }
        if (!matched) continue;
        const WorkedEntry& e = slots_[order_[pos]];
        if (!squarePart.empty() && std::string_view(e.square.data(), squarePart.size()) != squarePart) continue;
        const bool mark = e.band() == band && e.rstClass() == rstClass;
        if (reported) {
            out.back().sameBandClass = out.back().sameBandClass || mark;
            continue;
        }
        if (out.size() >= limit) break;
        const std::string_view call(key.data(), KeyLength(key));
        out.push_back({std::string(call.substr(0, std::min(call.find(' '), call.size()))), mark});
        reported = true;
    }
    return out;
}

}  // namespace orvane
