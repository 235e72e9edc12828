// The "Thread Activity" table's figures: share of a core since the last refresh, formats.
#include <gtest/gtest.h>

#include "base/ThreadLoad.h"

namespace orvane {
namespace {

using namespace std::chrono;
using Time = steady_clock::time_point;

TEST(ThreadLoad, ShareOfACoreSinceTheLastRefreshAndTheFormats) {
    const Time t0{seconds(1000)};
    ThreadLoadTable table;
    // First sight: the share since the thread started (2 s of processor time in 4 s).
    auto lines = table.update({{"TLTrxCom", 41, milliseconds(2000), t0}}, t0 + seconds(4));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, "TLTrxCom");
    EXPECT_EQ(lines[0].tid, 41);
    EXPECT_EQ(lines[0].cpu, "2.000");
    EXPECT_EQ(lines[0].percent, 50);
    EXPECT_EQ(lines[0].runningFor, "0:00:04");

    // A second later it used 250 ms more: 25 %, not its average since the start.
    lines = table.update({{"TLTrxCom", 41, milliseconds(2250), t0}}, t0 + seconds(5));
    EXPECT_EQ(lines[0].percent, 25);
    EXPECT_EQ(lines[0].cpu, "2.250");

    // An idle hour: 0 %, and the running time in hours.
    lines = table.update({{"TLTrxCom", 41, milliseconds(2250), t0}}, t0 + seconds(3665));
    EXPECT_EQ(lines[0].percent, 0);
    EXPECT_EQ(lines[0].runningFor, "1:01:05");
}

TEST(ThreadLoad, NewAndReusedThreadIdsAndClockNoise) {
    const Time t0{seconds(50)};
    ThreadLoadTable table;
    table.update({{"TFileLoad", 7, milliseconds(900), t0}}, t0 + seconds(1));
    // Id 7 ended and the kernel gave it to a new thread started after the last refresh: its
    // share counts from its own start, not against the old thread's clock.
    auto lines = table.update({{"TLWinKey", 7, milliseconds(100), t0 + milliseconds(1500)}}, t0 + seconds(2));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, "TLWinKey");
    EXPECT_EQ(lines[0].percent, 20);
    // Processor clocks can run a hair ahead of the wall clock: never above 100 %.
    lines = table.update({{"TLWinKey", 7, milliseconds(1200), t0 + milliseconds(1500)}}, t0 + seconds(3));
    EXPECT_EQ(lines[0].percent, 100);
    // No threads, no lines.
    EXPECT_TRUE(table.update({}, t0 + seconds(4)).empty());
}

}  // namespace
}  // namespace orvane
