// The check of every log file against its twin, and the repair that follows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/CompanionFile.h"
#include "log/LogCheck.h"
#include "log/LogRepair.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// Builds a raw log file image from copies of the records: each is padded, optionally given its
// checksum, and encoded back to back. Passing false keeps whatever checksum the record carried.
std::vector<std::uint8_t> Bytes(std::vector<QsoRecord> recs, bool fixChecksum = true) {
    std::vector<std::uint8_t> out;
    for (QsoRecord& r : recs) {
        PadQsoRecord(r);
        if (fixChecksum) SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// Gives n QSOs with calls K0, K1, … and minute i mod 60, so the first 60 differ in time as well as
// in call.
std::vector<QsoRecord> Qsos(int n) {
    std::vector<QsoRecord> v;
    for (int i = 0; i < n; ++i) v.push_back(QsoRecordBuilder().call("K" + std::to_string(i)).time(10, i % 60));
    return v;
}

// A repair chooser that records every view it is shown and answers from a script, front first.
// With the script used up it aborts, unless takeOffered is set; then it picks the first offered
// button in the order primary, backup, accept.
class ScriptedChooser final : public RepairChooser {
public:
    RepairChoice choose(const RepairView& view) override {
        views.push_back(view);
        if (choices.empty() && takeOffered) {
            if (view.offerTakePrimary) return RepairChoice::TakePrimary;
            if (view.offerTakeBackup) return RepairChoice::TakeBackup;
            return RepairChoice::Accept;
        }
        if (choices.empty()) return RepairChoice::Abort;
        RepairChoice c = choices.front();
        choices.erase(choices.begin());
        return c;
    }
    std::vector<RepairChoice> choices;
    std::vector<RepairView> views;
    bool takeOffered = false;  // once the script is used up: the first offered button
};

// Each test starts with a log whose backup is switched on.
class LogCheckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        t.enableBackup();
    }
    // Writes the primary and, when one is given, its twin into the backup directory, then
    // registers the name with the log table so that a check sees it.
    void files(const std::vector<std::uint8_t>& primary, std::optional<std::vector<std::uint8_t>> backup,
               const std::string& name = "LOG_2026.ORV") {
        WriteAll(t.dir / name, primary);
        if (backup) WriteAll(t.backupDir() + name, *backup);
        t.logs().table().registerFile(name, 0);
    }
    // Checks every registered log without a progress window.
    LogCheckResult check() { return CheckLogs(t.logs(), t.files, nullptr); }
    // True only when both twins are byte-equal and every record of the primary, decoded at steps
    // of kQsoRecordSize, is accepted by ValidateQsoRecord.
    bool twinsEqualAndValid(const std::string& name = "LOG_2026.ORV") {
        auto p = ReadAll(t.dir / name);
        if (p != ReadAll(t.backupDir() + name)) return false;
        for (std::size_t off = 0; off < p.size(); off += kQsoRecordSize) {
            QsoRecord r = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(p.data() + off, kQsoRecordSize));
            if (!ValidateQsoRecord(r, true).ok) return false;
        }
        return true;
    }
    TestLog t;
};

TEST_F(LogCheckFixture, IdenticalTwinsAreOk) {
    auto bytes = Bytes(Qsos(3));
    files(bytes, bytes);
    LogCheckResult r = check();
    EXPECT_EQ(r.lines, std::vector<std::string>{"LOG_2026.ORV: Ok"});
    EXPECT_EQ(r.summary, "All files ok.");
    EXPECT_TRUE(r.ok());
}

// With the progress window each file is named as it is checked; the window goes at the end.
TEST_F(LogCheckFixture, ProgressNamesEachFile) {
    // Two registered files; the progress lines are expected in the order shown, one per file.
    auto bytes = Bytes(Qsos(3));
    files(bytes, bytes);
    files(bytes, bytes, "LOG_2025.ORV");
    EXPECT_TRUE(CheckLogs(t.logs(), t.files, nullptr, &t.progress).ok());
    EXPECT_EQ(t.progress.shown,
              (std::vector<std::string>{"Checking LOG_2026.ORV | Please wait ...", "Checking LOG_2025.ORV | Please wait ..."}));
    EXPECT_FALSE(t.progress.visible);
}

// Each case leaves one twin faulty in one way. The header line ends in ": " and is followed by one
// indented line per error, so errors equals the number of lines after the header.
TEST_F(LogCheckFixture, ReportLinesOfEachFault) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> primary;
        std::optional<std::vector<std::uint8_t>> backup;
        std::vector<std::string> lines;
        long errors;
    };
    auto base = Qsos(3);
    auto day32 = base;
    day32[1].date.day = 32;
    auto deleted = base;
    // A call length of 0 is the deleted record of this case's label.
    deleted[2].callSign.length = 0;
    auto contest = base;
    // ordinary 0 is the contest kind, which is inconsistent in a yearly log.
    contest[0].ordinary = 0;
    auto badChecksum = Bytes(base);
    // Flips one bit at byte 200 of record 1 (records are 364 bytes), after the checksum was set.
    badChecksum[364 + 200] ^= 0x40;
    auto torn = Bytes(base);
    // Cutting 10 bytes leaves two whole records and a torn third, which gives two errors: the
    // count and a destroyed QSO.
    torn.resize(torn.size() - 10);
    const Case cases[] = {
        {"backup missing", Bytes(base), std::nullopt, {"LOG_2026.ORV: ", "  Backup file missing."}, 1},
        {"different sizes: 10 and 12 records are read over 12 positions",
         Bytes(Qsos(10)),
         Bytes(Qsos(12)),
         {"LOG_2026.ORV: ", "  Different QSO number: Primary 10 - Backup 12"},
         1},
        {"an empty backup of a log of three", Bytes(base), Bytes({}),
         {"LOG_2026.ORV: ", "  Different QSO number: Primary 3 - Backup 0"}, 1},
        {"bad checksum in the primary",
         badChecksum,
         Bytes(base),
         {"LOG_2026.ORV: ", "  Primary file: 1 possibly distorted QSOs."},
         1},
        {"day 32 in the backup",
         Bytes(base),
         Bytes(day32),
         {"LOG_2026.ORV: ", "  Backup file: 1 possibly distorted QSOs."},
         1},
        {"deleted on one side only",
         Bytes(base),
         Bytes(deleted),
         {"LOG_2026.ORV: ", "  1 QSOs different in primary and backup file."},
         1},
        {"contest QSO in a yearly log",
         Bytes(contest),
         Bytes(contest),
         {"LOG_2026.ORV: ", "  1 internal inconsistencies - no problem to repair."},
         1},
        {"torn last record in the primary",
         torn,
         Bytes(base),
         {"LOG_2026.ORV: ", "  Different QSO number: Primary 2 - Backup 3",
          "  Primary file: 1 not readable (destroyed) QSOs."},
         2},
    };
    // Each case gets its own log, so registered files and written twins don't carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLog fresh;
        fresh.enableBackup();
        WriteAll(fresh.dir / "LOG_2026.ORV", c.primary);
        if (c.backup) WriteAll(fresh.backupDir() + "LOG_2026.ORV", *c.backup);
        fresh.logs().table().registerFile("LOG_2026.ORV", 0);
        LogCheckResult r = CheckLogs(fresh.logs(), fresh.files, nullptr);
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(r.summary, std::to_string(c.errors) + " errors detected above.");
        EXPECT_FALSE(r.ok());  // the Repair button is shown
        // A missing backup must stay missing, because checking writes nothing.
        EXPECT_FALSE(std::filesystem::exists(fresh.backupDir() + "LOG_2026.ORV") && !c.backup)
            << "the check created a backup";
    }
}

// Under the name CQWW2026.ORV, records with ordinary 0 raise no fault, unlike in LOG_2026.ORV.
TEST_F(LogCheckFixture, ContestFilesExpectContestQsos) {
    auto contest = Qsos(2);
    for (auto& r : contest) r.ordinary = 0;
    auto bytes = Bytes(contest);
    files(bytes, bytes, "CQWW2026.ORV");
    EXPECT_TRUE(check().ok());
}

// Only the name of record 1 differs. Its row (13) carries the marker "/=" and the backup value in
// quotes, and an unchanged row (4) has no marker. Both sides are offered, not Accept.
TEST_F(LogCheckFixture, RepairTakesTheChosenSideIntoBothFiles) {
    auto primary = Qsos(3);
    auto backup = primary;
    backup[1].name = "Wrong";
    files(Bytes(primary), Bytes(backup));
    ScriptedChooser chooser;
    chooser.choices = {RepairChoice::TakePrimary};
    RepairResult r = RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    EXPECT_FALSE(r.aborted);
    ASSERT_EQ(chooser.views.size(), 1u);
    const RepairView& v = chooser.views[0];
    EXPECT_TRUE(v.differences);
    EXPECT_TRUE(v.offerTakePrimary && v.offerTakeBackup);
    EXPECT_FALSE(v.offerAccept);
    EXPECT_EQ(v.index, 1u);
    EXPECT_EQ(v.rows[13].label, "name");
    EXPECT_EQ(v.rows[13].marker, "/=");
    EXPECT_EQ(v.rows[13].backup, "\"Wrong\"");
    EXPECT_EQ(v.rows[4].marker, "");
    EXPECT_TRUE(twinsEqualAndValid());
    EXPECT_TRUE(check().ok());
}

// Byte 100 of record 1 lies in the name's padding, per the comment below, so only the checksum
// fails and Accept is offered. Record 2's kind is fixed silently: the first byte of record 2 in
// the primary becomes 1.
TEST_F(LogCheckFixture, RepairAcceptsRepairedValuesAndFixesTheKindWithoutAQuestion) {
    auto primary = Qsos(3);
    primary[2].ordinary = 0;  // a contest QSO in the yearly log
    auto bad = Bytes(primary);
    bad[364 + 100] ^= 0x01;   // record 1: a padding byte of the name, so only the checksum is off
    auto good = Bytes(primary);
    files(bad, good);
    ScriptedChooser chooser;
    chooser.choices = {RepairChoice::Accept};
    RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    ASSERT_EQ(chooser.views.size(), 1u);  // the kind of record 2 is fixed without a question
    EXPECT_TRUE(chooser.views[0].offerAccept);
    EXPECT_TRUE(twinsEqualAndValid());
    auto fixed = ReadAll(t.dir / "LOG_2026.ORV");
    EXPECT_EQ(fixed[2 * 364], 1);
}

TEST_F(LogCheckFixture, ChecksumOnlyFaultIsMarkedAndRewritten) {
    auto recs = Qsos(2);
    auto bytes = Bytes(recs);
    bytes[364 + 362] ^= 0xFF;  // the checksum word itself
    auto backup = bytes;
    files(bytes, backup);
    ScriptedChooser chooser;
    chooser.choices = {RepairChoice::Accept};
    RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    // The checksum row (35) is marked "!!!". Both twins are alike, so there is no side to take and
    // only Accept is offered.
    ASSERT_EQ(chooser.views.size(), 1u);
    const RepairView& v = chooser.views[0];
    EXPECT_FALSE(v.differences);
    EXPECT_TRUE(v.offerAccept);
    EXPECT_FALSE(v.offerTakePrimary || v.offerTakeBackup);
    EXPECT_EQ(v.rows[35].label, "checksum");
    EXPECT_EQ(v.rows[35].marker, "!!!");
    EXPECT_TRUE(twinsEqualAndValid());
}

// With ordinary 0 in both twins of a yearly log, the repair neither shows a view nor asks a
// question, and the check passes afterwards.
TEST_F(LogCheckFixture, InconsistentKindIsFixedWithoutAQuestion) {
    auto recs = Qsos(2);
    recs[0].ordinary = 0;
    auto bytes = Bytes(recs);
    files(bytes, bytes);
    ScriptedChooser chooser;
    RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    EXPECT_TRUE(chooser.views.empty());
    EXPECT_TRUE(t.messages.asked.empty());
    EXPECT_TRUE(check().ok());
}

// Answering Yes copies the primary byte for byte into the backup, and no record comparison
// follows, so no view is shown.
TEST_F(LogCheckFixture, MissingBackupIsCopiedOnYesAndNothingComparedThen) {
    auto bytes = Bytes(Qsos(3));
    files(bytes, std::nullopt);
    ScriptedChooser chooser;
    t.messages.answers = {Answer::Yes};
    RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].text,
              "Backup file LOG_2026.ORV missing.\r\nCopy primary log file to generate a new backup file ?");
    EXPECT_EQ(t.messages.asked[0].buttons, Buttons::YesNoAbort);
    EXPECT_EQ(ReadAll(t.backupDir() + "LOG_2026.ORV"), bytes);
    EXPECT_TRUE(chooser.views.empty());
}

// Record 9 differs in name, and records 10 and 11 exist only in the backup. Ignore lets the size
// question go on, and then one view is shown for each of records 9, 10 and 11.
TEST_F(LogCheckFixture, DifferentSizesAreRepairedOverTheCommonPartThenGetTheMissingRecords) {
    auto p = Qsos(10);
    auto b = Qsos(12);
    b[9].name = "X";
    files(Bytes(p), Bytes(b));
    ScriptedChooser chooser;
    chooser.choices = {RepairChoice::TakeBackup, RepairChoice::TakeBackup, RepairChoice::TakeBackup};
    t.messages.answers = {Answer::Ignore};
    RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].text,
              "LOG_2026.ORV: Different QSO number: Primary 10 - Backup 12\r\n"
              "Finish Orvane, save both files, check file dates/times\r\n"
              "Copy the valid file to the outdated file.");
    ASSERT_EQ(chooser.views.size(), 3u);
    EXPECT_EQ(chooser.views[0].index, 9u);
    // Past the end of the primary only the backup's record can be taken.
    EXPECT_EQ(chooser.views[1].index, 10u);
    // Past the primary's end its rows read "(missing)", and neither the primary nor Accept is
    // offered.
    EXPECT_FALSE(chooser.views[1].offerTakePrimary || chooser.views[1].offerAccept);
    EXPECT_TRUE(chooser.views[1].offerTakeBackup);
    EXPECT_EQ(chooser.views[1].rows[4].primary, "(missing)");
    // The primary grows to the backup's 12 whole records.
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV").size(), 12u * 364);
    EXPECT_TRUE(twinsEqualAndValid());
    EXPECT_TRUE(check().ok());
}

TEST_F(LogCheckFixture, RepairOfTwinsOfDifferentLengthsLeavesThemByteIdentical) {
    struct Case {
        const char* what;
        std::size_t primaryBytes;
        std::size_t backupBytes;
    };
    // Each case cuts or extends the same three-record image. The result is expected to be the
    // longer side rounded down to whole records. For example, 2r+100 against 3r gives 3r, and 3r
    // against 3r+17 drops the torn 17 bytes.
    const std::size_t r = kQsoRecordSize;
    const Case cases[] = {
        {"a log of three, an empty backup", 3 * r, 0},
        {"an empty log, a backup of three", 0, 3 * r},
        {"a torn record behind the shorter primary", 2 * r + 100, 3 * r},
        {"a torn record behind the longer backup", 3 * r, 1 * r + 5},
        {"equal counts, a torn record in the backup", 3 * r, 3 * r + 17},
    };
    const auto full = Bytes(Qsos(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLog fresh;
        fresh.enableBackup();
        // Truncates or extends the image to n bytes; extension fills with 0x5A, so a torn record
        // holds junk.
        auto cut = [&full](std::size_t n) {
            auto v = full;
            v.resize(n, 0x5A);
            return v;
        };
        WriteAll(fresh.dir / "LOG_2026.ORV", cut(c.primaryBytes));
        WriteAll(fresh.backupDir() + "LOG_2026.ORV", cut(c.backupBytes));
        fresh.logs().table().registerFile("LOG_2026.ORV", 0);
        ASSERT_FALSE(CheckLogs(fresh.logs(), fresh.files, nullptr).ok());
        ScriptedChooser chooser;
        // Every view is answered with its first offered side, and any question with Ignore.
        chooser.takeOffered = true;
        fresh.messages.answers = {Answer::Ignore};
        EXPECT_FALSE(RepairLogs(fresh.logs(), fresh.files, fresh.messages, chooser, nullptr, false).aborted);
        auto primary = ReadAll(fresh.dir / "LOG_2026.ORV");
        EXPECT_EQ(primary, ReadAll(fresh.backupDir() + "LOG_2026.ORV"));
        EXPECT_EQ(primary.size(), std::max(c.primaryBytes, c.backupBytes) / r * r);
        EXPECT_TRUE(CheckLogs(fresh.logs(), fresh.files, nullptr).ok());
    }
}

TEST_F(LogCheckFixture, RepairKeepsTheKeyOfRecordsOfOlderVersions) {
    // Before version 6 the stamp second is not stored but taken from the record's position.
    auto recs = Qsos(3);
    for (auto& r : recs) {
        r.versionMajor = 5;
        r.stampSecond = 77;  // whatever the byte held
    }
    auto backup = recs;
    backup[1].name = "Other";
    files(Bytes(recs), Bytes(backup));
    QsoRecord asRead = recs[1];
    asRead.stampSecond = 2;  // (1 mod 30) * 2
    // The key computed with the position-derived second is the key the repaired record must keep.
    const std::int32_t key = QsoKey(asRead);
    ScriptedChooser chooser;
    chooser.choices = {RepairChoice::TakePrimary};
    RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    ASSERT_EQ(chooser.views.size(), 1u);
    EXPECT_TRUE(twinsEqualAndValid());
    auto bytes = ReadAll(t.dir / "LOG_2026.ORV");
    QsoRecord repaired = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data() + kQsoRecordSize,
                                                                                        kQsoRecordSize));
    // The rewritten record carries the current version and stores second 2 explicitly, so its key
    // is unchanged.
    EXPECT_EQ(repaired.versionMajor, kProgramVersionMajor);
    EXPECT_EQ(repaired.stampSecond, 2);
    EXPECT_EQ(QsoKey(repaired), key);
}

TEST_F(LogCheckFixture, AnUnreadableRecordIsNeverWrittenOverAGoodOne) {
    auto recs = Qsos(2);
    auto bytes = Bytes(recs);
    files(bytes, bytes);
    // Record 0 of the primary cannot be read; the user ignores that and is offered only the backup.
    t.files.failPath(FaultyFiles::Op::Read, t.dir.path() + "LOG_2026.ORV", EIO);
    t.messages.answers = {Answer::Ignore, Answer::Ignore};
    ScriptedChooser chooser;
    // The script asks for the primary even where it is not offered; the backup is checked
    // afterwards to be unchanged.
    chooser.choices = {RepairChoice::TakePrimary, RepairChoice::TakePrimary};
    RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    ASSERT_FALSE(chooser.views.empty());
    EXPECT_FALSE(chooser.views[0].offerTakePrimary);
    EXPECT_TRUE(chooser.views[0].offerTakeBackup);
    EXPECT_EQ(chooser.views[0].rows[4].primary, "(not readable)");
    t.files.reset();
    EXPECT_EQ(ReadAll(t.backupDir() + "LOG_2026.ORV"), bytes);
    EXPECT_EQ(t.messages.asked[0].text,
              "Read of primary file LOG_2026.ORV failed by operating system.\r\n"
              "Finish Orvane, save log files, check/repair file system.\r\nPossibly restore backup file.");
}

// The shared file gets one Error message.
TEST_F(LogCheckFixture, RepairRefusesAFileTheNetworkShares) {
    auto bytes = Bytes(Qsos(1));
    files(bytes, bytes);
    t.logs().setNetwork(true, "LOG_2026");
    ScriptedChooser chooser;
    RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, false);
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
}

// With the last argument true and backup off, the run first asks to confirm the backup path. Abort
// returns aborted and leaves the backup off, while Yes switches it on.
TEST_F(LogCheckFixture, BackupSwitchedOffIsConfirmedFirst) {
    auto bytes = Bytes(Qsos(1));
    files(bytes, bytes);
    t.messages.answers = {Answer::Abort};
    t.logs().setBackupOn(false);
    ScriptedChooser chooser;
    RepairResult r = RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, true);
    EXPECT_TRUE(r.aborted);
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].text, "Backup re-enabled.\r\nBackup path " + t.backupDir() + " valid ?");
    EXPECT_FALSE(t.logs().backupOn());
    t.messages.clear();
    t.messages.answers = {Answer::Yes};
    EXPECT_FALSE(RepairLogs(t.logs(), t.files, t.messages, chooser, nullptr, true).aborted);
    EXPECT_TRUE(t.logs().backupOn());
    EXPECT_EQ(t.messages.asked.size(), 1u);  // asked once, then on for the other files
}

// The companion of extra fields is checked against its twin with its log, and the repair
// makes the two alike: the later state of an append-only file wins, else the companion.
TEST_F(LogCheckFixture, CompanionTwinsAreCheckedAndRepaired) {
    // Each case lists the faults the check should report and the text that both companions hold
    // after repair. When one twin's entries begin the other's, the longer one wins; torn tails are
    // cut; a missing side is copied from the other; when they are apart, the primary's companion
    // wins.
    const std::string a = CompanionEntryText({"K1A 20260105 0700 4 0", "<SOTA_REF:10>W7W/LC-001"});
    const std::string b = CompanionEntryText({"K1B 20260105 0701 4 0", "<POTA_REF:6>K-0001"});
    const std::string head = "  Extra fields file LOG_2026.ADX: ";
    struct Case {
        const char* what;
        std::optional<std::string> own, twin;
        std::vector<std::string> faults;
        std::string repaired;
    };
    const Case cases[] = {
        {"alike", a + b, a + b, {}, a + b},
        {"twin missing", a, std::nullopt, {head + "backup file missing."}, a},
        {"twin behind", a + b, a, {head + "primary and backup file differ."}, a + b},
        {"companion behind", a, a + b, {head + "primary and backup file differ."}, a + b},
        {"torn tail", a + b.substr(0, 20), a, {head + "incomplete last entry in primary file."}, a},
        {"companion lost", std::nullopt, a, {head + "primary file missing."}, a},
        {"apart", a, b, {head + "primary and backup file differ."}, a},
    };
    auto bytes = Bytes(Qsos(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLog fresh;
        fresh.enableBackup();
        WriteAll(fresh.dir / "LOG_2026.ORV", bytes);
        WriteAll(fresh.backupDir() + "LOG_2026.ORV", bytes);
        fresh.logs().table().registerFile("LOG_2026.ORV", 0);
        // An absent text writes no file, so that side is missing.
        auto put = [](const std::string& path, const std::optional<std::string>& text) {
            if (text) WriteAll(path, std::vector<std::uint8_t>(text->begin(), text->end()));
        };
        put(fresh.dir / "LOG_2026.ADX", c.own);
        put(fresh.backupDir() + "LOG_2026.ADX", c.twin);

        LogCheckResult r = CheckLogs(fresh.logs(), fresh.files, nullptr);
        // Without faults the header reads "Ok"; otherwise it ends in ": " and the faults follow.
        std::vector<std::string> expected{c.faults.empty() ? "LOG_2026.ORV: Ok" : "LOG_2026.ORV: "};
        expected.insert(expected.end(), c.faults.begin(), c.faults.end());
        EXPECT_EQ(r.lines, expected);
        EXPECT_EQ(r.errors, static_cast<long>(c.faults.size()));

        ScriptedChooser chooser;
        // An empty script aborts on any view, so a run that is not aborted shows that companion
        // repairs need no view; they also need no question.
        EXPECT_FALSE(RepairLogs(fresh.logs(), fresh.files, fresh.messages, chooser, nullptr, false).aborted);
        EXPECT_TRUE(fresh.messages.asked.empty());
        auto text = [](const std::string& path) {
            auto v = ReadAll(path);
            return std::string(v.begin(), v.end());
        };
        EXPECT_EQ(text(fresh.dir / "LOG_2026.ADX"), c.repaired);
        EXPECT_EQ(text(fresh.backupDir() + "LOG_2026.ADX"), c.repaired);
        EXPECT_TRUE(CheckLogs(fresh.logs(), fresh.files, nullptr).ok());
    }
}

}  // namespace
}  // namespace orvane
