// A station that dies while logging: a child process appends QSOs and reports each one whose
// write returned; it is killed at a random moment. Every reported QSO must then be in the log
// and in the backup, every record must be whole, and the two files may differ only by the one
// record that was in flight.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

[[noreturn]] void AppendUntilKilled(const std::string& dir, int reportFd) {
    StreamMessages messages(stderr);
    StartupLines startup;
    SystemClock clock;
    NullProgress progress;
    FileSystem& files = RealFileSystem();
    NullCountryHooks country;
    std::recursive_mutex criticalSection;
    const std::uint8_t stationNumber = 0;
    LogFiles logs({files, messages, clock, progress, country, criticalSection, stationNumber});
    logs.setDataDirectory(dir);
    logs.setBackupDirectory(dir + "BACKUP/");
    logs.setBackupOn(true);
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

}  // namespace
}  // namespace orvane
