// Group modification: the input checks of each field, appending and overwriting, the questions,
// which records are concerned, and that the index, the statistics and the twin follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <tuple>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "base/DateTime.h"
#include "edit/GroupFields.h"
#include "edit/GroupModify.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

// Each row gives CheckGroupInput a field number and an input. value_or("") turns an accepted input
// into an empty text, so an empty refusal column means the input must be taken. The field and the
// input are streamed with the check so that a failing row names itself.
TEST(GroupInput, ChecksEachKindOfField) {
    struct Row {
        int field;
        std::string input;
        std::string refusal;  // empty: taken
    } rows[] = {
        {3, "EU-123", ""},
        {3, "", ""},  // no IOTA
        {3, "EU123", std::string(groupmsg::kBadIota)},
        {3, "XX-001", std::string(groupmsg::kBadIota)},
        {4, "", ""},
        {4, "JO62QM", ""},
        {4, "JO62TX", ""},
        {4, "JO6", std::string(groupmsg::kBadLocator)},
        {6, "40", ""},
        {6, "41", "Value outside range of 0...40."},
        {7, "91", "Value outside range of 0...90."},
        {7, "", ""},  // empty is 0
        {16, "9999", ""},
        {16, "10000", "Value outside range of 0...9999."},
        {18, "9", ""},
        {20, " ", ""},
        {20, "P", ""},
        {20, "n", ""},
        {20, "N", ""},
        {20, "p", std::string(groupmsg::kBadPrintMark)},
        {13, "X", ""},
        {0, "ANY TEXT", ""},
    };
    for (const Row& r : rows) {
        auto refused = CheckGroupInput(r.field, r.input);
        EXPECT_EQ(refused.value_or(""), r.refusal) << r.field << " '" << r.input << "'";
    }
}

TEST(GroupInput, TypingRules) {
    // The subsquare letters run to X; the field letters only to R.
    EXPECT_TRUE(GroupCharAllowed(4, 4, 'T'));
    EXPECT_TRUE(GroupCharAllowed(4, 5, 'x'));
    // Position 0 of a locator is a field letter, and those run only to R, so 'S' is refused there
    // while 'T' at position 4 and 'x' at position 5 pass as subsquare letters.
    EXPECT_FALSE(GroupCharAllowed(4, 0, 'S'));
    // Field 6 takes digits only, even at its first position.
    EXPECT_FALSE(GroupCharAllowed(6, 0, 'A'));
    EXPECT_FALSE(GroupCharAllowed(6, 2, '1'));  // two digits at most
    EXPECT_FALSE(GroupCharAllowed(20, 0, 'p'));
    // Locator input is upper-cased whole, so "jo62qm" comes back as "JO62QM".
    EXPECT_EQ(GroupInputText(4, "jo62qm"), "JO62QM");
    EXPECT_EQ(GroupInputText(20, "n"), "n");  // the print mark keeps its case
    // Field 12 is cut to eight characters: the eleven of "dl1abcdefgh" become "DL1ABCDE".
    EXPECT_EQ(GroupInputText(12, "dl1abcdefgh"), "DL1ABCDE");
}

TEST(GroupInput, AppendAndOverwrite) {
    QsoRecord r = QsoRecordBuilder();
    // Appending puts a blank behind the old text, so 20 + 1 leaves room for one character of
    // "EXPEDITION": the result "...T E" has 22 characters.
    r.qth = "ABCDEFGHIJKLMNOPQRST";  // 20 of 22
    ApplyGroupInput(r, 1, "EXPEDITION", true);
    EXPECT_EQ(r.qth.str(), "ABCDEFGHIJKLMNOPQRST E");
    r.name = "";
    ApplyGroupInput(r, 0, "JOE", true);
    EXPECT_EQ(r.name.str(), "JOE");  // no leading blank
    ApplyGroupInput(r, 0, "ANN", false);
    EXPECT_EQ(r.name.str(), "ANN");
    // The manager is overwritten even though append is asked, since only name, QTH and remarks
    // append.
    ApplyGroupInput(r, 12, "MANAGER", true);  // append only for name, QTH and remarks
    EXPECT_EQ(r.manager.str(), "MANAGER");

    // The low bits of qslFlags hold the print mark (1 here). "N" sets them to 3 and an empty input
    // clears them to 0, while kSent and kReceived stay as they were.
    r.qslFlags = qsl::kSent | qsl::kReceived | 1;
    ApplyGroupInput(r, 20, "N", false);
    EXPECT_EQ(r.qslFlags, qsl::kSent | qsl::kReceived | 3);
    ApplyGroupInput(r, 20, "", false);
    EXPECT_EQ(r.qslFlags, qsl::kSent | qsl::kReceived);

    // An IOTA reference is stored as a number and read back as text. An empty input sets
    // iotaNumber to 0, and GroupFieldText then shows nothing.
    ApplyGroupInput(r, 3, "OC-042", false);
    EXPECT_EQ(GroupFieldText(r, 3), "OC-042");
    ApplyGroupInput(r, 3, "", false);
    EXPECT_EQ(r.iotaNumber, 0);
    EXPECT_EQ(GroupFieldText(r, 3), "");
    ApplyGroupInput(r, 6, "5", false);
    // Field 6 is shown with two digits, so an input of "5" reads back as "05".
    EXPECT_EQ(GroupFieldText(r, 6), "05");
    ApplyGroupInput(r, 14, "X", false);
    // Field 14 stores "X" as 1 and an empty input as 0.
    EXPECT_EQ(r.cba, 1);
    ApplyGroupInput(r, 14, "", false);
    EXPECT_EQ(r.cba, 0);
}

// Two yearly logs and one contest file: QSOs inside and outside the period, and a deleted one.
struct Fixture {
    Fixture() {
        // The backup is enabled before any write so that each twin is filled alongside its log and
        // can be compared byte for byte.
        t.enableBackup();
        std::vector<QsoRecord> log26{
            QsoRecordBuilder().call("DL1AA").date(2026, 3, 1).time(10, 0),
            QsoRecordBuilder().call("DL1BB").date(2026, 3, 2).time(10, 0),
            QsoRecordBuilder().call("DL1CC").date(2026, 3, 3).time(10, 0),  // deleted below
            QsoRecordBuilder().call("DL1DD").date(2026, 5, 1).time(10, 0),  // after the period
        };
        // Only DL1BB has a QTH and a locator, so a March scan of the QTH sees one empty value and
        // "BERLIN".
        log26[1].qth = "BERLIN";
        log26[1].locator = "JO62QM";
        std::vector<QsoRecord> log25{QsoRecordBuilder().call("F5XX").date(2025, 3, 1).time(10, 0)};
        int table = 0;
        EXPECT_TRUE(t.logs().AppendBatch(LogFiles::LogFileName(2026), log26, table));
        EXPECT_TRUE(t.logs().AppendBatch(LogFiles::LogFileName(2025), log25, table));
        // AnnounceRemoved tells the tables that record 2 leaves before WriteQso overwrites it with
        // a record whose call is empty. From then on it counts as deleted.
        QsoRecord gone = QsoRecordBuilder().call("");
        int index = 2;
        t.logs().AnnounceRemoved(log26[2], t.logs().FindLogFile(LogFiles::LogFileName(2026)), 2);
        EXPECT_TRUE(t.logs().WriteQso(gone, LogFiles::LogFileName(2026), {}, index, table));
        std::vector<QsoRecord> contest{QsoRecordBuilder().call("OK1XY").date(2026, 3, 2).time(11, 0)};
        contestName = "CQWW2603.CTS";
        WriteAll(t.dir / contestName, LogFileImage(contest));
        // The contest file is written to the log folder and the backup folder and is entered in
        // the file table with its start and end time. The argument order is day, month, year,
        // minute, hour, as the 59 and 23 of march() show.
        contestIndex = t.logs().table().insertContest(
            {contestName, 0, EncodeQsoDateTime(2, 3, 2026, 0, 11), EncodeQsoDateTime(2, 3, 2026, 0, 11)});
        WriteAll(t.backupDir() + contestName, LogFileImage(contest));
        // The appends were announced; the contest file comes in as the start-up loader brings it.
        t.tables.qsosStored(contest, contestIndex, 0);
        // Messages from the setup are cleared so each test sees only its own questions.
        t.messages.clear();
    }
    GroupModifyServices services() { return {t.logs(), t.files, t.messages, t.progress}; }
    // The period runs from 1 March 00:00 to 31 March 23:59. qso ticks the yearly logs and
    // contestToo ticks the contest files.
    GroupSelection march(bool qso = true, bool contestToo = false) {
        GroupSelection s;
        s.period = {EncodeQsoDateTime(1, 3, 2026, 0, 0), EncodeQsoDateTime(31, 3, 2026, 59, 23)};
        s.qso = qso;
        s.contest = contestToo;
        return s;
    }
    // The present flag is ignored, so a deleted record comes back as it is stored.
    QsoRecord read(const std::string& name, int index) {
        QsoRecord r;
        bool present = false;
        t.logs().ReadQsoAt(r, name, index, present);
        return r;
    }
    TestQso t;
    std::string contestName;
    int contestIndex = 0;
};

TEST(GroupModify, ChangesOnlyThePresentQsosOfThePeriodInTheChosenFiles) {
    Fixture f;
    const std::string log26 = LogFiles::LogFileName(2026);
    const auto deletedBefore = ReadAll(f.t.dir / log26);
    // The QTH scan of March finds DL1AA and DL1BB. DL1CC is deleted and DL1DD falls in May.
    // longest is 6, the length of "BERLIN".
    GroupContents c = ScanGroupContents(f.services(), f.march(), 1);
    EXPECT_EQ(c.records, 2);
    EXPECT_EQ(c.values, (std::vector<std::string>{std::string(groupmsg::kEmptyValue), "BERLIN"}));
    EXPECT_EQ(c.longest, 6);

    f.t.messages.answers = {Answer::Yes, Answer::Ignore};  // overwrite BERLIN; LAST WARNING
    // The lower-case input is stored upper-cased, as the reads below show.
    GroupModifyResult r = GroupModify(f.services(), f.march(), 1, "potsdam", false);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(f.t.messages.texts(), (std::vector<std::string>{std::string(groupmsg::kOverwriteQuestion),
                                                               std::string(groupmsg::kLastWarning)}));
    EXPECT_EQ(f.read(log26, 0).qth.str(), "POTSDAM");
    EXPECT_EQ(f.read(log26, 1).qth.str(), "POTSDAM");
    EXPECT_NE(f.read(log26, 3).qth.str(), "POTSDAM");                          // after the period
    EXPECT_NE(f.read(LogFiles::LogFileName(2025), 0).qth.str(), "POTSDAM");  // another year
    EXPECT_NE(f.read(f.contestName, 0).qth.str(), "POTSDAM");                 // "Contest" unticked
    // The deleted record is not rewritten: its bytes and the file's length stay.
    const auto after = ReadAll(f.t.dir / log26);
    // The length staying the same shows that no record was appended. Records 0 and 1 were
    // rewritten in place.
    ASSERT_EQ(after.size(), deletedBefore.size());
    EXPECT_TRUE(std::equal(after.begin() + 2 * kQsoRecordSize, after.begin() + 3 * kQsoRecordSize,
                           deletedBefore.begin() + 2 * kQsoRecordSize));
    // The twin is the log, byte for byte.
    EXPECT_EQ(ReadAll(f.t.backupDir() + log26), after);
}

TEST(GroupModify, ContestFilesOnlyWhenTickedAndNotWhileOpen) {
    Fixture f;
    f.t.messages.answers = {Answer::Ignore};
    // With only "Contest" ticked, field 19 reaches the one contest QSO, OK1XY on 2 March, and none
    // of the 2026 log.
    EXPECT_EQ(GroupModify(f.services(), f.march(false, true), 19, "001", false).changed, 1);
    EXPECT_EQ(f.read(f.contestName, 0).sentNr.str(), "001");
    EXPECT_NE(f.read(LogFiles::LogFileName(2026), 1).sentNr.str(), "001");

    // A set flag on the contest's table entry makes GroupModify refuse the file and name it in the
    // last message.
    f.t.logs().table().at(f.contestIndex).flag = 1;  // its contest window is open
    f.t.messages.clear();
    GroupModifyResult r = GroupModify(f.services(), f.march(false, true), 19, "002", false);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(f.read(f.contestName, 0).sentNr.str(), "001");
    ASSERT_FALSE(f.t.messages.texts().empty());
    EXPECT_EQ(f.t.messages.texts().back(), groupmsg::ContestOpen(f.contestName));
    // Chosen in a list, too.
    GroupSelection chosen;
    // A list of places instead of the period meets the same refusal for the open contest file.
    chosen.byPeriod = false;
    chosen.places = {{f.contestIndex, 0}};
    EXPECT_EQ(GroupModify(f.services(), chosen, 19, "003", false).changed, 0);
    EXPECT_EQ(f.read(f.contestName, 0).sentNr.str(), "001");
}

TEST(GroupModify, Questions) {
    struct Row {
        int field;
        std::string input;
        bool append;
        std::vector<Answer> answers;
        std::vector<std::string> asked;
        bool done;
    } rows[] = {
        // Every concerned value empty: overwriting asks nothing; remarks give no LAST WARNING.
        {2, "DXPEDITION", false, {}, {}, true},
        // Name: the LAST WARNING, and Abort stops.
        {0, "JOE", false, {Answer::Abort}, {std::string(groupmsg::kLastWarning)}, false},
        // Power is one of the fields meant for a period; its zeros are contents to overwrite.
        {16, "100", false, {Answer::Yes}, {std::string(groupmsg::kOverwriteQuestion)}, true},
        // Appending 16 characters behind "BERLIN" is too long for the QTH by one.
        {1, "ABCDEFGHIJKLMNOP", true, {Answer::Retry}, {groupmsg::AppendTooLong(15)}, false},
        {1, "ABCDEFGHIJKLMNO", true, {Answer::Ignore}, {std::string(groupmsg::kLastWarning)}, true},
        // A refused input asks nothing and changes nothing.
        {6, "41", false, {}, {"Value outside range of 0...40."}, false},
    };
    // Each row gets a fresh fixture, so earlier rows leave nothing behind. In the QTH rows
    // "BERLIN" takes 6 of 22 characters and the blank takes 1, which leaves 15: 16 characters are
    // refused with AppendTooLong(15), while 15 fit.
    for (const Row& row : rows) {
        Fixture f;
        f.t.messages.answers.assign(row.answers.begin(), row.answers.end());
        // QTH rows that finish get one more Ignore behind the answers of their row.
        if (row.done && row.field == 1) f.t.messages.answers.push_back(Answer::Ignore);
        GroupModifyResult r = GroupModify(f.services(), f.march(), row.field, row.input, row.append);
        EXPECT_EQ(r.done, row.done) << row.field << " " << row.input;
        EXPECT_EQ(f.t.messages.texts(), row.asked) << row.field << " " << row.input;
        // A refused or stopped run must have rewritten no record.
        if (!row.done) {
            EXPECT_EQ(r.changed, 0);
        }
    }
}

TEST(GroupModify, AppendTooLongNamesWhatIsLeftAndCuts) {
    Fixture f;
    // QTH of 20 characters: "EXPEDITION" is cut after one character.
    QsoRecord r = f.read(LogFiles::LogFileName(2026), 1);
    // With 20 of 22 characters used, only one character of "EXPEDITION" fits behind the blank.
    // That is why the first message names 1 left.
    r.qth = "ABCDEFGHIJKLMNOPQRST";
    int index = 1, table = 0;
    ASSERT_TRUE(f.t.logs().WriteQso(r, LogFiles::LogFileName(2026), {}, index, table));
    // The first Ignore answers the too-long message, which texts().front() checks. The second
    // answers the question that follows.
    f.t.messages.answers = {Answer::Ignore, Answer::Ignore};
    EXPECT_TRUE(GroupModify(f.services(), f.march(), 1, "EXPEDITION", true).done);
    EXPECT_EQ(f.t.messages.texts().front(), groupmsg::AppendTooLong(1));
    EXPECT_EQ(f.read(LogFiles::LogFileName(2026), 1).qth.str(), "ABCDEFGHIJKLMNOPQRST E");
    // Record 0 had an empty QTH, so the appended text stands without a leading blank.
    EXPECT_EQ(f.read(LogFiles::LogFileName(2026), 0).qth.str(), "EXPEDITION");
}

using EntryKey = std::tuple<std::string, int, int, std::string, int, int>;

// The worked index is flattened into tuples and sorted, so two indexes compare equal whatever
// order their walks take.
std::vector<EntryKey> Entries(const WorkedIndex& index) {
    std::vector<EntryKey> out;
    index.ForEachWorked([&](const WorkedEntry& e) {
        // Only the first four characters of the square are taken, the part that the square
        // statistics count.
        out.emplace_back(e.call(), e.fileIndex, e.recordIndex, std::string(e.square.data(), 4), e.iotaNumber,
                         e.iotaContinent);
        return true;
    });
    std::sort(out.begin(), out.end());
    return out;
}

TEST(GroupModify, IndexAndAwardCountersFollowAsAFreshLoadWouldSee) {
    Fixture f;
    struct Step {
        int field;
        const char* input;
        std::deque<Answer> answers;
    } steps[] = {{4, "JO40AB", {Answer::Yes, Answer::Ignore}}, {3, "EU-005", {Answer::Ignore}}, {20, "P", {}}};
    for (auto& [field, input, answers] : steps) {
        f.t.messages.answers = answers;
        ASSERT_TRUE(GroupModify(f.services(), f.march(), field, input, false).done) << field;
    }
    // A fresh load of the edited files.
    QsoTables fresh(f.t.messages);
    WorkedTables freshTables(fresh.worked(), fresh.statistics(), f.t.messages);
    for (int i = 1; i <= f.t.logs().table().count(); ++i) {
        std::string error;
        f.t.logs().ForEachQso(i, f.t.dir / f.t.logs().table().at(i).name, error,
                              [&](const QsoRecord& r, int fi, int n) { freshTables.qsosStored({&r, 1}, fi, n); },
                              false);
    }
    EXPECT_EQ(Entries(f.t.world.worked()), Entries(fresh.worked()));
    const auto& stats = f.t.world.statistics();
    EXPECT_EQ(stats.square("JO40", 4, 0), fresh.statistics().square("JO40", 4, 0));
    // DL1AA and DL1BB are the two March QSOs of the log, and both now carry JO40.
    EXPECT_EQ(stats.square("JO40", 4, 0).worked, 2);
    EXPECT_EQ(stats.square("JO62", 4, 0).worked, 0);  // BERLIN's old square left
    EXPECT_EQ(stats.iota(0, 5, 4, 0), fresh.statistics().iota(0, 5, 4, 0));
    EXPECT_EQ(stats.iota(0, 5, 4, 0).worked, 2);
}

// Record 1 is present, record 2 is deleted and record 99 is beyond the file. Only the present one
// is counted and changed.
TEST(GroupModify, SelectedPlacesOnlyAndDeletedOnesPassedOver) {
    Fixture f;
    GroupSelection s;
    s.byPeriod = false;
    const int log26 = f.t.logs().FindLogFile(LogFiles::LogFileName(2026));
    s.places = {{log26, 1}, {log26, 2}, {log26, 99}, {0, 0}};
    EXPECT_EQ(ScanGroupContents(f.services(), s, 12).records, 1);
    GroupModifyResult r = GroupModify(f.services(), s, 12, "W3HNK", false);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.changed, 1);
    EXPECT_TRUE(f.t.messages.texts().empty());  // no LAST WARNING for a selection
    EXPECT_EQ(f.read(LogFiles::LogFileName(2026), 1).manager.str(), "W3HNK");
    // Record 0 lies in the period but not in the list, so it keeps its empty manager.
    EXPECT_EQ(f.read(LogFiles::LogFileName(2026), 0).manager.str(), "");
}

TEST(GroupModify, AFailedWriteStopsAndTheQsoStaysIndexed) {
    Fixture f;
    const auto before = Entries(f.t.world.worked());
    // The first write fails with a full disk, so GroupModify counts one failure and changes
    // nothing.
    f.t.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC, true);
    // The power zeros count as contents, so the overwrite question comes and is answered Yes.
    f.t.messages.answers = {Answer::Yes};
    GroupModifyResult r = GroupModify(f.services(), f.march(), 16, "5", false);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(r.failed, 1);
    // The worked index equals its state before the run: the QSO whose write failed keeps its old
    // entry.
    EXPECT_EQ(Entries(f.t.world.worked()), before);
}

}  // namespace
}  // namespace orvane
