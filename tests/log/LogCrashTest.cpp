// A station that dies while logging: a child process appends QSOs and reports each one whose
// write returned; it is killed at a random moment. Every reported QSO must then be in the log
// and in the backup, every record must be whole, and the two files may differ only by the one
// record that was in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogFiles.h"
#include "log/LogSort.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

// The log store of a folder with its BACKUP twin on, as a process started on the folder has it.
struct FolderLogs {
    FolderLogs(FileSystem& files, Messages& messages, const Clock& clock, const std::string& dir)
        : logs({files, messages, clock, progress, country, criticalSection, stationNumber}) {
        logs.setDataDirectory(dir);
        logs.setBackupDirectory(dir + "BACKUP/");
        logs.setBackupOn(true);
    }
    NullProgress progress;
    NullCountryHooks country;
    std::recursive_mutex criticalSection;
    const std::uint8_t stationNumber = 0;
    LogFiles logs;
};

[[noreturn]] void AppendUntilKilled(const std::string& dir, int reportFd) {
    StreamMessages messages(stderr);
    SystemClock clock;
    FolderLogs folder(RealFileSystem(), messages, clock, dir);
    LogFiles& logs = folder.logs;
    for (int i = 0;; ++i) {
        QsoRecord rec = QsoRecordBuilder().call("K" + std::to_string(i));
        int index = -1, table = 0;
        if (!logs.WriteQso(rec, "LOG_2026.ORV", {.create = true, .append = true}, index, table)) _exit(3);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

std::vector<QsoRecord> Decode(const std::vector<std::uint8_t>& bytes) {
    std::vector<QsoRecord> out;
    for (std::size_t off = 0; off + kQsoRecordSize <= bytes.size(); off += kQsoRecordSize)
        out.push_back(DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes.data() + off, kQsoRecordSize)));
    return out;
}

TEST(LogCrash, EveryReturnedQsoSurvivesAKill) {
    std::mt19937 rng(20261211);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TempDir dir;
        ASSERT_EQ(mkdir((dir.path() + "BACKUP").c_str(), 0755), 0);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            AppendUntilKilled(dir.path(), fds[1]);
        }
        close(fds[1]);
        // Let it log a random number of QSOs, then kill it wherever it is.
        int wanted = 1 + static_cast<int>(rng() % 60);
        int reported = -1, value = 0;
        while (reported + 1 < wanted && read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            reported = value;
        usleep(rng() % 3000);
        kill(child, SIGKILL);
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);

        auto logBytes = ReadAll(dir.path() + "LOG_2026.ORV");
        auto backupBytes = ReadAll(dir.path() + "BACKUP/LOG_2026.ORV");
        EXPECT_EQ(logBytes.size() % kQsoRecordSize, 0u);
        EXPECT_EQ(backupBytes.size() % kQsoRecordSize, 0u);
        auto log = Decode(logBytes);
        auto backup = Decode(backupBytes);
        ASSERT_GE(static_cast<int>(log.size()), reported + 1);
        ASSERT_GE(static_cast<int>(backup.size()), reported + 1);
        EXPECT_LE(log.size() - std::min(log.size(), backup.size()), 1u);
        EXPECT_LE(backup.size(), log.size());
        for (std::size_t i = 0; i < log.size(); ++i) {
            EXPECT_TRUE(RecordChecksumOk(log[i])) << i;
            EXPECT_EQ(log[i].callSign.str(), "K" + std::to_string(i));
        }
        for (std::size_t i = 0; i < backup.size(); ++i)
            EXPECT_EQ(EncodeQsoRecord(backup[i]), EncodeQsoRecord(log[i])) << i;
    }
}

// A sort killed at any change of a file (a write torn part-way): after a restart's scan the log
// holds every QSO it held, in the old order or the new, whole, and its twin is byte for byte
// the log. ORVANE_KILL_ROUNDS and ORVANE_KILL_SEED set the number of kills and the random seed
// (scripts/kill-test runs many).
TEST(LogCrash, ASortKilledAtAnyChangeLeavesEveryQsoOnceAndTheTwinsEqual) {
    constexpr int kQsos = 90;
    std::vector<std::uint8_t> unsorted;
    for (int i = 0; i < kQsos; ++i) {
        QsoRecord r = QsoRecordBuilder().call("K" + std::to_string(i)).time((kQsos - i) / 60, (kQsos - i) % 60);
        PadQsoRecord(r);
        SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        unsorted.insert(unsorted.end(), b.begin(), b.end());
    }
    auto sortIn = [&](FaultyFiles& files, const std::string& dir) {
        FakeMessages messages;
        FixedClock clock;
        FolderLogs folder(files, messages, clock, dir);
        LogFiles& logs = folder.logs;
        logs.ScanLogFiles();
        const int before = files.changes();
        SortOutcome out = SortLogFile({logs, files, messages, folder.progress, nullptr}, "LOG_2026.ORV",
                                      {.squeezeGaps = true, .quiet = true});
        return std::pair{out, files.changes() - before};
    };
    auto prepare = [&](const TempDir& dir) {
        ASSERT_EQ(mkdir((dir.path() + "BACKUP").c_str(), 0755), 0);
        WriteAll(dir / "LOG_2026.ORV", unsorted);
        WriteAll(dir / "BACKUP/LOG_2026.ORV", unsorted);
    };
    int changes = 0;
    {
        TempDir dry;
        prepare(dry);
        FaultyFiles files;
        auto [out, n] = sortIn(files, dry.path());
        ASSERT_EQ(out, SortOutcome::Sorted);
        changes = n;
    }
    const char* env = std::getenv("ORVANE_KILL_ROUNDS");
    const int rounds = env && *env ? std::atoi(env) : 4;
    const char* seedText = std::getenv("ORVANE_KILL_SEED");
    std::mt19937 rng(seedText && *seedText ? static_cast<unsigned>(std::atoll(seedText)) : 20261213u);
    std::map<std::string, int> counts;
    for (int round = 0; round < rounds; ++round) {
        const int from = round * changes / rounds, to = std::max(from + 1, (round + 1) * changes / rounds);
        const int killAt = 1 + from + static_cast<int>(rng() % static_cast<unsigned>(to - from));
        const std::size_t keep = rng() % (3 * kQsoRecordSize);
        SCOPED_TRACE(testing::Message() << "killed at change " << killAt << " of " << changes);
        TempDir dir;
        prepare(dir);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFiles files;
            files.killAtChange(killAt, keep);
            (void)sortIn(files, dir.path());
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++counts["killed"];

        TestLog restart;
        restart.logs().setDataDirectory(dir.path());
        restart.logs().setBackupDirectory(dir.path() + "BACKUP/");
        restart.logs().setBackupOn(true);
        restart.logs().ScanLogFiles();
        for (const LogRecovery& r : restart.logs().recoveries()) {
            if (r.text.find("finished belatedly") != std::string::npos) ++counts["sorts finished"];
            else if (r.text.find("caught up") != std::string::npos) ++counts["twins caught up"];
            else if (r.text.find("Incomplete last QSO") != std::string::npos) ++counts["torn tails cut"];
            else ADD_FAILURE() << r.text;
        }
        auto log = ReadAll(dir / "LOG_2026.ORV");
        EXPECT_EQ(ReadAll(dir / "BACKUP/LOG_2026.ORV"), log);
        ASSERT_EQ(log.size(), unsorted.size());
        std::map<std::string, int> seen;
        for (const QsoRecord& r : Decode(log)) {
            EXPECT_TRUE(RecordChecksumOk(r));
            ++seen[r.callSign.str()];
        }
        EXPECT_EQ(seen.size(), std::size_t{kQsos});
        ++counts[log == unsorted ? "left in the old order" : "left sorted"];
    }
    std::printf("sort kill test (%d changes per sort):", changes);
    for (const auto& [what, n] : counts) std::printf(" %s %d;", what.c_str(), n);
    std::printf("\n");
}

}  // namespace
}  // namespace orvane
