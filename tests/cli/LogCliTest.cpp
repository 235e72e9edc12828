// orvane-cli log add, list and dump as a user runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "CliRun.h"
#include "TestStation.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"
#include "platform/DirectoryLock.h"

namespace orvane {
namespace {

// Three QSOs go through log add. The two dated 2026 land in LOG_2026.ORV and in its copy under
// BAK. The one dated 2025 lands in LOG_2025.ORV with no backup given. List and dump then read them
// back as a user sees them.
TEST(LogCli, AddListAndDump) {
    TempDir dir;
    std::filesystem::create_directory(dir / "BAK");
    // The call is given in lower case and the frequency ends in 7; both come back changed, as the
    // decode below checks. dir.path() ends in a separator, so the backup folder is written as the
    // path plus BAK.
    CliRun add = RunCli("log add " + dir.path() + " --call dl1abc --date 2026-12-11 --time 1205 --band 20M --mode CW "
                  "--freq 14025127 --rst-sent 599 --rst-rcvd 579 --backup " + dir.path() + "BAK");
    EXPECT_EQ(add.exit, 0) << add.out;
    // The first QSO of a year creates that year's file, and log add announces it by its full path.
    EXPECT_NE(add.out.find("Information: New log file " + dir.path() + "LOG_2026.ORV created."), std::string::npos);
    // This QSO is dated earlier in the year than the first but is appended after it. The band and
    // mode are given in lower case and come out as 40M and SSB in the dump.
    CliRun second = RunCli("log add " + dir.path() + " --call K1XX --date 2026-01-02 --time 0000 --band 40m --mode ssb "
                     "--backup " + dir.path() + "BAK");
    EXPECT_EQ(second.exit, 0) << second.out;
    // Band 3 is accepted, and the 2025 date sends the QSO to a separate year file.
    CliRun old = RunCli("log add " + dir.path() + " --call G4AAA --date 2025-06-30 --time 2359 --band 3 --mode RTTY");
    EXPECT_EQ(old.exit, 0) << old.out;

    auto log = ReadAll(dir / "LOG_2026.ORV");
    // Two records take 728 bytes, so each record, kQsoRecordSize, is 364 bytes.
    ASSERT_EQ(log.size(), 728u);
    // After the two adds, the backup is a byte-for-byte copy of the working file.
    EXPECT_EQ(log, ReadAll(dir / "BAK/LOG_2026.ORV"));
    QsoRecord first = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(log.data(), kQsoRecordSize));
    EXPECT_EQ(first.callSign.str(), "DL1ABC");
    // 14025127 Hz comes back as 14025120, so the stored frequency loses its units digit.
    EXPECT_EQ(first.frequencyHz, 14025120);
    // log add writes the record with a valid checksum.
    EXPECT_TRUE(RecordChecksumOk(first));

    // Each line holds the file name, its QSO count and the date and time of its first and last
    // record in file order. That is why December shows as first although January is earlier. The
    // 2026 file is listed before 2025.
    CliRun list = RunCli("log list " + dir.path());
    EXPECT_EQ(list.exit, 0);
    EXPECT_EQ(list.out,
              "LOG_2026.ORV        2  2026-12-11 12:05  2026-01-02 00:00\n"
              "LOG_2025.ORV        1  2025-06-30 23:59  2025-06-30 23:59\n");

    // Each dump line gives the record index, the date, the time twice, the call, band and mode,
    // and both reports. K1XX was added without reports, so those columns are blank.
    CliRun dump = RunCli("log dump " + dir.path() + "LOG_2026.ORV");
    EXPECT_EQ(dump.exit, 0);
    EXPECT_EQ(dump.out,
              "     0 2026-12-11 12:05 12:05 DL1ABC          20M   CW     599 579\n"
              "     1 2026-01-02 00:00 00:00 K1XX            40M   SSB           \n");
}

// While the program works in a folder (here: this process holds its lock), the commands that
// write to it refuse and name the holder; those that only read go on.
TEST(LogCli, WritingCommandsWaitForTheProgramToLeaveTheFolder) {
    TempDir dir;
    // A log exists before the lock is taken, so the refused writes can be checked for leaving it
    // unchanged.
    ASSERT_EQ(RunCli("log add " + dir.path() + " --call K1XX --date 2026-01-02 --time 0000 --band 40m --mode ssb").exit, 0);
    const auto before = ReadAll(dir / "LOG_2026.ORV");
    // An empty ADIF file gives adif import a source to name.
    WriteAll(dir / "sat.adi", {});
    DirectoryLock program;
    ASSERT_EQ(program.lock(dir.path()).outcome, LockOutcome::Taken);
    for (const std::string& command :
         {"log add " + dir.path() + " --call DL1ABC --date 2026-12-11 --time 1205 --band 20M --mode CW",
          "log sort " + dir.path() + " 2026", "adif import " + dir.path() + " " + (dir / "sat.adi"),
          "settings set " + dir.path() + " call=DL1ABC"}) {
        SCOPED_TRACE(command);
        // With true, the test reads the error text from r.err rather than from r.out.
        CliRun r = RunCli(command, true);
        EXPECT_EQ(r.exit, 1) << r.out << r.err;
        // The lock holder is this test process, so the message must carry its pid.
        EXPECT_NE(r.err.find("Error: The working directory " + dir.path() + " is in use by Orvane (process " +
                             std::to_string(getpid())),
                  std::string::npos)
            << r.err;
    }
    // None of the refused commands changed the log.
    EXPECT_EQ(ReadAll(dir / "LOG_2026.ORV"), before);
    // The refused settings set did not create the settings file.
    EXPECT_FALSE(std::filesystem::exists(dir / "Orvane.ST2"));
    EXPECT_EQ(RunCli("log list " + dir.path()).exit, 0);
    // Once the lock is released, the same add that was refused succeeds.
    program.release();
    EXPECT_EQ(RunCli("log add " + dir.path() + " --call DL1ABC --date 2026-12-11 --time 1205 --band 20M --mode CW").exit, 0);
}

TEST(LogCli, RefusesBadInputWithoutWriting) {
    TempDir dir;
    // Each set is wrong in one way: an impossible date (30 February), a time of 2460, an unknown
    // band, an unknown mode, a frequency too large for a 64-bit integer, a missing --call, an
    // unknown option, --rst-sent with no value, and a stray word.
    const char* bad[] = {
        "--call X --date 2026-02-30 --time 1200 --band 20M --mode CW",
        "--call X --date 2026-02-03 --time 2460 --band 20M --mode CW",
        "--call X --date 2026-02-03 --time 1200 --band 11M --mode CW",
        "--call X --date 2026-02-03 --time 1200 --band 20M --mode XYZ",
        "--call X --date 2026-02-03 --time 1200 --band 20M --mode CW --freq 99999999999999999999999",
        "--date 2026-02-03 --time 1200 --band 20M --mode CW",
        "--call X --date 2026-02-03 --time 1200 --band 20M --mode CW --bogus x",
        "--call X --date 2026-02-03 --time 1200 --band 20M --mode CW --rst-sent",
        "--call X --date 2026-02-03 --time 1200 --band 20M --mode CW stray",
    };
    for (const char* args : bad) {
        SCOPED_TRACE(args);
        CliRun r = RunCli("log add " + dir.path() + " " + args);
        // The exit code depends on the kind of error (2 for an unknown option, as the next test
        // shows), so only non-zero is required here.
        EXPECT_NE(r.exit, 0);
        EXPECT_NE(r.out.find("Error: "), std::string::npos) << r.out;
    }
    // Refused input creates nothing in the folder, not even the year file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // Dumping a file that does not exist fails with an open error naming the full path.
    CliRun missing = RunCli("log dump " + dir.path() + "LOG_2001.ORV");
    EXPECT_NE(missing.exit, 0);
    EXPECT_NE(missing.out.find("Open of file " + dir.path() + "LOG_2001.ORV failed !"), std::string::npos);
}

// An unknown option ends with exit code 2 and a one-line message naming the option, for log add
// and log dump alike.
TEST(LogCli, RefusedOptionsAreNamed) {
    TempDir dir;
    CliRun bogus = RunCli("log add " + dir.path() + " --call X --date 2026-02-03 --time 1200 --band 20M --mode CW "
                       "--bogus x");
    EXPECT_EQ(bogus.exit, 2);
    EXPECT_EQ(bogus.out, "Error: Unknown option --bogus.\n");
    CliRun dump = RunCli("log dump " + dir.path() + "LOG_2026.ORV --al");
    EXPECT_EQ(dump.exit, 2);
    EXPECT_EQ(dump.out, "Error: Unknown option --al.\n");
}

// A backup that no longer matches, or log files the scan refuses, do not stop the command, but
// they turn its exit code to 1.
TEST(LogCli, BackupSwitchedOffOrFilesIgnoredEndNonZero) {
    TempDir dir;
    std::filesystem::create_directory(dir / "BAK");
    const std::string add = "log add " + dir.path() + " --date 2026-01-01 --time 0101 --band 20M --mode CW --backup " +
                            dir.path() + "BAK --call ";
    ASSERT_EQ(RunCli(add + "A1A").exit, 0);
    // The backup now holds 728 zero bytes while the working file holds one 364-byte record, so the
    // next add finds them different.
    WriteAll(dir / "BAK/LOG_2026.ORV", std::vector<std::uint8_t>(728, 0));  // a twin of other records
    CliRun second = RunCli(add + "B2B");
    EXPECT_EQ(second.exit, 1);
    // "LOG_2026.ORV 1" names the file and the index of the new record, the second one. The add
    // still logs the QSO and reports the backup as switched off.
    EXPECT_EQ(second.out,
              "Error: Backup file different to actual file LOG_2026.ORV. Backup disabled.\nLOG_2026.ORV 1\n"
              "Error: Backup disabled. Check and repair the log files.\n");
    EXPECT_EQ(std::filesystem::file_size(dir / "LOG_2026.ORV"), 728u);  // the QSO itself is logged

    EXPECT_EQ(RunCli("log list " + dir.path()).exit, 0);
    // 365 bytes is one whole record plus 1 byte, which is the torn tail reported below.
    WriteAll(dir / "LOG_2025.ORV", std::vector<std::uint8_t>(365, 0));
    // The scan rejects 1900 as a wrong year, so this file is ignored with an error.
    WriteAll(dir / "LOG_1900.ORV", {});
    CliRun list = RunCli("log list " + dir.path());
    // The exit code is 1 because of the ignored file, yet the good 2026 file is still listed with
    // its two records.
    EXPECT_EQ(list.exit, 1);
    EXPECT_NE(list.out.find("Error: File LOG_1900.ORV: Wrong year. File ignored.\n"), std::string::npos) << list.out;
    // A torn file is no longer ignored: its whole records stay, its tail is saved beside it.
    EXPECT_NE(list.out.find("File LOG_2025.ORV: Incomplete last QSO (1 bytes) saved as LOG_2025.TRN and cut off.\n"),
              std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find("LOG_2026.ORV        2"), std::string::npos);
}

// A record whose call sign has length 0 counts as deleted. Dump leaves it out unless --all is
// given, which shows it marked (deleted).
TEST(LogCli, DumpShowsDeletedRecordsOnlyWithAll) {
    TempDir dir;
    ASSERT_EQ(RunCli("log add " + dir.path() + " --call A1A --date 2026-01-01 --time 0101 --band 20M --mode CW").exit, 0);
    ASSERT_EQ(RunCli("log add " + dir.path() + " --call B2B --date 2026-01-01 --time 0102 --band 20M --mode CW").exit, 0);
    auto bytes = ReadAll(dir / "LOG_2026.ORV");
    QsoRecord r = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data(), kQsoRecordSize));
    r.callSign.length = 0;
    // The checksum is recomputed after the call is changed, so the edited record still carries a
    // matching checksum.
    SetRecordChecksum(r);
    QsoBytes b = EncodeQsoRecord(r);
    // The re-encoded record overwrites the first 364 bytes, and the second record stays as it was.
    std::copy(b.begin(), b.end(), bytes.begin());
    WriteAll(dir / "LOG_2026.ORV", bytes);
    EXPECT_EQ(RunCli("log dump " + dir.path() + "LOG_2026.ORV").out.find("A1A"), std::string::npos);
    EXPECT_NE(RunCli("log dump " + dir.path() + "LOG_2026.ORV --all").out.find("(deleted)"), std::string::npos);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Adding the QSOs in the day order 03, 01, 02 leaves the file unsorted. Check compares each log
// with its backup, and sort reorders both.
TEST(LogCli, CheckReportsAndSortOrders) {
    TempDir dir;
    std::filesystem::create_directory(dir / "BACKUP");
    for (const char* day : {"03", "01", "02"})
        ASSERT_EQ(RunCli("log add " + dir.path() + " --call K" + day + " --date 2026-01-" + day +
                      " --time 1000 --band 20M --mode CW --backup " + dir.path() + "BACKUP")
                      .exit,
                  0);
    CliRun ok = RunCli("log check " + dir.path());
    EXPECT_EQ(ok.exit, 0);
    EXPECT_EQ(ok.out, "LOG_2026.ORV: Ok\nAll files ok.\n");

    // The year argument selects LOG_2026.ORV.
    CliRun sorted = RunCli("log sort " + dir.path() + " 2026");
    EXPECT_EQ(sorted.exit, 0);
    EXPECT_EQ(sorted.out, "Information: QSO file LOG_2026.ORV sorted successfully.\n");
    CliRun dump = RunCli("log dump " + dir.path() + "LOG_2026.ORV");
    EXPECT_LT(dump.out.find("K01"), dump.out.find("K02"));
    EXPECT_LT(dump.out.find("K02"), dump.out.find("K03"));
    EXPECT_EQ(RunCli("log check " + dir.path()).exit, 0);  // the backup was sorted with it

    // With the backup copy gone, check reports one error for the file and exits with 1.
    std::filesystem::remove(dir / "BACKUP/LOG_2026.ORV");
    CliRun missing = RunCli("log check " + dir.path());
    EXPECT_EQ(missing.exit, 1);
    EXPECT_EQ(missing.out, "LOG_2026.ORV: \n  Backup file missing.\n1 errors detected above.\n");
    // Sorting fails both for a year the program refuses (1900) and for a year with no log file
    // (2025).
    EXPECT_NE(RunCli("log sort " + dir.path() + " 1900").exit, 0);
    EXPECT_NE(RunCli("log sort " + dir.path() + " 2025").exit, 0);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Reads the whole file, appends n bytes of value and writes it back. The tail is shorter than a
// record, like an interrupted write.
void AppendBytes(const std::string& path, std::size_t n, std::uint8_t value) {
    auto bytes = ReadAll(path);
    bytes.insert(bytes.end(), n, value);
    WriteAll(path, bytes);
}

// Each command that opens a log with a partial last record keeps the whole records, moves the tail
// to a new file beside the log and reports it. Tail files are numbered .TRN, .TR1, .TR2, so no
// tail replaces an earlier one.
TEST(LogCli, EveryCommandKeepsTheWholeRecordsOfATornLogAndSaysSo) {
    TempDir dir;
    std::filesystem::create_directory(dir / "BACKUP");
    const std::string log = dir / "LOG_2026.ORV";
    // Without --backup the working directory's BACKUP folder is the backup, for log add too.
    for (const char* call : {"A1A", "B2B"})
        ASSERT_EQ(RunCli("log add " + dir.path() + " --call " + call +
                         " --date 2026-01-01 --time 0101 --band 20M --mode CW")
                      .exit,
                  0);
    EXPECT_EQ(ReadAll(dir / "BACKUP/LOG_2026.ORV"), ReadAll(log));

    // 100 bytes is less than one 364-byte record, so the file now ends in a torn tail.
    AppendBytes(log, 100, 0x41);
    CliRun exported = RunCli("adif export " + dir.path(), true);
    EXPECT_EQ(exported.exit, 0) << exported.err;
    // The repair message comes on err before the export's own count, and both records survive.
    EXPECT_EQ(exported.err,
              "File LOG_2026.ORV: Incomplete last QSO (100 bytes) saved as LOG_2026.TRN and cut off.\n"
              "2 QSOs exported.\n");
    EXPECT_EQ(ReadAll(dir / "LOG_2026.TRN"), std::vector<std::uint8_t>(100, 0x41));

    // LOG_2026.TRN already exists, so this tail goes to LOG_2026.TR1.
    AppendBytes(log, 50, 0x42);
    CliRun check = RunCli("log check " + dir.path(), true);
    EXPECT_EQ(check.exit, 1);
    EXPECT_EQ(check.out,
              "LOG_2026.ORV: \n  File LOG_2026.ORV: Incomplete last QSO (50 bytes) saved as LOG_2026.TR1 and cut off.\n"
              "1 errors detected above.\n");
    // The first check cut the tail, so a second check finds the file whole.
    CliRun again = RunCli("log check " + dir.path());
    EXPECT_EQ(again.exit, 0);
    EXPECT_EQ(again.out, "LOG_2026.ORV: Ok\nAll files ok.\n");

    AppendBytes(log, 30, 0x43);
    CliRun add = RunCli("log add " + dir.path() + " --call C3C --date 2026-01-01 --time 0102 --band 20M --mode CW", true);
    EXPECT_EQ(add.exit, 0) << add.err;
    // Once the 30-byte tail is cut, the new QSO becomes the third record, index 2.
    EXPECT_EQ(add.out, "LOG_2026.ORV 2\n");
    EXPECT_EQ(ReadAll(dir / "LOG_2026.TR2"), std::vector<std::uint8_t>(30, 0x43));  // never written over
    EXPECT_EQ(ReadAll(dir / "BACKUP/LOG_2026.ORV"), ReadAll(log));
}

// The scan refuses files whose name lacks a four-digit year, and check counts each as one error.
// Together with the good file's missing backup, that makes 3 errors.
TEST(LogCli, TheCheckListsTheFilesTheScanRefused) {
    TempDir dir;
    ASSERT_EQ(RunCli("log add " + dir.path() + " --call A1A --date 2026-01-01 --time 0101 --band 20M --mode CW").exit, 0);
    // This is a valid log under a name whose year contains a letter.
    WriteAll(dir / "LOG_20X6.ORV", ReadAll(dir / "LOG_2026.ORV"));
    WriteAll(dir / "ABCDXXC_.ORV", {});  // a contest file without a year
    CliRun check = RunCli("log check " + dir.path(), true);
    EXPECT_EQ(check.exit, 1);
    EXPECT_EQ(check.out,
              "LOG_20X6.ORV: \n  Wrong year. File ignored.\nABCDXXC_.ORV: \n  Wrong year. File ignored.\n"
              "LOG_2026.ORV: \n  Backup file missing.\n3 errors detected above.\n");
    // adif export also meets the refused files and ends with 1.
    CliRun exported = RunCli("adif export " + dir.path(), true);
    EXPECT_EQ(exported.exit, 1);
    EXPECT_NE(exported.err.find("Error: Not every log file was exported.\n"), std::string::npos) << exported.err;
}

}  // namespace
}  // namespace orvane
