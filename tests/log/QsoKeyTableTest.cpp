// The key table shared by the writer and the network receiver.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "QsoRecordBuilder.h"
#include "log/QsoKeyTable.h"

namespace orvane {
namespace {

// The writer and the network receiver store QSOs of the same key at the same time. Each thread
// frees its own entry and stores the same QSO again, over and over; after every store, both
// entries must differ. If the check for a free key and the store were two steps, both threads
// would often find the key free between the other's check and store, and store it twice.
TEST(QsoKeyTable, TwoThreadsStoringTheSameKeyNeverBothGetIt) {
    constexpr int kRounds = 200000;
    std::recursive_mutex criticalSection;
    QsoKeyTable keys(criticalSection);
    keys.reserve(2);
    const QsoRecord qso = QsoRecordBuilder();
    std::atomic<int> clashes{0};
    auto writer = [&](int own) {
        for (int i = 0; i < kRounds; ++i) {
            keys.store(own, 0, 0);
            QsoRecord rec = qso;
            (void)keys.storeUnique(own, own, rec);
            std::lock_guard lock(criticalSection);
            if (keys.at(0).key != 0 && keys.at(0).key == keys.at(1).key) ++clashes;
        }
    };
    std::thread a(writer, 0), b(writer, 1);
    a.join();
    b.join();
    EXPECT_EQ(clashes.load(), 0);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// A QSO received for an index beyond what was reserved keeps its key: without it every
// synchronisation would ask for the QSO again and append it once more.
TEST(QsoKeyTable, GrowsForAnyIndexAndFindsEveryKey) {
    std::recursive_mutex criticalSection;
    QsoKeyTable keys(criticalSection);
    keys.store(25000, 4711, 9);
    keys.store(3, 815, 7);
    keys.store(-1, 999, 1);  // ignored
    EXPECT_EQ(keys.highestIndex(), 25000);
    EXPECT_GE(keys.capacity(), 25001);
    EXPECT_EQ(keys.indexOf(4711), 25000);
    EXPECT_EQ(keys.indexOf(815), 3);
    EXPECT_EQ(keys.indexOf(999), -1);
    EXPECT_EQ(keys.stampSum(), 16u);
}

// Two QSOs stamped in the same second leave the stamp sum alike; the fingerprint tells them
// apart, and does not depend on where a pair is stored.
TEST(QsoKeyTable, FingerprintTellsPairsApartWhateverTheirOrder) {
    std::recursive_mutex m1, m2, m3;
    QsoKeyTable a(m1), b(m2), c(m3);
    a.store(0, 100, 50);
    a.store(1, 200, 50);
    b.store(0, 200, 50);
    b.store(1, 100, 50);
    c.store(0, 100, 50);
    c.store(1, 300, 50);
    EXPECT_EQ(a.fingerprint(), b.fingerprint());
    EXPECT_EQ(a.stampSum(), c.stampSum());
    EXPECT_NE(a.fingerprint(), c.fingerprint());
    c.store(1, 200, 50);  // replaced: the same pairs as a
    EXPECT_EQ(c.fingerprint(), a.fingerprint());
    c.clear();
    EXPECT_EQ(c.fingerprint(), 0u);
}

}  // namespace
}  // namespace orvane
