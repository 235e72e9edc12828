// The companion of a log file: appended entries, the last of a key counting, torn tails, the
// twin caught up, and the log store's sort, change and deletion keeping it in step.
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/CompanionFile.h"
#include "log/LogSort.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::unordered_map<std::string, std::string> Fields(TestLog& t, const std::string& path) {
    CompanionContents contents;
    EXPECT_TRUE(ReadCompanion(t.files, path, contents));
    return CompanionByKey(contents.entries);
}

TEST(CompanionFile, AppendsThatKnowTheEndReadNothingYetCutATornTailLeftSinceThen) {
    TestLog t;
    const std::string path = t.dir / "LOG_2026.ADX";
    CompanionEnd end;
    ASSERT_TRUE(AppendCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {{"A", "<X:1>a"}}, &end));
    EXPECT_TRUE(end.known);
    EXPECT_EQ(end.size, ReadAll(path).size());
    ASSERT_TRUE(AppendCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {{"B", "<X:1>b"}}, &end));
    const std::string two = "<APP_ORVANE_KEY:1>A<X:1>a<EOR>\r\n<APP_ORVANE_KEY:1>B<X:1>b<EOR>\r\n";
    EXPECT_EQ(Text(ReadAll(path)), two);
    EXPECT_EQ(end.size, two.size());
    // Something else left a torn entry behind (the file is no longer as the append left it):
    // it is read again and the tail cut.
    auto bytes = ReadAll(path);
    const std::string torn = "<APP_ORVANE_KEY:1>C<X:";
    bytes.insert(bytes.end(), torn.begin(), torn.end());
    WriteAll(path, bytes);
    ASSERT_TRUE(AppendCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {{"D", "<X:1>d"}}, &end));
    EXPECT_EQ(Text(ReadAll(path)), two + "<APP_ORVANE_KEY:1>D<X:1>d<EOR>\r\n");
    EXPECT_EQ(end.size, ReadAll(path).size());
}

TEST(CompanionFile, EntriesAppendTheLastOfAKeyCountsAndATornTailGoes) {
    TestLog t;
    EXPECT_EQ(CompanionName("log_2026.orv"), "LOG_2026.ADX");
    QsoRecord q = QsoRecordBuilder().call("dl1abc").date(2026, 1, 5).time(7, 5).band(4).mode(18);
    EXPECT_EQ(QsoExtraKey(q), "DL1ABC 20260105 0705 4 18");

    ASSERT_TRUE(AppendCompanion(t.files, t.dir.path(), "LOG_2026.ORV",
                                {{"A", "<SOTA_REF:9>W7W/LC-01"}, {"B", "<NOTES:3>a\nb"}}));
    const std::string path = t.dir / "LOG_2026.ADX";
    EXPECT_EQ(Text(ReadAll(path)),
              "<APP_ORVANE_KEY:1>A<SOTA_REF:9>W7W/LC-01<EOR>\r\n<APP_ORVANE_KEY:1>B<NOTES:3>a\nb<EOR>\r\n");
    // A later entry replaces, an empty one takes the fields away.
    ASSERT_TRUE(AppendCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {{"A", "<SOTA_REF:3>NEW"}, {"B", ""}}));
    EXPECT_EQ(Fields(t, path), (std::unordered_map<std::string, std::string>{{"A", "<SOTA_REF:3>NEW"}}));

    // A crash in the middle of an entry: the reader stops before it, the next write cuts it.
    const auto whole = ReadAll(path);
    for (const std::string torn : {"<APP_ORVANE_KEY:1>C<SOTA_", "<APP_ORVANE_KEY:1>C<SOTA_REF:9>W7", "<APP_OR"}) {
        SCOPED_TRACE(torn);
        auto bytes = whole;
        bytes.insert(bytes.end(), torn.begin(), torn.end());
        WriteAll(path, bytes);
        CompanionContents contents;
        ASSERT_TRUE(ReadCompanion(t.files, path, contents));
        EXPECT_EQ(contents.entries.size(), 4u);
        EXPECT_EQ(contents.wholeBytes, whole.size());
        ASSERT_TRUE(AppendCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {{"C", "<X:1>y"}}));
        EXPECT_EQ(Text(ReadAll(path)), Text(whole) + "<APP_ORVANE_KEY:1>C<X:1>y<EOR>\r\n");
    }

    // Compacted: the last entry of each live key, nothing else; without one the file goes.
    ASSERT_TRUE(CompactCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {"A", "Z"}));
    EXPECT_EQ(Text(ReadAll(path)), "<APP_ORVANE_KEY:1>A<SOTA_REF:3>NEW<EOR>\r\n");
    ASSERT_TRUE(CompactCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {}));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A failed write says so and leaves the file as it was.
    ASSERT_TRUE(AppendCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {{"A", "<X:1>y"}}));
    const auto before = ReadAll(path);
    t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    EXPECT_FALSE(AppendCompanion(t.files, t.dir.path(), "LOG_2026.ORV", {{"B", "<X:1>z"}}));
    t.files.reset();
    EXPECT_EQ(ReadAll(path), before);
}

TEST(CompanionFile, ATwinIsCaughtUpOrWrittenAnew) {
    TestLog t;
    std::filesystem::create_directories(t.backupDir());
    const std::string mine = t.dir / "LOG_2026.ADX", twin = t.backupDir() + "LOG_2026.ADX";
    const std::string a = "<APP_ORVANE_KEY:1>A<X:1>1<EOR>\r\n", b = "<APP_ORVANE_KEY:1>B<X:1>2<EOR>\r\n";
    struct Case {
        const char* what;
        std::string twin;
        bool exists;
    } cases[] = {
        {"missing", "", false},
        {"fell behind", a, true},
        {"fell behind with a torn tail", a + "<APP_ORVANE_KEY:1>B<X:1>", true},
        {"differs", "<APP_ORVANE_KEY:1>Q<X:1>9<EOR>\r\n", true},
        {"longer", a + b + a, true},
        {"equal", a + b, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string both = a + b;
        WriteAll(mine, std::vector<std::uint8_t>(both.begin(), both.end()));
        std::filesystem::remove(twin);
        if (c.exists) WriteAll(twin, std::vector<std::uint8_t>(c.twin.begin(), c.twin.end()));
        ASSERT_TRUE(CatchUpCompanionTwin(t.files, t.dir.path(), t.backupDir(), "LOG_2026.ORV"));
        EXPECT_EQ(Text(ReadAll(twin)), a + b);
    }
}

// The log store keeps the companion in step: a sort drops the entries of deleted QSOs, a
// change of a QSO's key in the QSO window moves its entry, a deletion takes it away.
TEST(CompanionFile, SortChangeAndDeletionKeepItInStep) {
    TestLog t;
    t.enableBackup();
    std::vector<QsoRecord> recs{QsoRecordBuilder().call("K1B").date(2026, 1, 6).time(8, 0).band(4).mode(0),
                                QsoRecordBuilder().call("K1A").date(2026, 1, 5).time(7, 0).band(4).mode(0),
                                QsoRecordBuilder().call("K1C").date(2026, 1, 7).time(9, 0).band(4).mode(0)};
    std::vector<CompanionEntry> entries;
    for (const QsoRecord& r : recs) entries.push_back({QsoExtraKey(r), "<SOTA_REF:3>" + r.callSign.str()});
    entries.push_back({"GONE 20260101 0000 4 0", "<SOTA_REF:4>GONE"});  // a QSO no longer in the log
    for (const std::string& dir : {t.dir.path(), t.backupDir()})
        ASSERT_TRUE(AppendCompanion(t.files, dir, "LOG_2026.ORV", entries));
    int table = 0;
    ASSERT_TRUE(t.logs().AppendBatch("LOG_2026.ORV", recs, table));
    t.logs().ScanLogFiles();
    table = t.logs().FindLogFile("LOG_2026.ORV");

    ASSERT_EQ(SortLogFile({t.logs(), t.files, t.messages, t.progress}, "LOG_2026.ORV", {.quiet = true}),
              SortOutcome::Sorted);
    const auto sorted = Fields(t, t.dir / "LOG_2026.ADX");
    EXPECT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted.count("GONE 20260101 0000 4 0"), 0u);
    EXPECT_EQ(Fields(t, t.backupDir() + "LOG_2026.ADX"), sorted);

    // The QSO window takes K1A (now first) out, and writes it back as K1AA on 20 m.
    QsoRecord stored;
    bool present = false;
    ASSERT_TRUE(t.logs().ReadQsoAt(stored, "LOG_2026.ORV", 0, present));
    ASSERT_EQ(stored.callSign.str(), "K1A");
    const std::string oldKey = QsoExtraKey(stored);
    t.logs().AnnounceRemoved(stored, table, 0);
    QsoRecord changed = stored;
    changed.callSign = "K1AA";
    int index = 0;
    ASSERT_TRUE(t.logs().WriteQso(changed, "LOG_2026.ORV", {}, index, table));
    for (const std::string& dir : {t.dir.path(), t.backupDir()}) {
        const auto fields = Fields(t, dir + "LOG_2026.ADX");
        EXPECT_EQ(fields.count(oldKey), 0u) << dir;
        EXPECT_EQ(fields.at(QsoExtraKey(changed)), "<SOTA_REF:3>K1A") << dir;
    }
    // Taken out and given back unchanged: nothing moves.
    t.logs().AnnounceRemoved(changed, table, 0);
    ASSERT_TRUE(t.logs().AnnounceStored(std::span<const QsoRecord>(&changed, 1), table, 0));
    EXPECT_EQ(Fields(t, t.dir / "LOG_2026.ADX").at(QsoExtraKey(changed)), "<SOTA_REF:3>K1A");

    // K1B taken out and deleted: its fields go, so that a new QSO of that key gets none.
    ASSERT_TRUE(t.logs().ReadQsoAt(stored, "LOG_2026.ORV", 1, present));
    ASSERT_EQ(stored.callSign.str(), "K1B");
    t.logs().AnnounceRemoved(stored, table, 1);
    QsoRecord gone = stored;
    gone.callSign.assign("");
    index = 1;
    ASSERT_TRUE(t.logs().WriteQso(gone, "LOG_2026.ORV", {}, index, table));
    EXPECT_EQ(Fields(t, t.dir / "LOG_2026.ADX").count(QsoExtraKey(stored)), 0u);
    EXPECT_EQ(Fields(t, t.backupDir() + "LOG_2026.ADX").count(QsoExtraKey(stored)), 0u);
}

}  // namespace
}  // namespace orvane
