// Worked status, data of earlier QSOs and the duplicate test over real log files in a
// temporary folder: the answers depend on the records read back, not only on the index.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "qso/WorkedStatus.h"

namespace orvane {
namespace {

class Status : public ::testing::Test {
protected:
    // Writes the files, scans them and indexes every record as the loader does.
    void Load(const std::vector<std::pair<std::string, std::vector<QsoRecord>>>& files) {
        for (auto& [name, recs] : files) WriteAll(t.dir / name, LogFileImage(recs));
        t.logs().ScanLogFiles();
        for (int f = 1; f <= t.logs().table().count(); ++f) {
            std::string err;
            t.logs().ForEachQso(f, t.dir / t.logs().table().at(f).name, err,
                                [&](const QsoRecord& r, int file, int rec) { index.AddWorked(r, file, rec); }, false);
        }
    }
    int FileIndex(const std::string& name) { return t.logs().FindLogFile(name); }
    WorkedStatusResult Query(const QsoRecord& rec, const WorkedStatusQuery& q = {}) {
        LogFilesWorkedReader reader(t.files, t.logs());
        return WorkedStatus(index, reader, rec, q);
    }

    TestQso t;
    WorkedIndex index{t.messages};
};

QsoRecord Q(const std::string& call, int band, int mode, std::uint8_t qsl = 0, int day = 1) {
    QsoRecord r = QsoRecordBuilder().call(call).band(band).mode(mode).date(2026, 3, day);
    r.qslFlags = qsl;
    return r;
}

TEST_F(Status, LevelsFromBandModeAndConfirmations) {
    Load({{"LOG_2026.ORV",
           {Q("DL1ABC", 4, 0), Q("K1AA", 4, 0, qsl::kLotw), Q("K1AA", 4, 0), Q("G4X", 4, 0, qsl::kLotw | qsl::kReceived),
            Q("VK2ABCDEFGHZZ", 4, 0, qsl::kReceived), Q("OH2AA/P", 4, 0), Q("SM5X", 5, 0)}}});
    struct Case {
        const char* call;
        int band, mode, status;
    } cases[] = {
        {"DL1ABC", 4, 2, 1},        // CW before, now RTTY: worked, not same mode
        {"DL1ABC", 4, 0, 2},
        {"DL1ABC", 5, 0, 1},        // other band
        {"DL1ABC/P", 4, 0, 1},      // a variant is worked, but not the same call
        {"K1AA", 4, 0, 3},          // LOTW on one of two
        {"G4X", 4, 0, 4},           // card wins over LOTW
        {"VK2ABCDEFGHXY", 4, 0, 0}, // shares the key with another call only
        {"OH2AA", 4, 0, 1},
        {"F/OH2AA", 4, 0, 0},
        {"SM5X", 4, 0, 1},
        {"W1NEW", 4, 0, 0},
    };
    for (const Case& c : cases) {
        auto r = Query(Q(c.call, c.band, c.mode));
        EXPECT_EQ(r.status, c.status) << c.call << " " << c.band << " " << c.mode;
    }
    EXPECT_EQ(kWorkedLabels[3], " Wkd same band/mode, LOTW");
}

TEST_F(Status, ExcludedFileAndTheNewestHundred) {
    std::vector<QsoRecord> old, recent;
    for (int i = 0; i < 101; ++i) {
        QsoRecord r = Q("DL1ABC", 4, 2, 0, 1 + i % 28);
        r.date.year = 2025;
        r.name = "OLD";
        old.push_back(r);
    }
    QsoRecord last = Q("DL1ABC", 4, 0, qsl::kReceived, 5);
    last.name = "NEW";
    recent.push_back(last);
    Load({{"LOG_2025.ORV", old}, {"LOG_2026.ORV", recent}});
    auto all = Query(Q("DL1ABC", 4, 0));
    EXPECT_EQ(all.status, 4);
    EXPECT_EQ(all.hits.size(), 100u);
    EXPECT_EQ(all.earlier.name, "NEW");  // the newest QSO is among the hundred read
    EXPECT_EQ(all.hits.front().record.date.year, 2026);

    WorkedStatusQuery q;
    q.excludeFile = FileIndex("LOG_2026.ORV");
    auto without = Query(Q("DL1ABC", 4, 0), q);
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(without.earlier.name, "OLD");
}

TEST_F(Status, EarlierDataTakenOnlyWhereAllEarlierQsosAgree) {
    auto qso = [](const char* call, int day, const char* name, const char* loc, const char* mgr, int cq) {
        QsoRecord r = Q(call, 4, 0, 0, day);
        r.name = name;
        r.locator = loc;
        r.manager = mgr;
        r.cq = static_cast<std::uint8_t>(cq);
        r.district = "B01";
        return r;
    };
    QsoRecord a = qso("DL1ABC", 1, "HANS", "JO62QM", "", 14);
    QsoRecord b = qso("DL1ABC", 2, "", "JO62QN", "DL9ZZ", 14);
    QsoRecord c = qso("DL1ABC/P", 9, "HANSI", "JN58AA", "W2XX", 15);  // newest: name only
    c.qslFlags = 3;  // never print, but of a variant
    QsoRecord d = qso("DL1ABC", 3, "", "", "", 0);
    d.qslFlags = 3;
    Load({{"LOG_2026.ORV", {a, b, c, d}}});

    QsoRecord now = Q("DL1ABC", 4, 0, 0, 20);
    auto r = Query(now);
    const EarlierQsoData& e = r.earlier;
    EXPECT_EQ(e.name, "HANSI");
    EXPECT_EQ(e.locator.state, 2);  // two different locators: none taken
    EXPECT_TRUE(e.cq.agreed());     // the variant's zone does not count
    EXPECT_EQ(e.manager, "DL9ZZ");
    EXPECT_EQ(e.managerDate.day, 2);
    EXPECT_TRUE(e.neverPrint);

    now.district = "X99";  // typed: kept
    e.takeOver(now);
    EXPECT_EQ(now.name.str(), "HANSI");
    EXPECT_EQ(now.locator.str(), "");
    EXPECT_EQ(now.cq, 14);
    EXPECT_EQ(now.district.str(), "X99");
    EXPECT_EQ(now.manager.str(), "DL9ZZ");
    EXPECT_EQ(now.printMark(), 2);  // "No": the earlier "never print" is a hint, not a copy
}

TEST_F(Status, DuplicateWindow) {
    QsoRecord logged = Q("DL1ABC", 4, 0, 0, 11);
    logged.utc1 = {30, 10};
    Load({{"LOG_2026.ORV", {logged}}});
    LogFilesWorkedReader reader(t.files, t.logs());
    struct Case {
        const char* name;
        int band, mode, day, hour, minute;
        bool dup;
    } cases[] = {
        {"same minute", 4, 0, 11, 10, 30, true},     {"ten minutes later", 4, 0, 11, 10, 40, true},
        {"eleven later", 4, 0, 11, 10, 41, false},   {"ten earlier", 4, 0, 11, 10, 20, true},
        {"other band", 5, 0, 11, 10, 30, false},     {"other class", 4, 1, 11, 10, 30, false},
        {"CCW is no CW class", 4, 16, 11, 10, 30, false},
        {"next day", 4, 0, 12, 10, 30, false},
    };
    for (const Case& c : cases) {
        QsoRecord q = Q("DL1ABC", c.band, c.mode, 0, c.day);
        q.utc1 = {static_cast<std::uint8_t>(c.minute), static_cast<std::uint8_t>(c.hour)};
        EXPECT_EQ(IsDuplicate(index, reader, q, 10), c.dup) << c.name;
    }
    EXPECT_FALSE(IsDuplicate(index, reader, Q("DL1ABC/P", 4, 0, 0, 11), 1440));  // exact call only
}

TEST_F(Status, AKeptReaderFollowsAppendsAndAShortenedFile) {
    Load({{"LOG_2026.ORV", {Q("DL1ABC", 4, 0, 0, 1)}}});
    LogFilesWorkedReader reader(t.files, t.logs());
    QsoRecord rec;
    ASSERT_TRUE(reader.readWorked(1, 0, rec));
    EXPECT_FALSE(reader.readWorked(1, 1, rec));  // not logged yet
    QsoRecord added = Q("K1AA", 4, 0, 0, 2);
    int index = -1, table = 0;
    ASSERT_TRUE(t.logs().WriteQso(added, "LOG_2026.ORV", {.append = true}, index, table));
    ASSERT_TRUE(reader.readWorked(1, 1, rec));  // logged after the reader took the file
    EXPECT_EQ(rec.callSign.str(), "K1AA");
    const std::uint64_t generation = t.logs().fileGeneration();
    QsoRecord gone = added;
    gone.callSign.length = 0;
    ASSERT_TRUE(t.logs().WriteQso(gone, "LOG_2026.ORV", {}, index, table));
    EXPECT_NE(t.logs().fileGeneration(), generation);  // deleting the last QSO shortens the file
    EXPECT_FALSE(reader.readWorked(1, 1, rec));
    ASSERT_TRUE(reader.readWorked(1, 0, rec));
    EXPECT_EQ(rec.callSign.str(), "DL1ABC");
}

}  // namespace
}  // namespace orvane
