// Opening and closing contests: the file made with its twin, the QSOs read into the session, the
// refusals (already open, 100 open) and the titles of the windows.
#include "contest/ContestModule.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "contest/ContestStem.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// Builds a selection from a catalogue name. The file code defaults to the contest's own, and
// together with year, mode, band and numbering it makes the stem.
ContestSelection Selection(std::string_view name, int mode, int band, int numbering, int year, std::string code = "") {
    const ContestDescriptor& d = ContestByName(name);
    if (code.empty()) code = std::string(d.fileCode);
    return {&d, mode, band, numbering, true, ComposeStem(code, year, mode, band, numbering)};
}

TEST(ContestModule, OpenMakesTheFileReadsItsQsosAndRefusesASecondWindow) {
    TestLog t;
    t.enableBackup();
    ContestModule contests({t.files, t.messages, t.logs(), t.stationNumber});
    const ContestSelection wwdx = Selection("CQ World Wide DX", 0, kAllContestBands, 0, 2026);
    // Opening makes the file named from the stem in the log folder and its twin in the backup
    // folder. It also lists the stem as both running and existing.
    OpenContest* open = contests.Open(wwdx);
    ASSERT_NE(open, nullptr);
    // The stem WWDX26C_ comes from the code WWDX, the year 2026 written as 26, and mode 0.
    EXPECT_EQ(open->fileName, "WWDX26C_.ORV");
    EXPECT_TRUE(std::filesystem::exists(t.dir / "WWDX26C_.ORV"));
    EXPECT_TRUE(std::filesystem::exists(t.backupDir() + "WWDX26C_.ORV"));
    EXPECT_EQ(contests.runningStems(), std::set<std::string>{"WWDX26C_"});
    EXPECT_EQ(contests.existingStems(), std::set<std::string>{"WWDX26C_"});
    // No question is asked for a file that did not exist yet.
    EXPECT_TRUE(t.messages.asked.empty());

    // A QSO logged into the file, then the contest opened again after closing: it is read back.
    QsoRecord rec = QsoRecordBuilder().call("DL1ABC").band(4).mode(0);
    rec.ordinary = 0;
    rec.sentNr.assign("14");
    int index = -1;
    // Written straight through the log store into the open file; index receives the record's
    // position.
    ASSERT_TRUE(t.logs().WriteQso(rec, open->fileName, {.append = true}, index, open->tableIndex));
    // A stem that is already running is refused with a message, not opened twice.
    EXPECT_EQ(contests.Open(wwdx), nullptr);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{std::string(contestmsg::kAlreadyRunning)});
    contests.Close(open);
    EXPECT_EQ(contests.openCount(), 0);
    // After Close, opening again reads the logged QSO from the file into a new session.
    open = contests.Open(wwdx);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->session.count(), 1u);
    // Duplicates are looked up by call, band and mode.
    EXPECT_TRUE(open->session.isDuplicate("DL1ABC", 4, 0));
}

// What the log store writes into an open contest's file reaches its session at once.
TEST(ContestModule, LoggedChangedAndRemovedQsosFollowTheLogStore) {
    TestLog t;
    ContestModule contests({t.files, t.messages, t.logs(), t.stationNumber});
    // Without this observer the session would not see what the store writes. It is removed at the
    // end because contests is destroyed before t.
    t.logs().addObserver(contests);
    OpenContest* open = contests.Open(Selection("CQ World Wide WPX", 0, kAllContestBands, 0, 2026));
    ASSERT_NE(open, nullptr);
    auto log = [&](const char* call, const char* sent, int index) {
        QsoRecord rec = QsoRecordBuilder().call(call).band(4).mode(0);
        rec.ordinary = 0;
        rec.sentNr.assign(sent);
        // A negative index appends; the index of an existing record rewrites that record in place.
        const bool append = index < 0;
        return t.logs().WriteQso(rec, open->fileName, {.append = append}, index, open->tableIndex);
    };
    ASSERT_TRUE(log("DL1ABC", "001", -1));
    ASSERT_TRUE(log("F5XYZ", "002", -1));
    EXPECT_EQ(open->session.count(), 2u);
    EXPECT_TRUE(open->session.isDuplicate("DL1ABC", 4, 0));
    // With two QSOs logged, the serial proposed for the third is 003, three digits like the sent
    // numbers.
    EXPECT_EQ(open->session.proposedSent(3), "003");

    // Change mode takes the QSO out; logging it rewrites it in place under its new call.
    QsoRecord first;
    bool present = false;
    ASSERT_TRUE(t.logs().ReadQsoAt(first, open->fileName, 0, present));
    // Announcing the removal takes DL1ABC out of the session while the file still holds it.
    t.logs().AnnounceRemoved(first, open->tableIndex, 0);
    EXPECT_FALSE(open->session.isDuplicate("DL1ABC", 4, 0));
    // Rewriting record 0 as DL1ABD enters it again. The count stays 2, and the old call is no
    // longer a duplicate.
    ASSERT_TRUE(log("DL1ABD", "001", 0));
    EXPECT_TRUE(open->session.isDuplicate("DL1ABD", 4, 0));
    EXPECT_FALSE(open->session.isDuplicate("DL1ABC", 4, 0));
    EXPECT_EQ(open->session.count(), 2u);

    // A yearly log's QSO is none of the contest's.
    QsoRecord daily = QsoRecordBuilder().call("K1AB").band(4).mode(0);
    int index = -1, table = 0;
    // A yearly log is made on the fly and its table index comes back in table. Its QSO does not
    // reach the contest's session.
    ASSERT_TRUE(t.logs().WriteQso(daily, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
    EXPECT_FALSE(open->session.isDuplicate("K1AB", 4, 0));
    t.logs().removeObserver(contests);
}

TEST(ContestModule, AtMostAHundredOpenContests) {
    TestLog t;
    ContestModule contests({t.files, t.messages, t.logs(), t.stationNumber});
    // Each opening needs its own stem, so codes from Q000 upward (four characters plus the
    // terminator in code[5]) give kMaxContestWindows distinct files.
    for (int i = 0; i < kMaxContestWindows; ++i) {
        char code[5];
        std::snprintf(code, sizeof code, "Q%03d", i);
        ASSERT_NE(contests.Open(Selection(" Check Log HF", 3, kAllContestBands, 0, 2026, code)), nullptr) << i;
    }
    // One more opening, of another contest, is refused with the no-more message.
    EXPECT_EQ(contests.Open(Selection("CQ World Wide WPX", 0, kAllContestBands, 0, 2026)), nullptr);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{std::string(contestmsg::kNoMoreOpenings)});
    EXPECT_FALSE(std::filesystem::exists(t.dir / "WPX_26C_.ORV"));  // nothing made for a refusal
}

// While the network runs, the first QTC exchange of the program run is told once that only one
// station may exchange QTCs; without the network nothing is said.
TEST(ContestModule, QtcOnTheNetworkIsToldOnce) {
    TestLog t;
    ContestModule contests({t.files, t.messages, t.logs(), t.stationNumber});
    // Without the network nothing is said. The first call with it shows the message, and later
    // calls stay silent.
    contests.WarnQtcOnNetwork(false);
    EXPECT_TRUE(t.messages.texts().empty());
    contests.WarnQtcOnNetwork(true);
    contests.WarnQtcOnNetwork(true);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Attention: QTC exchange only on one PC possible !"});
}

TEST(ContestModule, DeletingAContestLogAsksTwiceAndTakesItsQtcFileAlong) {
    TestLog t;
    t.enableBackup();
    ContestModule contests({t.files, t.messages, t.logs(), t.stationNumber});
    const ContestSelection waedc = Selection("WAEDC - Europa DX", 0, kAllContestBands, 0, 2026);
    OpenContest* open = contests.Open(waedc);
    ASSERT_NE(open, nullptr);
    // QTC files sit beside the contest file in both folders, for the deletion to take along.
    for (const std::string& dir : {t.dir.path(), t.backupDir()}) WriteAll(dir + "EUDX26C_.QTC", {'1'});

    // An open contest is not deleted.
    EXPECT_EQ(contests.DeleteContestLog("EUDX26C_"), ContestDeletion::Declined);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{std::string(contestmsg::kCloseFirst)});
    contests.Close(open);

    const std::string name = "WAEDC - Europa DX";
    struct Case {
        std::vector<Answer> answers;
        ContestDeletion outcome;
    } const declined[] = {{{Answer::No}, ContestDeletion::Declined},
                          {{Answer::Yes, Answer::No}, ContestDeletion::Declined},
                          {{Answer::Yes, Answer::Abort}, ContestDeletion::Declined}};
    // A No to the first question, or anything but Yes to the second, declines and leaves the file.
    for (const Case& c : declined) {
        t.messages.clear();
        t.messages.answers = {c.answers.begin(), c.answers.end()};
        EXPECT_EQ(contests.DeleteContestLog("EUDX26C_"), c.outcome);
        EXPECT_TRUE(std::filesystem::exists(t.dir / "EUDX26C_.ORV"));
    }

    // The first deletion fails: said, and the backup is left as it is.
    t.messages.clear();
    t.messages.answers = {Answer::Yes, Answer::Yes};
    // The first remove fails with EIO. The result is Failed with the failure message, and the
    // backup twin is left as it is.
    t.files.failAt(FaultyFiles::Op::Remove, 1, EIO);
    EXPECT_EQ(contests.DeleteContestLog("EUDX26C_"), ContestDeletion::Failed);
    EXPECT_EQ(t.messages.texts().back(), contestmsg::kDeletionFailed);
    EXPECT_TRUE(std::filesystem::exists(t.backupDir() + "EUDX26C_.ORV"));

    t.messages.clear();
    t.messages.answers = {Answer::Yes, Answer::Yes};
    // The stem is matched in any letter case.
    EXPECT_EQ(contests.DeleteContestLog("eudx26c_"), ContestDeletion::Deleted);
    // Two confirmations come first, then the notice that the files are gone.
    ASSERT_EQ(t.messages.asked.size(), 3u);
    EXPECT_EQ(t.messages.asked[0].text, "Are you sure to DELETE ALL logged data of contest " + name + " ? ? ?");
    EXPECT_EQ(t.messages.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(t.messages.asked[1].text, "LAST WARNING:\r\nDo you really want to DESTROY irretrievable the log of contest " +
                                            name + " ? ? ?\r\n\r\n(This will also force a new start of Orvane)");
    EXPECT_EQ(t.messages.asked[1].kind, MessageKind::Warning);
    EXPECT_EQ(t.messages.asked[2].text, contestmsg::kLogFilesDeleted);
    for (const std::string& dir : {t.dir.path(), t.backupDir()}) {
        EXPECT_FALSE(std::filesystem::exists(dir + "EUDX26C_.ORV")) << dir;
        EXPECT_FALSE(std::filesystem::exists(dir + "EUDX26C_.QTC")) << dir;  // no stale QTCs for a new contest
    }
    // The file is also dropped from the table of known files, and FindLogFile gives 0 for it.
    EXPECT_EQ(t.logs().FindLogFile("EUDX26C_.ORV"), 0);
}

// A twin that cannot be deleted is said: restoring the backup would bring the contest back.
TEST(ContestModule, ATwinLeftBehindIsSaid) {
    TestLog t;
    t.enableBackup();
    ContestModule contests({t.files, t.messages, t.logs(), t.stationNumber});
    // Opened and closed at once only to make the file and its twin.
    contests.Close(contests.Open(Selection("CQ World Wide DX", 0, kAllContestBands, 0, 2026)));
    t.messages.answers = {Answer::Yes, Answer::Yes};
    // Removes matched by BACKUP fail with EIO, so only the twin stays.
    t.files.failPath(FaultyFiles::Op::Remove, "BACKUP", EIO);
    EXPECT_EQ(contests.DeleteContestLog("WWDX26C_"), ContestDeletion::Deleted);
    // Messages 0 and 1 are the two questions. The failed twin is reported before the final notice,
    // and the deletion still counts as done.
    EXPECT_EQ(t.messages.texts().at(2), "Deletion of the backup file " + t.backupDir() + "WWDX26C_.ORV failed.");
    EXPECT_EQ(t.messages.texts().at(3), contestmsg::kLogFilesDeleted);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "WWDX26C_.ORV"));
}

TEST(ContestModule, Titles) {
    // In these titles mode 0 shows as CW, 1 as FONE, 2 as REST and 3 as MIXED. Band 3 shows as 14
    // MHz and band 7 as 144 MHz. A check log shows its own code, and the code REG3 gives Mar.
    EXPECT_EQ(ContestTitle(Selection("CQ World Wide DX", 0, kAllContestBands, 0, 2026)), "CQ-WW-DX  - All Bands - CW");
    EXPECT_EQ(ContestTitle(Selection("CQ World Wide DX", 2, 3, 0, 2026)), "CQ-WW-DX  - 14 MHz - REST");
    EXPECT_EQ(ContestTitle(Selection(" Check Log VHF", 3, 7, 0, 2026, "MYCL")), "Check Log MYCL - 144 MHz - MIXED");
    EXPECT_EQ(ContestTitle(Selection("Regional VHF Contest", 1, kAllContestBands, 0, 2026, "REG3")),
              "Region. VHF Mar - All Bands - FONE");
}

}  // namespace
}  // namespace orvane
