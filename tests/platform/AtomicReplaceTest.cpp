// Replacing a whole file: after any failure the target is the old whole file and no temporary
// is left beside it; disk full stays apart from other failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "TestFolder.h"
#include "platform/AtomicCopy.h"
#include "platform/AtomicReplace.h"
#include "platform/AtomicWrite.h"
#include "platform/TextFiles.h"

namespace orvane {
namespace {

using Op = FaultyFiles::Op;

const std::vector<std::uint8_t> kOld = {'O', 'L', 'D', '\r', '\n'};
const std::vector<std::uint8_t> kNew = {'N', 'E', 'W', '1', 'N', 'E', 'W', '2', 'N', 'E', 'W', '3'};

std::vector<std::string> Names(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The new bytes in three appends, so that a failing n-th write hits the first, middle or last piece.
IoStatus ReplaceInPieces(FileSystem& fs, const std::string& target) {
    AtomicReplace out(fs, target, AtomicReplace::TemporaryBeside(target, ".TMP"));
    for (std::size_t at = 0; at < kNew.size(); at += 4)
        if (!out.append(std::span<const std::uint8_t>(kNew.data() + at, 4)).ok()) return out.status();
    return out.commit();
}

TEST(AtomicReplace, AFailureAtAnyStepLeavesTheOldWholeFileAndNoTemporary) {
    struct Way {
        const char* what;
        std::function<IoStatus(FileSystem&, const std::string& dir)> replace;
    } ways[] = {
        {"AtomicReplace", [](FileSystem& fs, const std::string& dir) { return ReplaceInPieces(fs, dir + "T.ORV"); }},
        {"WriteFileAtomic", [](FileSystem& fs, const std::string& dir) { return WriteFileAtomic(fs, dir + "T.ORV", kNew); }},
        {"ReplaceFile",
         [](FileSystem& fs, const std::string& dir) {
             return ReplaceFile(fs, dir + "T.ORV", dir + "T.$$$", std::string_view(reinterpret_cast<const char*>(kNew.data()), kNew.size()));
         }},
        {"CopyFileAtomic",
         [](FileSystem& fs, const std::string& dir) { return CopyFileAtomic(fs, dir + "SOURCE", dir + "T.ORV"); }},
    };
    struct Fault {
        Op op;
        int err;
    } faults[] = {{Op::Open, EIO}, {Op::Read, EIO}, {Op::Write, ENOSPC}, {Op::Write, EIO},
                  {Op::Sync, EIO}, {Op::Close, EIO}, {Op::Rename, EIO}};
    for (const Way& way : ways) {
        for (const Fault& f : faults) {
            for (int n = 1;; ++n) {
                SCOPED_TRACE(testing::Message() << way.what << ", op " << static_cast<int>(f.op) << " errno " << f.err
                                                << " call " << n);
                ASSERT_LE(n, 10) << "never succeeds";
                TestFolder t;
                WriteAll(t.dir / "T.ORV", kOld);
                WriteAll(t.dir / "SOURCE", kNew);  // what the copy takes
                t.files.failAt(f.op, n, f.err);
                IoStatus st = way.replace(t.files, t.dir.path());
                const bool hit = t.files.calls(f.op) >= n;
                t.files.reset();
                EXPECT_EQ(Names(t.dir), (std::vector<std::string>{"SOURCE", "T.ORV"}));
                // A reported success has the new file in place, a failure the old one.
                EXPECT_EQ(ReadAll(t.dir / "T.ORV"), st.ok() ? kNew : kOld);
                if (!hit) {  // fewer calls than n: the run was clean
                    EXPECT_TRUE(st.ok());
                    break;
                }
                // Closing the copy's source may fail harmlessly; every other fault is reported.
                if (f.op == Op::Close && st.ok()) continue;
                EXPECT_FALSE(st.ok());
                EXPECT_EQ(st.diskFull(), f.err == ENOSPC);
                EXPECT_EQ(st.error, f.err);
            }
        }
    }
}

TEST(AtomicReplace, CreatesAMissingTargetAndRemovesACrashLeftover) {
    TestFolder t;
    const std::string target = t.dir / "NEW.TXT";
    WriteAll(target + ".~WR", {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'});
    ASSERT_TRUE(WriteFileAtomic(t.files, target, kNew).ok());
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(Names(t.dir), std::vector<std::string>{"NEW.TXT"});
}

TEST(AtomicReplace, AFailedFolderSyncIsReportedAfterTheRename) {
    TestFolder t;
    const std::string target = t.dir / "T.ORV";
    WriteAll(target, kOld);
    t.files.failAt(Op::SyncDir, 1, EIO);
    AtomicReplace out(t.files, target, AtomicReplace::TemporaryBeside(target, ".TMP"));
    ASSERT_TRUE(out.append(kNew).ok());
    EXPECT_FALSE(out.commit().ok());
    EXPECT_TRUE(out.committed());
    t.files.reset();
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(Names(t.dir), std::vector<std::string>{"T.ORV"});
}

TEST(AtomicReplace, LeftWithoutCommitOrAfterAFailedWriteNothingChanges) {
    TestFolder t;
    const std::string target = t.dir / "T.ORV";
    WriteAll(target, kOld);
    {
        AtomicReplace out(t.files, target, t.dir / "T.ON~");
        ASSERT_TRUE(out.append(kNew).ok());
        ASSERT_TRUE(out.finish().ok());
        EXPECT_EQ(ReadAll(t.dir / "T.ON~"), kNew);  // complete, but not in place
    }
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(Names(t.dir), std::vector<std::string>{"T.ORV"});

    // A write that failed must not be followed by later pieces: that file would have a hole.
    AtomicReplace out(t.files, target, t.dir / "T.ON~");
    t.files.failAt(Op::Write, 1, ENOSPC);
    EXPECT_TRUE(out.append(std::string_view("AB")).diskFull());
    EXPECT_TRUE(out.append(std::string_view("CD")).diskFull());
    EXPECT_TRUE(out.commit().diskFull());
    EXPECT_FALSE(out.committed());
    EXPECT_EQ(t.files.calls(Op::Rename), 0);
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(Names(t.dir), std::vector<std::string>{"T.ORV"});
}

}  // namespace
}  // namespace orvane
