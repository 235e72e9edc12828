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
