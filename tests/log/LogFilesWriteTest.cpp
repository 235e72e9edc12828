// The single write path: append, rewrite, delete, the backup twin and the year's file.
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

using Op = FaultyFiles::Op;

// Fixture around one TestLog. The helpers write through logs().WriteQso and read records back by
// decoding fixed-size slices of the file on disk, so each test checks the bytes as stored.
class LogWrite : public ::testing::Test {
protected:
    // Appends through the interactive path; returns the index written.
    int append(QsoRecord rec, const std::string& name = "LOG_2026.ORV") {
        int index = -1;
        // The table index is looked up by name and passed by reference. WriteQso may change it: in
        // the first test an entry of 0 becomes 1 when the write creates the file.
        int table = t.logs().FindLogFile(name);
        // create, announce and append together form the interactive path. The file may be made,
        // its creation is told in a message box, and the record goes at the end. index comes back
        // as the record's position.
        EXPECT_TRUE(t.logs().WriteQso(rec, name, {.create = true, .announce = true, .append = true}, index, table));
        return index;
    }
    bool rewrite(QsoRecord rec, int index, bool noStamp = false, const std::string& name = "LOG_2026.ORV") {
        int table = t.logs().FindLogFile(name);
        // Without append, the record replaces the one at index. keepStamps carries noStamp, and
        // the tests below show that it leaves the version, stamp, station and last logged call as
        // passed in.
        return t.logs().WriteQso(rec, name, {.announce = true, .keepStamps = noStamp}, index, table);
    }
    QsoRecord stored(int index, const std::string& file = "LOG_2026.ORV", bool backup = false) {
        // backup switches the read to the twin in backupDir() instead of the data directory. The
        // whole file is read so the size check can cover the slice taken below.
        auto bytes = ReadAll((backup ? t.backupDir() : t.dir.path()) + file);
        // Index 1 needs at least 2 × kQsoRecordSize bytes, because the decode takes the slice
        // starting at index × kQsoRecordSize.
        EXPECT_GE(bytes.size(), static_cast<std::size_t>(index + 1) * kQsoRecordSize);
        return DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data() + index * kQsoRecordSize,
                                                                              kQsoRecordSize));
    }
    std::uintmax_t size(const std::string& path) { return std::filesystem::file_size(path); }

    TestLog t;
};

TEST_F(LogWrite, FirstQsoOfTheYearCreatesRegistersAndBecomesCurrent) {
    t.logs().ScanLogFiles();
    LogFileTable& table = t.logs().table();
    // With an empty directory the scan leaves currentYearEntry at 0. Table entries count from 1,
    // as at(1) below shows.
    ASSERT_EQ(table.currentYearEntry, 0);
    QsoRecord rec = QsoRecordBuilder().date(2026, 12, 11).time(12, 5);
    int index = -1;
    // currentYearEntry is passed by reference, so the write registers the new file and leaves the
    // variable pointing at its entry.
    ASSERT_TRUE(t.logs().WriteQso(rec, "LOG_2026.ORV", {.create = true, .announce = true, .append = true}, index,
                                  table.currentYearEntry));
    EXPECT_EQ(index, 0);
    // The single message is the announcement of the new file, of kind Information.
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Information);
    EXPECT_EQ(t.messages.asked[0].text, "New log file " + t.dir.path() + "LOG_2026.ORV created.");
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.currentYearEntry, 1);
    EXPECT_EQ(table.at(1).name, "LOG_2026.ORV");
    DateTimeValue qso = EncodeDateTime({2026, 12, 11}, 12, 5);
    // With only one QSO, the entry's first and last are both that QSO's date and time.
    EXPECT_EQ(table.at(1).first, qso);
    EXPECT_EQ(table.at(1).last, qso);
    // One QSO gives a file of 364 bytes, which is one record.
    EXPECT_EQ(size(t.dir / "LOG_2026.ORV"), 364u);
    EXPECT_GE(t.files.calls(Op::SyncDir), 1);  // the new name survives a power cut
}

TEST_F(LogWrite, AQsoGoesToTheFileOfItsOwnYearAndTheTableAppendsIt) {
    // The 2026 file comes first. The 2025 QSO then goes to LOG_2025.ORV, which becomes entry 2
    // behind it.
    append(QsoRecordBuilder().date(2026, 1, 2));
    append(QsoRecordBuilder().date(2025, 12, 31), "LOG_2025.ORV");
    LogFileTable& table = t.logs().table();
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.at(2).name, "LOG_2025.ORV");  // appended, not sorted in
}

TEST_F(LogWrite, AppendStampsTheRecord) {
    // The station number and clock are read when the record is written, so they must be set before
    // the append.
    t.stationNumber = 7;
    t.clock.time = {{2026, 12, 11}, {12, 6, 42, 0}};
    QsoRecord rec = QsoRecordBuilder().frequency(14025127);
    // An IOTA number of 0 with a continent set is stored as the no-IOTA pair, with continent 0.
    rec.iotaNumber = 0;
    rec.iotaContinent = 4;
    // The writer overwrites the version fields with its own 6.18, whatever the record carried.
    rec.versionMajor = 5;
    append(rec);
    QsoRecord s = stored(0);
    EXPECT_EQ(s.stationNr, 7);
    EXPECT_EQ(s.stampSecond, 42);
    EXPECT_EQ(s.stamp, PackedStamp(t.clock.time));
    EXPECT_EQ(s.frequencyHz, 14025120);  // rounded down to 10 Hz
    EXPECT_EQ(s.iotaContinent, 0);       // the no-IOTA pair
    EXPECT_EQ(s.versionMajor, 6);
    EXPECT_EQ(s.versionMinor, 18);
    // The checksum is computed after all the stamped fields are set, so the stored record passes
    // the check.
    EXPECT_TRUE(RecordChecksumOk(s));
    // No call is set on the builder here, so the last logged call is the builder's default call.
    EXPECT_EQ(t.logs().lastLoggedCall(), "DL1ABC");
}

TEST_F(LogWrite, RewriteKeepsStationAndSecondAndRenewsStamp) {
    t.stationNumber = 2;
    t.clock.time.time.second = 10;
    append(QsoRecordBuilder());
    // A new station and clock are set after the append. The rewrite keeps the station number and
    // stamp second from the first write, but the stamp follows the current clock.
    t.stationNumber = 9;
    t.clock.time = {{2026, 12, 12}, {8, 0, 55, 0}};
    // The record is read back from disk, so the rewrite starts from the fields the append stamped.
    QsoRecord changed = stored(0);
    changed.name = "Hans";
    ASSERT_TRUE(rewrite(changed, 0));
    QsoRecord s = stored(0);
    EXPECT_EQ(s.name.str(), "Hans");
    EXPECT_EQ(s.stationNr, 2);
    // This is the 10 set before the append, not the 55 of the current clock.
    EXPECT_EQ(s.stampSecond, 10);
    EXPECT_EQ(s.stamp, PackedStamp(t.clock.time));
}

TEST_F(LogWrite, NoStampKeepsVersionStampsAndLastLoggedCall) {
    append(QsoRecordBuilder().call("FIRST"));
    QsoRecord old = stored(0);
    // The major 6 matches what the writer would set anyway. Only the minor 2 shows that the
    // version was kept.
    old.versionMajor = 6;
    old.versionMinor = 2;
    old.stamp = 1234;
    old.stampSecond = 44;
    old.stationNr = 5;
    old.callSign = "SORTED";
    // With noStamp, every field set above reaches disk unchanged, and the rewritten call SORTED
    // does not become the last logged call.
    ASSERT_TRUE(rewrite(old, 0, true));
    QsoRecord s = stored(0);
    EXPECT_EQ(s.versionMinor, 2);
    EXPECT_EQ(s.stamp, 1234u);
    EXPECT_EQ(s.stampSecond, 44);
    EXPECT_EQ(s.stationNr, 5);
    EXPECT_EQ(t.logs().lastLoggedCall(), "FIRST");
}

TEST_F(LogWrite, DeletingTheLastRecordShrinksLogAndBackup) {
    t.enableBackup();
    append(QsoRecordBuilder().call("A1A"));
    append(QsoRecordBuilder().call("B2B"));
    QsoRecord del = QsoRecordBuilder();
    // A call sign of length 0 marks the record as deleted.
    del.callSign.length = 0;
    // Deleting the last of two records cuts both the log and the backup from 728 to 364 bytes.
    ASSERT_TRUE(rewrite(del, 1));
    EXPECT_EQ(size(t.dir / "LOG_2026.ORV"), 364u);
    EXPECT_EQ(size(t.backupDir() + "LOG_2026.ORV"), 364u);
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), ReadAll(t.backupDir() + "LOG_2026.ORV"));
}

TEST_F(LogWrite, DeletingAnotherRecordKeepsItsContentBehindTheZeroLength) {
    t.enableBackup();
    append(QsoRecordBuilder().call("A1A"));
    append(QsoRecordBuilder().call("B2B"));
    QsoRecord del;
    del.callSign.length = 0;
    // Deleting a record that is not the last keeps the file at two records, 728 bytes.
    ASSERT_TRUE(rewrite(del, 0));
    EXPECT_EQ(size(t.dir / "LOG_2026.ORV"), 728u);
    QsoRecord s = stored(0);
    EXPECT_TRUE(s.deleted());
    // Record 0 still holds the characters of A1A and its received RST behind the zero length, and
    // its checksum is valid.
    EXPECT_EQ(std::string(s.callSign.chars.data(), 3), "A1A");
    EXPECT_EQ(s.rcvdRst.str(), "579");
    EXPECT_TRUE(RecordChecksumOk(s));
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), ReadAll(t.backupDir() + "LOG_2026.ORV"));
}

TEST_F(LogWrite, WithTheNetworkOnDeletionKeepsTheFileLength) {
    // The key table is given room before the network is switched on for LOG_2026.
    t.logs().keyTable().reserve(10);
    t.logs().setNetwork(true, "LOG_2026");
    append(QsoRecordBuilder().call("A1A"));
    QsoRecord del;
    del.callSign.length = 0;
    // With the network on, even the last and only record is not cut off. It stays in place, marked
    // deleted, and the file stays 364 bytes.
    ASSERT_TRUE(rewrite(del, 0));
    EXPECT_EQ(size(t.dir / "LOG_2026.ORV"), 364u);
    EXPECT_TRUE(stored(0).deleted());
}

TEST_F(LogWrite, DeletingBeyondTheEndWritesNothing) {
    append(QsoRecordBuilder());
    QsoRecord del;
    del.callSign.length = 0;
    // Index 1 equals the record count of one. A deletion there counts as done with nothing written
    // and no size error.
    ASSERT_TRUE(rewrite(del, 1));
    EXPECT_EQ(size(t.dir / "LOG_2026.ORV"), 364u);
    EXPECT_TRUE(t.messages.asked.size() == 1u);  // only the creation
}

TEST_F(LogWrite, IndexBeyondTheSizeFailsAndLeavesTheFile) {
    append(QsoRecordBuilder());
    auto before = ReadAll(t.dir / "LOG_2026.ORV");
    t.messages.clear();
    // Index 2 lies beyond the one-record file. The write returns false with a size error and
    // leaves the file's bytes unchanged.
    EXPECT_FALSE(rewrite(QsoRecordBuilder(), 2));
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(t.messages.asked[0].text, "Size error in log-File !\r\nExit program, check files and try again.");
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), before);
}

TEST_F(LogWrite, EmptyBackupIsFilledBelatedly) {
    append(QsoRecordBuilder().call("A1A"));
    append(QsoRecordBuilder().call("B2B"));
    // Backup is switched on only after two records exist, and the twin is then emptied. The next
    // append copies the whole log into it and announces the copy as belated.
    t.enableBackup();
    WriteAll(t.backupDir() + "LOG_2026.ORV", {});
    t.messages.clear();
    append(QsoRecordBuilder().call("C3C"));
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Information);
    EXPECT_EQ(t.messages.asked[0].text, "New backup file " + t.backupDir() + "LOG_2026.ORV created belatedly.");
    EXPECT_EQ(ReadAll(t.dir / "LOG_2026.ORV"), ReadAll(t.backupDir() + "LOG_2026.ORV"));
    EXPECT_EQ(size(t.backupDir() + "LOG_2026.ORV"), 3u * 364);
    // The busy indicator goes on once and off once around the copy.
    EXPECT_EQ(t.progress.busyOn, 1);
    EXPECT_EQ(t.progress.busyOff, 1);
}

TEST_F(LogWrite, BackupOfOtherContentSwitchesBackupOffAndTheLogIsStillWritten) {
    t.enableBackup();
    append(QsoRecordBuilder().call("A1A"));
    append(QsoRecordBuilder().call("B2B"));
    auto bytes = ReadAll(t.backupDir() + "LOG_2026.ORV");
    // The twin is cut to one record, shorter than the log's two, before the byte is flipped.
    bytes.resize(364);
    bytes[20] ^= 0x01;  // not the log's first record: a twin only behind would be caught up
    WriteAll(t.backupDir() + "LOG_2026.ORV", bytes);
    t.messages.clear();
    append(QsoRecordBuilder().call("C3C"));
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(t.messages.asked[0].text, "Backup file different to actual file LOG_2026.ORV.\r\nBackup disabled.");
    // Backup is off, and the twin keeps its one altered record. The third append did not touch it.
    EXPECT_FALSE(t.logs().backupOn());
    EXPECT_EQ(size(t.dir / "LOG_2026.ORV"), 3u * 364);
    EXPECT_EQ(size(t.backupDir() + "LOG_2026.ORV"), 364u);
    t.messages.clear();
    append(QsoRecordBuilder().call("D4D"));  // backup stays off until restart
    // No message on the next append: a disabled backup is not compared again.
    EXPECT_TRUE(t.messages.asked.empty());
}

TEST_F(LogWrite, AWindowsCopyInLowerCaseIsTheYearsLog) {
    append(QsoRecordBuilder().call("A1A"));
    // After the rename, the append for LOG_2026.ORV finds the lower-case file and writes into it
    // rather than creating an upper-case one.
    std::filesystem::rename(t.dir / "LOG_2026.ORV", t.dir / "log_2026.orv");
    append(QsoRecordBuilder().call("B2B"));
    EXPECT_FALSE(std::filesystem::exists(t.dir / "LOG_2026.ORV"));
    EXPECT_EQ(size(t.dir / "log_2026.orv"), 728u);
}

TEST_F(LogWrite, NetworkKeysOfTwinQsosDiffer) {
    t.logs().keyTable().reserve(100);
    t.logs().setNetwork(true, "LOG_2026");
    // Both appends fall in the same clock second, and the records are identical.
    t.clock.time.time.second = 20;
    QsoRecord rec = QsoRecordBuilder();
    append(rec);
    append(rec);  // same station, class, day, end minute and second
    QsoRecord a = stored(0), b = stored(1);
    // The writer gives the twin records stamp seconds whose halves differ, so their QsoKeys differ
    // too.
    EXPECT_NE(a.stampSecond / 2, b.stampSecond / 2);
    EXPECT_NE(QsoKey(a), QsoKey(b));
    EXPECT_EQ(t.logs().keyTable().at(0).key, QsoKey(a));
    EXPECT_EQ(t.logs().keyTable().at(1).key, QsoKey(b));
    // The key table holds each key in append order, and its stamp sum is the sum of both stamps.
    EXPECT_EQ(t.logs().keyTable().stampSum(), std::uint64_t{a.stamp} + b.stamp);
    // A rewrite of the second does not collide with itself.
    QsoRecord again = b;
    again.name = "Ann";
    ASSERT_TRUE(rewrite(again, 1));
    // The rewrite keeps the second the append chose. The record's own key does not count as a
    // collision, so the second is not moved.
    EXPECT_EQ(stored(1).stampSecond, b.stampSecond);
}

TEST_F(LogWrite, TheSharedLogGoesToTheNetwork) {
    class Sender final : public NetworkSender {
    public:
        // Every record handed to the network is kept, so the test can count and compare what was
        // sent.
        void sendQso(const QsoBytes& r) override { sent.push_back(r); }
        std::vector<QsoBytes> sent;
    } sender;
    t.logs().keyTable().reserve(10);
    // Only LOG_2026 is shared, so the 2025 append sends nothing.
    t.logs().setNetwork(true, "LOG_2026", &sender);
    append(QsoRecordBuilder());
    append(QsoRecordBuilder().date(2025, 5, 5), "LOG_2025.ORV");
    QsoRecord rec = stored(0);
    ASSERT_TRUE(rewrite(rec, 0, true));  // replication itself is not sent again
    // Only the first 2026 append has been sent so far, byte for byte as it is stored.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0], EncodeQsoRecord(stored(0)));
    append(QsoRecordBuilder(), "log_2026.orv");  // the same file, named as a Windows copy has it
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[1], EncodeQsoRecord(stored(1)));
    // Switching the network off for the same name stops all further sending.
    t.logs().setNetwork(false, "LOG_2026", &sender);
    append(QsoRecordBuilder());
    EXPECT_EQ(sender.sent.size(), 2u);  // a stopped network sends nothing
}

}  // namespace
}  // namespace orvane
