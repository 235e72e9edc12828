// What the log store tells its observers: each QSO written whole once, with its place; a
// deleted one nothing (its leaving is announced when it is taken out); a batch in one call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogFiles.h"
#include "log/QsoObserver.h"

namespace orvane {
namespace {

class Recorder final : public QsoObserver {
public:
    bool qsosStored(std::span<const QsoRecord> records, int fileIndex, int first) override {
        std::string line = "stored " + std::to_string(fileIndex) + ":" + std::to_string(first);
        for (const QsoRecord& r : records) line += " " + r.callSign.str();
        events.push_back(line);
        return accept;
    }
    void qsoRemoved(const QsoRecord& r, int fileIndex, int index) override {
        events.push_back("removed " + std::to_string(fileIndex) + ":" + std::to_string(index) + " " +
                         r.callSign.str());
    }
    std::vector<std::string> events;
    bool accept = true;
};

TEST(QsoObserver, EachChangeOfTheLogIsAnnouncedOnce) {
    TestLog t;
    Recorder seen;
    t.logs().addObserver(seen);
    auto write = [&](QsoRecord rec, int index, bool append) {
        int table = t.logs().FindLogFile("LOG_2026.ORV");
        const WriteOptions options{.create = true, .announce = true, .append = append};
        return t.logs().WriteQso(rec, "LOG_2026.ORV", options, index, table);
    };
    ASSERT_TRUE(write(QsoRecordBuilder().call("DL1ABC"), -1, true));
    ASSERT_TRUE(write(QsoRecordBuilder().call("F5XYZ"), -1, true));
    ASSERT_TRUE(write(QsoRecordBuilder().call("DL1ABD"), 0, false));  // changed in place
    QsoRecord gone = QsoRecordBuilder().call("");
    ASSERT_TRUE(write(gone, 0, false));  // deleted: not a stored QSO
    std::vector<QsoRecord> batch{QsoRecordBuilder().call("K1AB"), QsoRecordBuilder().call("K1AC")};
    int table = 0;  // not looked up by the caller: the store finds the file itself
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", batch, table));
    t.logs().AnnounceRemoved(batch[0], t.logs().FindLogFile("LOG_2026.ORV"), 2);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"stored 1:0 DL1ABC", "stored 1:1 F5XYZ", "stored 1:0 DL1ABD",
                                                     "stored 1:2 K1AB K1AC", "removed 1:2 K1AB"}));

    // An observer that cannot take a batch makes the append report it; the QSOs stay logged.
    seen.accept = false;
    std::vector<QsoRecord> more{QsoRecordBuilder().call("W1AW")};
    std::size_t appended = 0;
    EXPECT_FALSE(t.logs().AppendBatch("LOG_2026.ORV", more, table, appended));
    EXPECT_EQ(appended, 1u);
    EXPECT_EQ(t.logs().LastQsoIndexQuiet("LOG_2026.ORV"), 4);

    // A failed write announces nothing.
    t.logs().removeObserver(seen);
    Recorder later;
    t.logs().addObserver(later);
    t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    EXPECT_FALSE(write(QsoRecordBuilder().call("G4ABC"), -1, true));
    EXPECT_TRUE(later.events.empty());
}

}  // namespace
}  // namespace orvane
