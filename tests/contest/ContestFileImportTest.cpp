// Contest files of this program from another folder: the merge plan in time order with the same
// QSO written once, appending without a question, merging with the old file kept as ".OR~",
// the twin following, and the refusals.
#include "contest/ContestFileImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "QsoRecordBuilder.h"
#include "contest/ContestModule.h"
#include "TestLog.h"
#include "log/LogFiles.h"
#include "log/RecordFileReader.h"

namespace orvane {
namespace {

// Every QSO here falls on one day with the same band and mode, so only the call and the minute set
// its place in a merge and decide whether two QSOs are the same.
QsoRecord Qso(const std::string& call, int hour, int minute) {
    QsoRecord r = QsoRecordBuilder().call(call).date(2024, 11, 23).time(hour, minute).band(4).mode(0);
    r.ordinary = 0;
    return r;
}

TEST(ContestFileImport, MergePlanInTimeOrderWithSameQsoOnce) {
    const std::vector<QsoRecord> old = {Qso("K1AB", 1, 0), Qso("K2AB", 3, 0), Qso("", 4, 0), Qso("K3AB", 5, 0)};
    const std::vector<QsoRecord> imported = {Qso("W1AB", 2, 0), Qso("K2AB", 3, 0), Qso("W2AB", 6, 0)};
    const MergePlan plan = PlanContestMerge(old, imported);
    // Traced by time: old 1:00, imported 2:00, old K2AB at 3:00. The imported K2AB at 3:00 is the
    // same QSO, so it is left out and counted once in sameQsos. The old record with no call at
    // 4:00 gets no step. Old 5:00 and imported 6:00 close the plan. True in a step marks an
    // imported record.
    const std::vector<MergeStep> expected = {{false, 0}, {true, 0}, {false, 1}, {false, 3}, {true, 2}};
    EXPECT_EQ(plan.order, expected);
    EXPECT_EQ(plan.sameQsos, 1u);

    // Same minute but another band is another QSO.
    std::vector<QsoRecord> other = {Qso("K2AB", 3, 0)};
    other[0].band = 2;
    EXPECT_EQ(PlanContestMerge(old, other).sameQsos, 0u);
}

// Reads a file back through the program's own reader and returns its calls in record order. A file
// that does not open gives an empty list, and a record that fails to read is left out.
std::vector<std::string> Calls(const std::string& path) {
    FaultyFiles fs;
    RecordFileReader reader(fs);
    std::vector<std::string> calls;
    if (!reader.open(path).ok()) return calls;
    QsoRecord r;
    for (std::uint64_t i = 0; i < reader.records(); ++i)
        if (reader.read(i, r)) calls.push_back(r.callSign.str());
    return calls;
}

// Writes the records as a whole log file image, replacing any file at that path.
void WriteFile(const std::string& path, const std::vector<QsoRecord>& records) {
    const std::vector<std::uint8_t> bytes = LogFileImage(records);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

TEST(ContestFileImport, AppendsMergesAndRefuses) {
    TestLog t;
    t.enableBackup();
    TempDir source;
    // The contest file sits in the log folder with a copy as its twin in the backup folder. It is
    // registered so the import finds it known.
    const std::string there = t.dir / "WWDX24C_.ORV";
    WriteFile(there, {Qso("K1AB", 1, 0), Qso("K2AB", 3, 0)});
    std::filesystem::create_directories(t.backupDir());
    std::filesystem::copy_file(there, t.backupDir() + "WWDX24C_.ORV");
    const int index = t.logs().RegisterLogFile("WWDX24C_.ORV");
    ASSERT_GT(index, 0);

    // All after the last QSO there: appended, no question.
    WriteFile(source / "wwdx24c_.orv", {Qso("W1AB", 4, 0), Qso("W2AB", 5, 0)});
    OwnImportResult r = ImportOwnContestFile(t.logs(), t.files, t.messages, source / "wwdx24c_.orv");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.message, "2 lines imported.");
    EXPECT_TRUE(t.messages.asked.empty());
    EXPECT_EQ(Calls(there), (std::vector<std::string>{"K1AB", "K2AB", "W1AB", "W2AB"}));

    // Earlier QSOs: merged after the question, the old file kept as ".OR~", the twin the same.
    WriteFile(source / "WWDX24C_.ORV", {Qso("W3AB", 2, 0), Qso("K2AB", 3, 0), Qso("W4AB", 6, 0)});
    t.messages.answers = {Answer::Yes};
    // W3AB at 2:00 is earlier than the last QSO at 5:00, so the merge question is asked and the
    // queued Yes answers it. K2AB at 3:00 is already there, which leaves 2 lines imported.
    r = ImportOwnContestFile(t.logs(), t.files, t.messages, source / "WWDX24C_.ORV");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{std::string(ownimportmsg::kMergeQuestion)});
    EXPECT_EQ(r.message, "2 lines imported.");
    const std::vector<std::string> merged = {"K1AB", "W3AB", "K2AB", "W1AB", "W2AB", "W4AB"};
    EXPECT_EQ(Calls(there), merged);
    EXPECT_EQ(Calls(t.backupDir() + "WWDX24C_.ORV"), merged);
    EXPECT_EQ(Calls(t.dir / "WWDX24C_.OR~"), (std::vector<std::string>{"K1AB", "K2AB", "W1AB", "W2AB"}));

    // Another merge would overwrite that ".OR~": refused, nothing changes.
    t.messages.clear();
    t.messages.answers = {Answer::Yes};
    // The merge would need the .OR~ name, which already exists, so it stops with the rename
    // message and the file keeps the merged QSOs.
    r = ImportOwnContestFile(t.logs(), t.files, t.messages, source / "WWDX24C_.ORV");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, ownimportmsg::RenameFailed("WWDX24C_.ORV"));
    EXPECT_EQ(Calls(there), merged);

    // Refusals.
    const struct {
        std::string path;
        std::string_view message;
    } refusals[] = {
        {source / "LOG_2024.ORV", ownimportmsg::kRegularLog},
        {source / "WWDXXXC_.ORV", ownimportmsg::kWrongYear},
        {there, ownimportmsg::kSameDirectory},
    };
    t.logs().table().at(index).flag = 1;  // its contest window is open
    WriteFile(source / "WWDX24C_.ORV", {Qso("W5AB", 7, 0)});
    r = ImportOwnContestFile(t.logs(), t.files, t.messages, source / "WWDX24C_.ORV");
    // With the flag set, even a valid file from another folder gets the close-first message. The
    // flag is cleared again so the cases below reach their own refusals.
    EXPECT_EQ(r.message, contestmsg::kCloseFirst);
    t.logs().table().at(index).flag = 0;
    // The contest file itself is not rewritten, so the merged QSOs stay in it for the last check.
    for (const auto& c : refusals) {
        if (c.path != there) WriteFile(c.path, {Qso("W9AB", 1, 0)});
        t.messages.clear();
        r = ImportOwnContestFile(t.logs(), t.files, t.messages, c.path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(Calls(there), merged);
}

}  // namespace
}  // namespace orvane
