// Sorting a log file: order, stability, doubles, gaps, refusal of damaged files, and a failure
// at any step leaving the log and its backup exactly as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogSort.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"

namespace orvane {
namespace {

using Op = FaultyFiles::Op;

// A QSO in March 2026 on the given day and time. stampSecond defaults to 0.
QsoRecord Qso(const std::string& call, int day, int hour, int minute, std::uint8_t stampSecond = 0) {
    QsoRecord r = QsoRecordBuilder().call(call).date(2026, 3, day).time(hour, minute);
    r.stampSecond = stampSecond;
    return r;
}

// recs is taken by value because padding and the checksum change each record before it is encoded.
std::vector<std::uint8_t> Bytes(std::vector<QsoRecord> recs) {
    std::vector<std::uint8_t> out;
    for (QsoRecord& r : recs) {
        PadQsoRecord(r);
        SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// The loop stops once fewer than kQsoRecordSize bytes remain, so a torn trailing record is left
// out.
std::vector<QsoBytes> Split(const std::vector<std::uint8_t>& bytes) {
    std::vector<QsoBytes> out;
    for (std::size_t off = 0; off + kQsoRecordSize <= bytes.size(); off += kQsoRecordSize) {
        QsoBytes b;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(off), kQsoRecordSize, b.begin());
        out.push_back(b);
    }
    return out;
}

std::string CallOf(const QsoBytes& b) { return DecodeQsoRecord(b).callSign.str(); }

// Keeps the arguments of the last fileSorted call and counts the calls. map holds pairs of old and
// new index, and dropped holds the old indices removed as doubles.
class Observer final : public SortObserver {
public:
    void fileSorted(const std::string& name, const std::vector<std::pair<int, int>>& map,
                    const std::vector<int>& dropped) override {
        this->name = name;
        this->map = map;
        this->dropped = dropped;
        ++calls;
    }
    std::string name;
    std::vector<std::pair<int, int>> map;
    std::vector<int> dropped;
    int calls = 0;
};

class LogSortFixture : public ::testing::Test {
protected:
    // Every test here starts with backup on, so each sort also has a twin to rewrite.
    void SetUp() override { t.enableBackup(); }
    // The same bytes go to the log and the twin. The table is cleared and rescanned so the entry's
    // first and last come from these bytes.
    void files(const std::vector<std::uint8_t>& bytes) {
        WriteAll(t.dir / "LOG_2026.ORV", bytes);
        WriteAll(t.backupDir() + "LOG_2026.ORV", bytes);
        t.logs().table().clear();
        t.logs().ScanLogFiles();
        t.messages.clear();  // the scan's own reports of damaged files
    }
    // By default the sort squeezes gaps, removes doubles and stays quiet. The observer is passed
    // so that map and dropped can be checked.
    SortOutcome sort(SortOptions o = {.squeezeGaps = true, .quiet = true, .removeDoubles = true}) {
        return SortLogFile({t.logs(), t.files, t.messages, t.progress, nullptr, &observer}, "LOG_2026.ORV", o);
    }
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const QsoBytes& b : Split(ReadAll(t.dir / "LOG_2026.ORV"))) out.push_back(CallOf(b));
        return out;
    }
    TestLog t;
    Observer observer;
};

TEST_F(LogSortFixture, OrdersByTimeKeepsEqualTimesAndSqueezesDeleted) {
    QsoRecord gone = Qso("GONE", 1, 0, 0);
    gone.callSign.length = 0;
    auto before = Bytes({Qso("C", 3, 10, 0), gone, Qso("A", 1, 10, 0), Qso("B1", 2, 10, 0), Qso("B2", 2, 10, 0)});
    files(before);
    // quiet is not set here, so the success message is shown.
    EXPECT_EQ(sort({.squeezeGaps = true, .removeDoubles = true}), SortOutcome::Sorted);
    // B1 and B2 share a time and keep their given order. The deleted record is squeezed out.
    EXPECT_EQ(calls(), (std::vector<std::string>{"A", "B1", "B2", "C"}));
    // Every record is byte-identical to its original: stamps, version and checksum kept.
    auto old = Split(before);
    auto now = Split(ReadAll(t.dir / "LOG_2026.ORV"));
    EXPECT_EQ(now[0], old[2]);
    EXPECT_EQ(now[1], old[3]);
    EXPECT_EQ(now[2], old[4]);
    EXPECT_EQ(now[3], old[0]);
    EXPECT_EQ(ReadAll(t.backupDir() + "LOG_2026.ORV"), ReadAll(t.dir / "LOG_2026.ORV"));
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.OR~"), before);  // the file as it was before sorting
    // Old index 2 (A) moves to 0, and so on. The deleted record 1 appears in neither map nor
    // dropped.
    EXPECT_EQ(observer.map, (std::vector<std::pair<int, int>>{{2, 0}, {3, 1}, {4, 2}, {0, 3}}));
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"QSO file LOG_2026.ORV sorted successfully."});
    EXPECT_EQ(t.progress.shown, (std::vector<std::string>{"Reading log file LOG_2026.ORV | Please wait ...",
                                                          "Checking for double entries. | Please wait ...",
                                                          "Rewriting log file LOG_2026.ORV | Please wait ..."}));
    EXPECT_FALSE(t.progress.visible);
    const LogFileEntry& e = t.logs().table().at(1);
    EXPECT_EQ(e.first, EncodeDateTime({2026, 3, 1}, 10, 0));
    // The table entry's first and last are renewed to the earliest and latest remaining QSO.
    EXPECT_EQ(e.last, EncodeDateTime({2026, 3, 3}, 10, 0));
}

TEST_F(LogSortFixture, DoublesAreDroppedOnlyWithSameCallBandModeAndKey) {
    QsoRecord old5 = Qso("DUP", 1, 10, 0);
    old5.versionMajor = 5;  // no key: never a double
    QsoRecord otherBand = Qso("DUP", 1, 10, 0);
    otherBand.band = 3;     // another class, another key... and another band
    // Records 0 and 1 match in every field, so only the second is a double. The two version-5
    // records and the band-3 record stay.
    files(Bytes({Qso("DUP", 1, 10, 0), Qso("DUP", 1, 10, 0), Qso("OTHER", 1, 10, 0), old5, old5, otherBand}));
    EXPECT_EQ(sort(), SortOutcome::Sorted);
    // All six records share one time, so the order stays as given, less the dropped record 1.
    EXPECT_EQ(calls(), (std::vector<std::string>{"DUP", "OTHER", "DUP", "DUP", "DUP"}));
    EXPECT_EQ(observer.dropped, std::vector<int>{1});
}

TEST_F(LogSortFixture, NothingToDo) {
    files(Bytes({Qso("A", 1, 1, 1), Qso("B", 1, 1, 2)}));
    // Two ordered records with no gaps give no rewrite and no .OR~ copy. Because quiet is off, a
    // message says so.
    EXPECT_EQ(sort({.squeezeGaps = true, .removeDoubles = true}), SortOutcome::NothingToDo);
    EXPECT_EQ(t.messages.texts(),
              std::vector<std::string>{
                  "File LOG_2026.ORV already sorted chronologically and no gaps to remove.\r\n Nothing to do."});
    EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2026.OR~"));
    t.messages.clear();
    files(Bytes({Qso("ONLY", 1, 1, 1)}));
    EXPECT_EQ(sort({.squeezeGaps = true, .removeDoubles = true}), SortOutcome::NothingToDo);
    EXPECT_TRUE(t.messages.asked.empty());  // one record: untouched, no message
}

TEST_F(LogSortFixture, GapsAloneNeedSqueezingToBeWork) {
    QsoRecord gone = Qso("X", 1, 0, 0);
    gone.callSign.length = 0;
    files(Bytes({Qso("A", 1, 1, 1), gone, Qso("B", 1, 1, 2)}));
    // A deleted record in an ordered file counts as work only when squeezeGaps is set. The
    // squeezed file then drops to two records.
    EXPECT_EQ(sort({.quiet = true}), SortOutcome::NothingToDo);
    EXPECT_EQ(sort({.squeezeGaps = true, .quiet = true}), SortOutcome::Sorted);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV").size(), 2u * 364);
}

TEST_F(LogSortFixture, AskedAndDeclined) {
    auto before = Bytes({Qso("B", 2, 1, 1), Qso("A", 1, 1, 1)});
    files(before);
    // The scripted answer No to the question that ask puts first leaves the file as it was.
    t.messages.answers = {Answer::No};
    EXPECT_EQ(sort({.ask = true, .squeezeGaps = true, .removeDoubles = true}), SortOutcome::Declined);
    EXPECT_EQ(t.messages.asked[0].text, "Sort log file in chronological order ?");
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), before);
}

TEST_F(LogSortFixture, DamagedFilesAreNotTouched) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    QsoRecord nullDate = Qso("N", 1, 1, 1);
    // The record's date is set to {0, 0, 3000}, which the sort treats as a null date and refuses.
    nullDate.date = {0, 0, 3000};
    auto badChecksum = Bytes({Qso("B", 2, 1, 1), Qso("A", 1, 1, 1)});
    badChecksum[364 + 20] ^= 1;  // passes the bulk reader's light check, not the strict one
    auto torn = Bytes({Qso("B", 2, 1, 1), Qso("A", 1, 1, 1)});
    // Adds seven zero bytes past the last whole record.
    torn.resize(torn.size() + 7);
    const Case cases[] = {
        {"null date", Bytes({Qso("B", 2, 1, 1), nullDate})},
        {"wrong checksum", badChecksum},
        {"torn last record", torn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.messages.clear();
        files(c.bytes);
        WriteAll(t.dir / "LOG_2026.ORV", c.bytes);  // torn after the scan, which would have mended it
        // Each damage gives Failed with the same error message and leaves the log's bytes as they
        // were.
        EXPECT_EQ(sort(), SortOutcome::Failed);
        EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"File LOG_2026.ORV contains errors, sorting aborted."});
        EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), c.bytes);
        EXPECT_FALSE(t.progress.visible);  // hidden on the way out of a failure too
    }
}

// A sorted copy of before, for the success runs of the fault loops.
std::vector<std::uint8_t> SortedOf(const std::vector<std::uint8_t>& before) {
    // stable_sort keeps records of equal time in their given order, as the sort under test does.
    auto recs = Split(before);
    std::stable_sort(recs.begin(), recs.end(), [](const QsoBytes& a, const QsoBytes& b) {
        return QsoDateTime(DecodeQsoRecord(a)) < QsoDateTime(DecodeQsoRecord(b));
    });
    std::vector<std::uint8_t> out;
    for (const QsoBytes& r : recs) out.insert(out.end(), r.begin(), r.end());
    return out;
}

TEST_F(LogSortFixture, AFailureAtAnyStepLeavesBothFilesAsTheyWere) {
    auto before = Bytes({Qso("C", 3, 1, 1), Qso("A", 1, 1, 1), Qso("B", 2, 1, 1)});
    const auto sorted = SortedOf(before);
    // Each kind of file call fails in turn, at its first through fifth call, each in a fresh log
    // with backup on.
    for (Op op : {Op::Open, Op::Read, Op::Write, Op::Sync, Op::Close, Op::Rename}) {
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " call " << n);
            TestLog fresh;
            fresh.enableBackup();
            WriteAll(fresh.dir / "LOG_2026.ORV", before);
            WriteAll(fresh.backupDir() + "LOG_2026.ORV", before);
            fresh.logs().ScanLogFiles();
            // The n-th call of op fails with EIO. If the sort makes fewer such calls, it runs
            // through and must give the sorted result.
            fresh.files.failAt(op, n, EIO);
            SortOutcome out = SortLogFile({fresh.logs(), fresh.files, fresh.messages, fresh.progress}, "LOG_2026.ORV",
                                          {.squeezeGaps = true, .removeDoubles = true});
            fresh.files.reset();
            auto log = ReadAll(fresh.dir / "LOG_2026.ORV");
            auto backup = ReadAll(fresh.backupDir() + "LOG_2026.ORV");
            // Either the whole sort, twins included, or nothing changed; never a half.
            EXPECT_TRUE(fresh.logs().backupOn());
            if (out == SortOutcome::Sorted) {
                EXPECT_EQ(log, sorted);
                EXPECT_EQ(backup, sorted);
                EXPECT_EQ(fresh.messages.texts(),
                          std::vector<std::string>{"QSO file LOG_2026.ORV sorted successfully."});
            } else {
                EXPECT_EQ(log, before);
                EXPECT_EQ(backup, before);
                // A log that cannot be opened is simply not sorted; any other failure says so.
                EXPECT_TRUE(out == SortOutcome::NothingToDo || !fresh.messages.asked.empty());
                for (const auto& a : fresh.messages.asked) EXPECT_EQ(a.kind, MessageKind::Error);
            }
            // No .ON~ temporary is left in either directory, whether the sort succeeded or failed.
            EXPECT_FALSE(std::filesystem::exists(fresh.dir / "LOG_2026.ON~"));
            EXPECT_FALSE(std::filesystem::exists(fresh.backupDir() + "LOG_2026.ON~"));
        }
    }
}

TEST_F(LogSortFixture, ABackupThatCannotBeSwappedInRollsTheLogBack) {
    auto before = Bytes({Qso("B", 2, 1, 1), Qso("A", 1, 1, 1)});
    files(before);
    // Every rename inside the backup directory fails, so the twin cannot take the sorted file. The
    // sort then puts the old log back as well.
    t.files.failPath(Op::Rename, t.backupDir(), EIO);
    EXPECT_EQ(sort(), SortOutcome::Failed);
    t.files.reset();
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), before);
    EXPECT_EQ(ReadAll(t.backupDir() + "LOG_2026.ORV"), before);
    EXPECT_TRUE(t.logs().backupOn());
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(t.messages.asked[0].text,
              "Renaming of file " + t.backupDir() + "LOG_2026.ORV failed.\r\nSorting aborted.");
    EXPECT_EQ(observer.calls, 0);  // the worked index keeps pointing at the unchanged log
}

TEST_F(LogSortFixture, TheLogNameAlwaysHoldsAWholeFile) {
    // From the n-th rename on every rename fails, as if the machine stopped there: whatever
    // happened before, the log's name holds the old or the sorted file, never nothing.
    auto before = Bytes({Qso("C", 3, 1, 1), Qso("A", 1, 1, 1), Qso("B", 2, 1, 1)});
    const auto sorted = SortedOf(before);
    for (int n = 1; n <= 2; ++n) {  // a sort renames twice
        SCOPED_TRACE(n);
        TestLog fresh;
        fresh.enableBackup();
        WriteAll(fresh.dir / "LOG_2026.ORV", before);
        WriteAll(fresh.backupDir() + "LOG_2026.ORV", before);
        fresh.logs().ScanLogFiles();
        // The final true keeps renames failing from the n-th call on, instead of failing only that
        // one call.
        fresh.files.failAt(Op::Rename, n, EIO, true);
        SortOutcome out = SortLogFile({fresh.logs(), fresh.files, fresh.messages, fresh.progress}, "LOG_2026.ORV",
                                      {.squeezeGaps = true, .removeDoubles = true});
        fresh.files.reset();
        EXPECT_NE(out, SortOutcome::Sorted);
        ASSERT_TRUE(std::filesystem::exists(fresh.dir / "LOG_2026.ORV"));
        auto log = ReadAll(fresh.dir / "LOG_2026.ORV");
        // The log holds either the old bytes or the sorted bytes, never a mix.
        EXPECT_TRUE(log == before || log == sorted);
        for (const auto& a : fresh.messages.asked) EXPECT_EQ(a.kind, MessageKind::Error);
        // Twins that could not be kept together are told apart: backup is off then.
        if (log != ReadAll(fresh.backupDir() + "LOG_2026.ORV")) { EXPECT_FALSE(fresh.logs().backupOn()); }
    }
}

TEST_F(LogSortFixture, RefusedWhileTheNetworkSharesTheFile) {
    auto before = Bytes({Qso("B", 2, 1, 1), Qso("A", 1, 1, 1)});
    files(before);
    // With the network sharing LOG_2026, the sort returns Failed and leaves the log unchanged.
    t.logs().setNetwork(true, "LOG_2026");
    EXPECT_EQ(sort(), SortOutcome::Failed);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), before);
}

TEST(ContestLogFiles, OnlyContestFilesOfTheFolder) {
    TempDir dir;
    for (const char* name : {"CQWW2026.ORV", "iota0712.orv", "WAE_07.ORV", "LOG_2026.ORV", "LOGBOOK1.ORV", "AB12.ORV",
                             "CQWW2026.OR~", "CQWW20261.ORV", "A.B.C.ORV"})
        WriteAll(dir / name, {});
    std::filesystem::create_directory(dir / "DIRX2026.ORV");
    // Three of the nine files qualify, and the lower-case iota0712.orv comes back as IOTA0712.ORV.
    // The LOG_ and LOGBOOK1 logs, AB12, CQWW20261, the .OR~ copy, A.B.C and the directory
    // DIRX2026.ORV are all left out.
    EXPECT_EQ(ContestLogFiles(RealFileSystem(), dir.path()),
              (std::vector<std::string>{"CQWW2026.ORV", "IOTA0712.ORV", "WAE_07.ORV"}));
}

}  // namespace
}  // namespace orvane
