// The key of every record of the network's shared log by record index, with the sum of all
// stamps as a fingerprint of the log. Shared with the network receiver: every access takes
// the station's critical section.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

inline constexpr int kQsoKeyTableStep = 20000;

struct QsoKeyEntry {
    std::int32_t key = 0;  // 0: unused (a real key is never 0: the day is at least 1)
    std::uint32_t stamp = 0;
};

class QsoKeyTable {
public:
    explicit QsoKeyTable(std::recursive_mutex& criticalSection) : mutex_(criticalSection) {}

    // Grows the capacity in steps of 20000 entries to hold at least n.
    void reserve(int n);
    int capacity() const;
    int highestIndex() const;  // -1 when empty
    std::uint64_t stampSum() const;
    // Whether key is stored at an index other than ignoreIndex (-1: at any index).
    bool contains(std::int32_t key, int ignoreIndex = -1) const;
    // Stores {key, stamp} at index; the table grows to hold it (a received QSO whose key were
    // dropped would be asked for and appended again at every synchronisation). A negative index
    // is ignored.
    void store(int index, std::int32_t key, std::uint32_t stamp);
    // The index that holds key, -1 when none does.
    int indexOf(std::int32_t key) const;
    // A fingerprint of every {key, stamp} pair: two tables with the same pairs, in any order,
    // have the same one; unlike the stamp sum it tells apart two QSOs stamped in the same second.
    std::uint64_t fingerprint() const;
    // Raises rec's StampSecond until its QsoKey is stored at no index but ignoreIndex (-1:
    // none), then stores {key, Stamp} at index; returns the key. One step under the lock: a
    // receiver storing the same key between the check and the store would give two QSOs one key.
    std::int32_t storeUnique(int index, int ignoreIndex, QsoRecord& rec);
    QsoKeyEntry at(int index) const;
    void clear();

private:
    std::recursive_mutex& mutex_;
    std::vector<QsoKeyEntry> entries_;                 // guarded by mutex_
    std::unordered_map<std::int32_t, int> keyCount_;  // guarded by mutex_; how often each key is stored
    int highest_ = -1;                                 // guarded by mutex_
    std::uint64_t sum_ = 0;                            // guarded by mutex_
    std::uint64_t fingerprint_ = 0;                    // guarded by mutex_
};

}  // namespace orvane
