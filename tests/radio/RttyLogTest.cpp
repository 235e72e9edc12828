// The RTTY log: its name and line form, the free-space rule, and a write that fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "TestFolder.h"
#include "radio/RttyLog.h"

namespace orvane {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The name is the start time as two-digit year, month and day, an underscore, then hour, minute
// and second: 2026-12-04 01:02:03 gives "261204_010203.LOG", placed in a RECORD folder under the
// given directory.
TEST(RttyLog, NamedByItsStartAndWritesTimedLines) {
    TestFolder f;
    const UtcTime start{{2026, 12, 4}, {1, 2, 3, 0}};
    EXPECT_EQ(RttyLogFileName(start), "261204_010203.LOG");
    RttyLog log(f.files);
    ASSERT_EQ(log.open(f.dir.path(), start), "");
    EXPECT_EQ(log.path(), f.dir / "RECORD/261204_010203.LOG");
    // Each string in the batch becomes its own line stamped with the hour and minute passed after
    // it, so an empty string still yields "01:02: " and "\r\n".
    EXPECT_EQ(log.write({"CQ CQ DE DL1ABC", ""}, 1, 2), "");
    EXPECT_EQ(log.write({"DL1ABC DE OE1XYZ"}, 13, 59), "");
    log.close();
    EXPECT_EQ(Read(f.dir / "RECORD/261204_010203.LOG"), "01:02: CQ CQ DE DL1ABC\r\n01:02: \r\n13:59: DL1ABC DE OE1XYZ\r\n");
}

TEST(RttyLog, LowSpaceOrFailuresStartNothingAndAFailedWriteEndsIt) {
    TestFolder f;
    const UtcTime start{{2026, 12, 4}, {1, 2, 3, 0}};
    RttyLog log(f.files);
    // One byte below the minimum free space refuses to open; exactly the minimum passes, so the
    // next two opens fail only through the injected faults.
    f.files.freeSpaceOverride = kRttyLogMinimumFree - 1;
    EXPECT_EQ(log.open(f.dir.path(), start), rttylogmsg::kLowDisk);
    EXPECT_FALSE(log.isOpen());
    f.files.freeSpaceOverride = kRttyLogMinimumFree;
    // Failing to make the folder and failing to open the file both give the same kCreate message
    // and leave the log closed.
    f.files.failAt(FaultyFiles::Op::MakeDir, 1, EACCES);
    EXPECT_EQ(log.open(f.dir.path(), start), rttylogmsg::kCreate);
    f.files.failAt(FaultyFiles::Op::Open, 1, EACCES);
    EXPECT_EQ(log.open(f.dir.path(), start), rttylogmsg::kCreate);
    EXPECT_FALSE(log.isOpen());

    ASSERT_EQ(log.open(f.dir.path(), start), "");
    f.files.failAt(FaultyFiles::Op::Write, 1, ENOSPC);
    // A failing write returns kWrite followed by the file's path and closes the log, so the write
    // after it returns "" and writes nothing.
    EXPECT_EQ(log.write({"RYRYRY"}, 1, 2), std::string(rttylogmsg::kWrite) + log.path());
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.write({"more"}, 1, 2), "");  // nothing goes anywhere after
}

}  // namespace
}  // namespace orvane
