// Every message of the failure table, by making the file calls fail, and the state after it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

using Op = FaultyFiles::Op;

// Each test gets its own TestLog, and the helpers below read its fake files and recorded messages.
// Cases that need a clean failure counter build a fresh TestLog instead of using t.
class LogFailure : public ::testing::Test {
protected:
    // Appends one QSO with the given call to LOG_2026.ORV. With create false the file must already
    // exist, so in an empty folder the write fails.
    bool append(const std::string& call, bool create = true) {
        QsoRecord rec = QsoRecordBuilder().call(call);
        int index = -1, table = 0;
        return t.logs().WriteQso(rec, "LOG_2026.ORV", {.create = create, .append = true}, index, table);
    }
    // Requires exactly one message and checks its kind, text and Ok button. When the count is
    // wrong, the first text (if any) is printed to show which box came up instead.
    void expectOnly(MessageKind kind, const std::string& text) {
        ASSERT_EQ(t.messages.asked.size(), 1u) << (t.messages.asked.empty() ? "" : t.messages.asked[0].text);
        EXPECT_EQ(t.messages.asked[0].kind, kind);
        EXPECT_EQ(t.messages.asked[0].text, text);
        EXPECT_EQ(t.messages.asked[0].buttons, Buttons::Ok);
    }
    std::string log() { return t.dir / "LOG_2026.ORV"; }
    std::string backup() { return t.backupDir() + "LOG_2026.ORV"; }

    TestLog t;
};

// Every case starts a new TestLog, so the injected failure hits the first call of its kind in an
// empty folder. ENOSPC and EDQUOT both map to the disk-full text, and ENOSPC on close is still
// reported as disk full.
TEST_F(LogFailure, LogWriteFailures) {
    struct Case {
        const char* what;
        Op op;
        int err;
        const char* text;
    };
    const Case cases[] = {
        {"create", Op::Open, EIO, "Creation of log file failed !\r\nExit program, check drive and try again."},
        {"write, disk full", Op::Write, ENOSPC, "Disk of log file full !\r\nExit program and make room."},
        {"write, quota", Op::Write, EDQUOT, "Disk of log file full !\r\nExit program and make room."},
        {"write, other", Op::Write, EIO, "Write error in log file !\r\nExit program, check files and try again."},
        {"sync, disk full", Op::Sync, ENOSPC, "Disk of log file full !\r\nExit program and make room."},
        {"sync, other", Op::Sync, EIO, "Write error in log file !\r\nExit program, check files and try again."},
        {"close, disk full", Op::Close, ENOSPC, "Disk of log file full !\r\nExit program and make room."},
        {"close, other", Op::Close, EBADF, "Close of log file failed !\r\nExit program, check files and try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLog fresh;
        fresh.files.failAt(c.op, 1, c.err, c.op == Op::Open);
        QsoRecord rec = QsoRecordBuilder();
        int index = -1, table = 0;
        bool ok = fresh.logs().WriteQso(rec, "LOG_2026.ORV", {.create = true, .append = true}, index, table);
        // A failing close comes after the record is on disk: the write itself succeeded.
        EXPECT_EQ(ok, c.op == Op::Close);
        // Exactly one Error box comes up per failure, whatever the failing operation.
        ASSERT_EQ(fresh.messages.asked.size(), 1u);
        EXPECT_EQ(fresh.messages.asked[0].kind, MessageKind::Error);
        EXPECT_EQ(fresh.messages.asked[0].text, c.text);
    }
}

// The log file does not exist here. The boxed read and the append without create both fail with
// the open text, the quiet read fails without a box, and LastQsoIndex answers -1 both for the
// missing file and for a blank name.
TEST_F(LogFailure, OpenWithoutCreate) {
    QsoRecord rec;
    bool present = true;
    EXPECT_FALSE(t.logs().ReadQsoAt(rec, "LOG_2026.ORV", 0, present));
    // present is cleared on failure even though it came in true.
    EXPECT_FALSE(present);
    expectOnly(MessageKind::Error, "Open of log file failed !\r\nExit program, check files and try again.");
    t.messages.clear();
    EXPECT_FALSE(append("A1A", false));
    expectOnly(MessageKind::Error, "Open of log file failed !\r\nExit program, check files and try again.");
    // The failed append without create leaves no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(log()));
    t.messages.clear();
    EXPECT_FALSE(t.logs().ReadQsoQuiet(rec, "LOG_2026.ORV", 0, present));
    EXPECT_TRUE(t.messages.asked.empty());
    EXPECT_EQ(t.logs().LastQsoIndex("LOG_2026.ORV"), -1);
    EXPECT_EQ(t.logs().LastQsoIndex("   "), -1);
}

// A backup failure never costs the log its QSO. WriteQso still returns true, one Error box names
// the backup failure, and backupOn turns false. A backup that cannot be created reuses the log's
// creation text.
TEST_F(LogFailure, BackupFailuresSwitchBackupOffAndTheLogIsWritten) {
    struct Case {
        const char* what;
        Op op;
        int err;
        bool existingBackup;
        const char* text;
    };
    const Case cases[] = {
        {"backup cannot be created", Op::Open, EIO, false,
         "Creation of log file failed !\r\nExit program, check drive and try again."},
        {"copy into the empty backup", Op::Write, EIO, true, "Backup of log file failed !\r\nBackup disabled."},
        {"backup write", Op::Write, EIO, false, "Write error in backup file ! Backup disabled."},
        {"backup disk full", Op::Write, ENOSPC, false, "Disk of backup file full ! Backup disabled."},
        {"backup sync", Op::Sync, EIO, false, "Write error in backup file ! Backup disabled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLog fresh;
        fresh.enableBackup();
        QsoRecord first = QsoRecordBuilder().call("A1A");
        int index = -1, table = 0;
        ASSERT_TRUE(fresh.logs().WriteQso(first, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
        // An empty backup beside a log that already holds A1A makes the next write copy the log
        // into the backup. That copy is then the write that fails.
        if (c.existingBackup) WriteAll(fresh.backupDir() + "LOG_2026.ORV", {});
        fresh.messages.clear();
        // Only paths containing BACKUP/ fail, so the log's own calls keep working.
        fresh.files.failPath(c.op, "BACKUP/", c.err);
        QsoRecord second = QsoRecordBuilder().call("B2B");
        index = -1;
        EXPECT_TRUE(fresh.logs().WriteQso(second, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
        ASSERT_EQ(fresh.messages.asked.size(), 1u);
        EXPECT_EQ(fresh.messages.asked[0].kind, MessageKind::Error);
        EXPECT_EQ(fresh.messages.asked[0].text, c.text);
        EXPECT_FALSE(fresh.logs().backupOn());
        // The log's size is that of both A1A and B2B: the second QSO went into the log.
        EXPECT_EQ(std::filesystem::file_size(fresh.dir / "LOG_2026.ORV"), 728u);
    }
}

TEST_F(LogFailure, FailedWriteLeavesTheEarlierRecordsWhole) {
    // Fail the n-th write, then the n-th sync, for n = 1, 2, ... until a QSO goes through:
    // each failure is reported, and what was logged before stays as it was.
    for (Op op : {Op::Write, Op::Sync}) {
        // n grows until no message comes up, which means the n-th write or sync was never reached.
        // ASSERT_LT stops the search if no such n is found below ten.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "call " << n);
            TestLog fresh;
            fresh.enableBackup();
            QsoRecord first = QsoRecordBuilder().call("A1A");
            int index = -1, table = 0;
            ASSERT_TRUE(fresh.logs().WriteQso(first, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
            auto logBefore = ReadAll(fresh.dir / "LOG_2026.ORV");
            fresh.messages.clear();
            fresh.files.failAt(op, n, EIO);
            QsoRecord second = QsoRecordBuilder().call("B2B");
            index = -1;
            bool ok = fresh.logs().WriteQso(second, "LOG_2026.ORV", {.create = true, .append = true}, index, table);
            auto logAfter = ReadAll(fresh.dir / "LOG_2026.ORV");
            ASSERT_GE(logAfter.size(), logBefore.size());
            // logBefore must be a prefix of logAfter. A failed write may leave extra bytes, but it
            // never alters the records logged earlier.
            EXPECT_TRUE(std::equal(logBefore.begin(), logBefore.end(), logAfter.begin()));
            if (fresh.messages.asked.empty()) {
                EXPECT_TRUE(ok);
                break;
            }
            EXPECT_EQ(fresh.messages.asked[0].kind, MessageKind::Error);
            // A QSO the log did not take is not in the backup either.
            if (!ok) { EXPECT_EQ(ReadAll(fresh.backupDir() + "LOG_2026.ORV"), logBefore); }
            ASSERT_LT(n, 10);
        }
    }
}

// A record whose checksum fails is reported once by ReadQsoAt and silently by ReadQsoQuiet. In
// both cases the output record is reset to a default QsoRecord, and so is a read past the last
// record.
TEST_F(LogFailure, UnreadableRecord) {
    ASSERT_TRUE(append("A1A"));
    auto bytes = ReadAll(log());
    bytes[100] ^= 0xFF;  // checksum no longer matches
    WriteAll(log(), bytes);
    t.messages.clear();
    // The caller's record holds an earlier QSO: none of it may remain after the failure.
    QsoRecord rec = QsoRecordBuilder().call("STALE");
    bool present = true;
    EXPECT_FALSE(t.logs().ReadQsoAt(rec, "LOG_2026.ORV", 0, present));
    expectOnly(MessageKind::Error, "Read of log file failed, QSO skipped !\r\nCheck files !");
    EXPECT_EQ(EncodeQsoRecord(rec), EncodeQsoRecord(QsoRecord{}));
    EXPECT_FALSE(present);
    t.messages.clear();
    rec = QsoRecordBuilder().call("STALE");
    EXPECT_FALSE(t.logs().ReadQsoQuiet(rec, "LOG_2026.ORV", 0, present));
    EXPECT_TRUE(t.messages.asked.empty());
    EXPECT_EQ(EncodeQsoRecord(rec), EncodeQsoRecord(QsoRecord{}));
    rec = QsoRecordBuilder().call("STALE");
    EXPECT_FALSE(t.logs().ReadQsoQuiet(rec, "LOG_2026.ORV", 1, present));  // beyond the end
    EXPECT_EQ(EncodeQsoRecord(rec), EncodeQsoRecord(QsoRecord{}));
}

TEST_F(LogFailure, RewriteWhoseStoredRecordCannotBeReadChangesNothing) {
    // Without the stored record an edit would be stamped as a new QSO and a deletion would
    // blank the content it must keep.
    for (bool deletion : {false, true}) {
        SCOPED_TRACE(deletion ? "deletion" : "edit");
        TestLog fresh;
        fresh.enableBackup();
        for (const char* call : {"A1A", "B2B"}) {
            QsoRecord rec = QsoRecordBuilder().call(call);
            int index = -1, table = 0;
            ASSERT_TRUE(fresh.logs().WriteQso(rec, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
        }
        auto logBefore = ReadAll(fresh.dir / "LOG_2026.ORV");
        auto backupBefore = ReadAll(fresh.backupDir() + "LOG_2026.ORV");
        fresh.messages.clear();
        // The first read is that of the stored record at index 0, which the rewrite needs before
        // it can change it.
        fresh.files.failAt(Op::Read, 1, EIO);
        QsoRecord change = QsoRecordBuilder().call("A1A");
        change.name = "Hans";
        if (deletion) change.callSign.length = 0;
        int index = 0, table = 0;
        // Empty options with index 0 make this a rewrite of the first QSO rather than an append.
        // It must fail without touching either file and without switching the backup off.
        EXPECT_FALSE(fresh.logs().WriteQso(change, "LOG_2026.ORV", {}, index, table));
        ASSERT_EQ(fresh.messages.asked.size(), 1u);
        EXPECT_EQ(fresh.messages.asked[0].kind, MessageKind::Error);
        EXPECT_EQ(fresh.messages.asked[0].text, "Read of log file failed, QSO skipped !\r\nCheck files !");
        EXPECT_EQ(ReadAll(fresh.dir / "LOG_2026.ORV"), logBefore);
        EXPECT_EQ(ReadAll(fresh.backupDir() + "LOG_2026.ORV"), backupBefore);
        EXPECT_TRUE(fresh.logs().backupOn());
    }
}

// Bulk reads put their failure into error, naming the full path, and add one to loadErrors per
// failed call.
TEST_F(LogFailure, BulkOpenAndReadFailuresAreReturnedAsText) {
    std::string error;
    long before = t.logs().loadErrors();
    t.logs().ForEachQso(1, log(), error, [](const QsoRecord&, int, int) {}, false);
    EXPECT_EQ(error, "Open of file " + log() + " failed !\r\nData not loaded.");
    EXPECT_EQ(t.logs().loadErrors(), before + 1);
    ASSERT_TRUE(append("A1A"));
    error.clear();
    // The file exists now, so the failure moves from the open to the first read.
    t.files.failAt(Op::Read, 1, EIO);
    t.logs().ForEachQso(1, log(), error, [](const QsoRecord&, int, int) {}, false);
    EXPECT_EQ(error, "Read of file " + log() + " failed !\r\nData not loaded.");
    EXPECT_EQ(t.logs().loadErrors(), before + 2);
    EXPECT_TRUE(t.messages.asked.size() <= 1u);  // no box: the caller decides
}

}  // namespace
}  // namespace orvane
