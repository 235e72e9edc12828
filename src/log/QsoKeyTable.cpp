/*
 * Keeps one {key, stamp} entry per record index, a count of how often each key is stored, the
 * highest used index, the stamp sum and an order-free fingerprint. store updates all of them
 * together. Each method locks the shared recursive mutex, so store may call reserve, and
 * storeUnique may call contains and store, while already holding it. Key 0 marks an unused entry
 * and is never counted in keyCount_ or the fingerprint.
 */
#include "log/QsoKeyTable.h"

#include "log/QsoRecordOps.h"

namespace orvane {

void QsoKeyTable::reserve(int n) {
    std::lock_guard lock(mutex_);
    if (n <= static_cast<int>(entries_.size())) return;
    // Rounds up to whole steps, e.g. n = 20001 gives 2 steps and 40000 entries.
    int steps = (n + kQsoKeyTableStep - 1) / kQsoKeyTableStep;
    entries_.resize(static_cast<std::size_t>(steps) * kQsoKeyTableStep);
}

int QsoKeyTable::capacity() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

int QsoKeyTable::highestIndex() const {
    std::lock_guard lock(mutex_);
    return highest_;
}

std::uint64_t QsoKeyTable::stampSum() const {
    std::lock_guard lock(mutex_);
    return sum_;
}

bool QsoKeyTable::contains(std::int32_t key, int ignoreIndex) const {
    std::lock_guard lock(mutex_);
    auto it = keyCount_.find(key);
    int n = it == keyCount_.end() ? 0 : it->second;
    // The entry at ignoreIndex takes one off the count only when it really holds this key.
    if (ignoreIndex >= 0 && ignoreIndex < static_cast<int>(entries_.size()) &&
        entries_[static_cast<std::size_t>(ignoreIndex)].key == key && key != 0)
        --n;
    return n > 0;
}

namespace {
// The pair's share of the fingerprint: the stamp above, the key below, mixed so that sums of
// different pairs rarely meet.
std::uint64_t PairPrint(const QsoKeyEntry& e) {
    // Unused entries add nothing, so emptying a slot takes out exactly what storing it put in.
    if (e.key == 0) return 0;
    std::uint64_t v = (std::uint64_t{e.stamp} << 32) | static_cast<std::uint32_t>(e.key);
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return v;
}
}  // namespace

void QsoKeyTable::store(int index, std::int32_t key, std::uint32_t stamp) {
    std::lock_guard lock(mutex_);
    if (index < 0) return;
    if (index >= static_cast<int>(entries_.size())) reserve(index + 1);
    QsoKeyEntry& e = entries_[static_cast<std::size_t>(index)];
    // The old entry's share of count, sum and fingerprint is removed before the new one is added,
    // so overwriting an index keeps all three consistent. Unsigned wrap-around makes each
    // subtraction cancel its earlier addition.
    if (e.key != 0 && --keyCount_[e.key] == 0) keyCount_.erase(e.key);
    sum_ -= e.stamp;
    fingerprint_ -= PairPrint(e);
    e = {key, stamp};
    if (key != 0) ++keyCount_[key];
    sum_ += stamp;
    fingerprint_ += PairPrint(e);
    if (index > highest_) highest_ = index;
}

std::int32_t QsoKeyTable::storeUnique(int index, int ignoreIndex, QsoRecord& rec) {
    std::lock_guard lock(mutex_);
    std::int32_t key = QsoKey(rec);
    while (contains(key, ignoreIndex)) {
        // The second climbs towards 255. A second already at 255 restarts at 1, and reaching 255
        // ends the search even if that key is still taken.
        if (rec.stampSecond == 255) rec.stampSecond = 0;
        ++rec.stampSecond;
        key = QsoKey(rec);
        if (rec.stampSecond == 255) break;
    }
    store(index, key, rec.stamp);
    return key;
}

int QsoKeyTable::indexOf(std::int32_t key) const {
    std::lock_guard lock(mutex_);
    if (key == 0 || !keyCount_.contains(key)) return -1;
    // Scanning down from highest_ returns the highest index when a key is stored twice; the
    // keyCount_ check spares the scan for keys not stored.
    for (int i = highest_; i >= 0; --i)
        if (entries_[static_cast<std::size_t>(i)].key == key) return i;
    return -1;
}

std::uint64_t QsoKeyTable::fingerprint() const {
    std::lock_guard lock(mutex_);
    return fingerprint_;
}

QsoKeyEntry QsoKeyTable::at(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<std::size_t>(index)];
}

void QsoKeyTable::clear() {
    std::lock_guard lock(mutex_);
    // Capacity is kept; only the entries and the totals are reset.
    entries_.assign(entries_.size(), {});
    keyCount_.clear();
    highest_ = -1;
    sum_ = 0;
    fingerprint_ = 0;
}

}  // namespace orvane
