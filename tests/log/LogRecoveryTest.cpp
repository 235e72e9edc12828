// Bringing the files back after a crash or a failed write: torn tails saved and cut off, twins
// that fell behind caught up, a sort stopped between its renames finished, and a twin that a
// failed write left half a record longer cut back.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogCheck.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

using Op = FaultyFiles::Op;
using Bytes = std::vector<std::uint8_t>;

// Encodes one record per call, each padded and given its checksum before encoding, and joins them
// in order, 364 bytes each.
Bytes Records(std::initializer_list<const char*> calls) {
    Bytes out;
    for (const char* call : calls) {
        QsoRecord r = QsoRecordBuilder().call(call);
        PadQsoRecord(r);
        SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// Returns the first n bytes of b. n must not exceed b.size().
Bytes Head(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Fixture for tests that use one TestLog. Tests with several cases build a fresh TestLog per case,
// so each starts from empty directories.
class LogRecovery : public ::testing::Test {
protected:
    bool append(const char* call) {
        QsoRecord rec = QsoRecordBuilder().call(call);
        int index = -1, table = t.logs().FindLogFile("LOG_2026.ORV");
        // No announce flag here, so creating the file shows no message box and only recovery
        // messages reach t.messages.
        return t.logs().WriteQso(rec, "LOG_2026.ORV", {.create = true, .append = true}, index, table);
    }
    std::vector<std::string> notes() const {
        std::vector<std::string> out;
        // Collects the texts of the recoveries that the scan recorded for the start-up messages.
        for (const auto& r : t.logFiles.recoveries()) out.push_back(r.text);
        return out;
    }
    std::string log() const { return t.dir / "LOG_2026.ORV"; }
    std::string twin() const { return t.backupDir() + "LOG_2026.ORV"; }

    TestLog t;
};

TEST_F(LogRecovery, TheScanKeepsTheWholeRecordsOfATornFileAndSavesItsTail) {
    const Bytes whole = Records({"A1A", "B2B", "C3C"});
    // Tails of 1, 200 and 363 bytes run from the smallest possible tail to one byte short of a
    // record, each behind three whole records.
    for (std::size_t tail : {1u, 200u, 363u}) {
        SCOPED_TRACE(tail);
        TestLog fresh;
        Bytes torn = whole;
        for (std::size_t i = 0; i < tail; ++i) torn.push_back(static_cast<std::uint8_t>(i * 7));
        WriteAll(fresh.dir / "LOG_2025.ORV", torn);
        // The scan returns 3 here, the number of whole records. The file is cut back to exactly
        // those records and stays registered.
        EXPECT_EQ(fresh.logs().ScanLogFiles(), 3);
        ASSERT_EQ(fresh.logs().table().count(), 1);
        EXPECT_EQ(fresh.logs().table().at(1).name, "LOG_2025.ORV");
        EXPECT_EQ(ReadAll(fresh.dir / "LOG_2025.ORV"), whole);
        // The saved tail is exactly the bytes beyond 3 × 364.
        EXPECT_EQ(ReadAll(fresh.dir / "LOG_2025.TRN"), Bytes(torn.begin() + 3 * 364, torn.end()));
        ASSERT_EQ(fresh.logs().recoveries().size(), 1u);
        EXPECT_EQ(fresh.logs().recoveries()[0].text, "File LOG_2025.ORV: Incomplete last QSO (" + std::to_string(tail) +
                                                         " bytes) saved as LOG_2025.TRN and cut off.");
        EXPECT_FALSE(fresh.logs().recoveries()[0].failed);
        EXPECT_TRUE(fresh.messages.asked.empty());  // said in the start-up messages, not in a box
    }
}

TEST_F(LogRecovery, ASecondTornTailGoesToTheNextFreeName) {
    const Bytes whole = Records({"A1A"});
    for (const char* saved : {"LOG_2026.TRN", "LOG_2026.TR1", "LOG_2026.TR2"}) {
        Bytes torn = whole;
        // saved[11] is the last letter of the expected name, so each round fills its tail with a
        // different byte and the content shows which file received it.
        torn.insert(torn.end(), 10, static_cast<std::uint8_t>(saved[11]));
        WriteAll(log(), torn);
        // Each round tears the log again. The scan takes .TRN first, then .TR1 and .TR2 as the
        // earlier names already exist.
        t.logs().ScanLogFiles();
        EXPECT_EQ(ReadAll(t.dir / saved), Bytes(10, static_cast<std::uint8_t>(saved[11]))) << saved;
    }
    // After three rounds the log is still the one record, because each scan cut off its ten bytes.
    EXPECT_EQ(ReadAll(log()), whole);
}

TEST_F(LogRecovery, AWriteToATornFileSavesTheTailBeforeItAppends) {
    Bytes torn = Records({"A1A", "B2B"});
    torn.insert(torn.end(), 100, 0x55);
    WriteAll(log(), torn);
    // No scan runs first here. The write itself finds the 100-byte tail, saves and cuts it, then
    // appends, and it reports this in a Warning box rather than a start-up note.
    ASSERT_TRUE(append("C3C"));
    EXPECT_EQ(std::filesystem::file_size(log()), 3u * 364);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.TRN"), Bytes(100, 0x55));
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Warning);
    EXPECT_EQ(t.messages.asked[0].text, "File LOG_2026.ORV: Incomplete last QSO (100 bytes) saved as LOG_2026.TRN and cut off.");
}

TEST_F(LogRecovery, ATailThatCannotBeSavedStaysAndNothingIsWritten) {
    Bytes torn = Records({"A1A"});
    torn.insert(torn.end(), 5, 0x11);
    WriteAll(log(), torn);
    // Opening any path containing .TRN fails with EACCES, so the tail cannot be saved.
    t.files.failPath(Op::Open, ".TRN", EACCES);
    EXPECT_EQ(t.logs().ScanLogFiles(), 1);  // the year stays, by its whole records
    EXPECT_EQ(t.logs().table().count(), 1);
    ASSERT_EQ(t.logs().recoveries().size(), 1u);
    // The recovery is marked failed and, unlike a saved tail, is also shown in a message box.
    EXPECT_TRUE(t.logs().recoveries()[0].failed);
    EXPECT_EQ(t.messages.texts(),
              std::vector<std::string>{"File LOG_2026.ORV: Incomplete last QSO could not be saved and cut off. Check drive !"});
    t.messages.clear();
    EXPECT_FALSE(append("B2B"));  // the fragment is never written over
    // The log still holds the torn bytes exactly.
    EXPECT_EQ(ReadAll(log()), torn);
}

// A twin that is shorter than the log and matches its start is completed from the log, both at the
// scan and at the next write.
TEST_F(LogRecovery, ATwinThatIsAStrictPrefixIsCaughtUp) {
    const Bytes full = Records({"A1A", "B2B", "C3C", "D4D"});
    struct Case {
        const char* what;
        Bytes twin;
        std::size_t missing;
    };
    // One whole record plus 100 bytes of the second. Only one whole record exists, so three of the
    // log's four are counted missing.
    Bytes torn = Head(full, 364 + 100);
    const Case cases[] = {
        {"one record short", Head(full, 3 * 364), 1},
        {"a whole batch short", Head(full, 1 * 364), 3},
        {"a torn record short", torn, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs twice, once at the scan and once at the next write, each time in a fresh
        // TestLog.
        for (bool atScan : {true, false}) {
            SCOPED_TRACE(atScan ? "at the scan" : "at the next write");
            TestLog fresh;
            fresh.enableBackup();
            WriteAll(fresh.dir / "LOG_2026.ORV", full);
            WriteAll(fresh.backupDir() + "LOG_2026.ORV", c.twin);
            const std::string said = "Backup file " + fresh.backupDir() + "LOG_2026.ORV caught up with " +
                                     std::to_string(c.missing) + " QSOs of the actual file.";
            Bytes expected = full;
            if (atScan) {
                fresh.logs().ScanLogFiles();
                EXPECT_EQ(fresh.logs().recoveries().back().text, said);
            } else {
                QsoRecord rec = QsoRecordBuilder().call("E5E");
                // table is 0 because no scan has registered the file in this fresh log.
                int index = -1, table = 0;
                ASSERT_TRUE(fresh.logs().WriteQso(rec, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
                // At a write, the catch-up is shown as a message. The count is taken from the log
                // before the E5E append, which the twin then also receives.
                EXPECT_EQ(fresh.messages.texts().back(), said);
                expected = ReadAll(fresh.dir / "LOG_2026.ORV");
                EXPECT_EQ(expected.size(), 5u * 364);
            }
            EXPECT_TRUE(fresh.logs().backupOn());
            EXPECT_EQ(ReadAll(fresh.backupDir() + "LOG_2026.ORV"), expected);
            // Only the torn twin has a partial record. Its tail, the bytes after the first record,
            // is saved as .TRN in the backup directory before the catch-up.
            if (c.twin.size() % 364) { EXPECT_EQ(ReadAll(fresh.backupDir() + "LOG_2026.TRN"), Bytes(torn.begin() + 364, torn.end())); }
        }
    }
}

// A twin that differs inside its bytes, or is longer than the log, is left alone by the scan with
// no note. The next write finds it and turns backup off.
TEST_F(LogRecovery, OnlyARealDifferenceSwitchesTheBackupOff) {
    const Bytes full = Records({"A1A", "B2B", "C3C"});
    Bytes changed = Head(full, 2 * 364);
    // One byte of the second record is flipped, so the two-record twin is shorter than the log but
    // not its prefix.
    changed[364 + 20] ^= 0x01;
    const Bytes longer = Records({"A1A", "B2B", "C3C", "D4D"});
    for (const Bytes& other : {changed, longer}) {
        TestLog fresh;
        fresh.enableBackup();
        WriteAll(fresh.dir / "LOG_2026.ORV", full);
        WriteAll(fresh.backupDir() + "LOG_2026.ORV", other);
        fresh.logs().ScanLogFiles();
        EXPECT_TRUE(fresh.logs().recoveries().empty());
        EXPECT_EQ(ReadAll(fresh.backupDir() + "LOG_2026.ORV"), other);
        QsoRecord rec = QsoRecordBuilder().call("E5E");
        int index = -1, table = 0;
        ASSERT_TRUE(fresh.logs().WriteQso(rec, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
        EXPECT_EQ(fresh.messages.texts(),
                  std::vector<std::string>{"Backup file different to actual file LOG_2026.ORV.\r\nBackup disabled."});
        EXPECT_FALSE(fresh.logs().backupOn());
        EXPECT_EQ(ReadAll(fresh.backupDir() + "LOG_2026.ORV"), other);
    }
}

TEST_F(LogRecovery, TheScanFinishesASortStoppedBetweenItsRenames) {
    t.enableBackup();
    const Bytes sorted = Records({"A1A", "B2B", "C3C"});
    const Bytes old = Records({"C3C", "A1A", "B2B"});
    // The sorted log took its name, the sorted twin is still beside the old one.
    WriteAll(log(), sorted);
    WriteAll(twin(), old);
    // The scan tells the two cases apart by the log. Here the temporary equals the log, so it is
    // renamed over the old twin.
    WriteAll(t.backupDir() + "LOG_2026.ON~", sorted);
    t.logs().ScanLogFiles();
    EXPECT_EQ(ReadAll(twin()), sorted);
    EXPECT_FALSE(Exists(t.backupDir() + "LOG_2026.ON~"));
    EXPECT_EQ(notes(), std::vector<std::string>{"Sorting of backup file " + twin() + " finished belatedly."});

    // A temporary of a sort that never put its log in place is a leftover: the twin stays.
    WriteAll(log(), old);
    WriteAll(twin(), old);
    WriteAll(t.backupDir() + "LOG_2026.ON~", sorted);
    t.logs().ScanLogFiles();
    EXPECT_EQ(ReadAll(twin()), old);
    EXPECT_FALSE(Exists(t.backupDir() + "LOG_2026.ON~"));
    EXPECT_TRUE(notes().empty());
}

// A twin write that fails at any call, cleanly or after part of its bytes (a full disk takes
// what fits): the log holds what it took, the twin whole records of the log's earlier state,
// the backup goes off with its message, and the next start catches the twin up.
TEST_F(LogRecovery, AFailedTwinWriteIsCutBackAndCaughtUpAtTheNextStart) {
    // keeps is how many bytes a failing write stores before it fails. 0 with EIO writes nothing,
    // while 100 and 500 are less and more than one 364-byte record.
    struct Case {
        Op op;
        int err;
        std::size_t keeps;
        const char* text;
    };
    const Case cases[] = {
        {Op::Write, EIO, 0, "Write error in backup file ! Backup disabled."},
        {Op::Write, ENOSPC, 100, "Disk of backup file full ! Backup disabled."},
        {Op::Write, ENOSPC, 500, "Disk of backup file full ! Backup disabled."},
        {Op::Sync, EIO, 0, "Write error in backup file ! Backup disabled."},
    };
    // The same cases run for a single WriteQso and for an AppendBatch of two records.
    for (bool batch : {false, true}) {
        for (const Case& c : cases) {
            // n picks which call of the operation fails. The loop raises n until the write no
            // longer makes that many calls, so every call is hit in turn.
            for (int n = 1;; ++n) {
                SCOPED_TRACE(testing::Message() << (batch ? "batch" : "single") << " err " << c.err << " keeps "
                                                << c.keeps << " call " << n);
                TestLog fresh;
                fresh.enableBackup();
                std::vector<QsoRecord> first{QsoRecordBuilder().call("A1A"), QsoRecordBuilder().call("B2B")};
                int table = 0;
                // Two records are written with backup on, so the log and twin start equal and
                // before holds them both.
                ASSERT_TRUE(fresh.logs().AppendBatch("LOG_2026.ORV", first, table));
                const Bytes before = ReadAll(fresh.dir / "LOG_2026.ORV");
                fresh.messages.clear();
                fresh.files.failedWriteKeeps = c.keeps;
                // Calls are counted from here, so n refers to calls made by the second write only.
                const int callsBefore = fresh.files.calls(c.op);
                fresh.files.failAt(c.op, n, c.err);
                bool ok = false;
                if (batch) {
                    std::vector<QsoRecord> more{QsoRecordBuilder().call("C3C"), QsoRecordBuilder().call("D4D")};
                    ok = fresh.logs().AppendBatch("LOG_2026.ORV", more, table);
                } else {
                    QsoRecord rec = QsoRecordBuilder().call("C3C");
                    int index = -1;
                    ok = fresh.logs().WriteQso(rec, "LOG_2026.ORV", {.create = true, .append = true}, index, table);
                }
                // hit means the operation ran at least n times during this write, so the planned
                // failure happened.
                const bool hit = fresh.files.calls(c.op) - callsBefore >= n;
                // Clearing the fault plan lets the reads below go through.
                fresh.files.reset();
                const Bytes logNow = ReadAll(fresh.dir / "LOG_2026.ORV");
                const Bytes twinNow = ReadAll(fresh.backupDir() + "LOG_2026.ORV");
                // Whatever failed, both files end on a record boundary, because a partial write is
                // cut back.
                EXPECT_EQ(logNow.size() % 364, 0u);
                EXPECT_EQ(twinNow.size() % 364, 0u);
                // The write made fewer than n calls, so nothing failed, both files match, and the
                // loop ends.
                if (!hit) {
                    EXPECT_TRUE(ok);
                    EXPECT_EQ(twinNow, logNow);
                    break;
                }
                if (!ok) {
                    // The log's own write failed: neither file changed.
                    EXPECT_EQ(logNow, before);
                    EXPECT_EQ(twinNow, before);
                    continue;
                }
                // A successful result despite a hit means the failure struck the twin. The log
                // took the new records, backup is off with the case's message, and the twin is
                // back to before.
                EXPECT_GT(logNow.size(), before.size());
                EXPECT_FALSE(fresh.logs().backupOn());
                EXPECT_EQ(fresh.messages.texts(), std::vector<std::string>{c.text});
                EXPECT_EQ(twinNow, before);

                // A second LogFiles over the same files stands for the next start. With backup on,
                // its scan catches the twin up to the log.
                LogFiles restarted({fresh.files, fresh.messages, fresh.clock, fresh.progress, fresh.country,
                                    fresh.criticalSection, fresh.stationNumber});
                restarted.setDataDirectory(fresh.dir.path());
                restarted.setBackupDirectory(fresh.backupDir());
                restarted.setBackupOn(true);
                restarted.ScanLogFiles();
                EXPECT_EQ(ReadAll(fresh.backupDir() + "LOG_2026.ORV"), logNow);
            }
        }
    }
}

// Damage the scan dealt with is reported by CheckLogs afterwards: a torn 2026 log, a 2025 twin one
// record behind, and a file whose name holds no year.
TEST_F(LogRecovery, TheCheckTellsWhatTheScanRefusedAndMended) {
    t.enableBackup();
    const Bytes full = Records({"A1A", "B2B"});
    Bytes torn = full;
    torn.insert(torn.end(), 7, 0x22);
    WriteAll(t.dir / "LOG_2026.ORV", torn);
    WriteAll(t.backupDir() + "LOG_2026.ORV", full);
    WriteAll(t.dir / "LOG_2025.ORV", full);
    WriteAll(t.backupDir() + "LOG_2025.ORV", Head(full, 364));
    WriteAll(t.dir / "LOG_20X6.ORV", full);
    t.logs().ScanLogFiles();
    LogCheckResult r = CheckLogs(t.logs(), t.files, nullptr);
    const std::vector<std::string> expected = {
        "LOG_20X6.ORV: ",
        "  Wrong year. File ignored.",
        "LOG_2026.ORV: ",
        "  File LOG_2026.ORV: Incomplete last QSO (7 bytes) saved as LOG_2026.TRN and cut off.",
        "LOG_2025.ORV: ",
        "  Backup file " + t.backupDir() + "LOG_2025.ORV caught up with 1 QSOs of the actual file.",
    };
    // Each file gets a header line followed by its indented notes. The three notes count as three
    // errors.
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.summary, "3 errors detected above.");

    // A second scan finds nothing left to mend, so both mended files report Ok and only the
    // wrong-year file still counts as an error.
    t.logs().ScanLogFiles();
    r = CheckLogs(t.logs(), t.files, nullptr);
    EXPECT_EQ(r.errors, 1);  // the file of the wrong year stays refused
    EXPECT_EQ(r.lines[2], "LOG_2026.ORV: Ok");
    EXPECT_EQ(r.lines[3], "LOG_2025.ORV: Ok");
}

}  // namespace
}  // namespace orvane
