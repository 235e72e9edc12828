// A program started by the station: found on PATH, watched while it runs, its end noticed, and
// ended when asked.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ChildProcess.h"

namespace orvane {
namespace {

TEST(ChildProcess, StartsWatchesAndEnds) {
    EXPECT_FALSE(FindProgram("sh").empty());
    EXPECT_TRUE(FindProgram("orvane-no-such-program").empty());

    ChildProcess p;
    std::string error;
    ASSERT_TRUE(p.start("sleep", {"30"}, error)) << error;
    EXPECT_TRUE(p.running());
    p.terminate(2000);
    EXPECT_FALSE(p.running());

    // A program that ends by itself is noticed.
    ASSERT_TRUE(p.start("sh", {"-c", "exit 0"}, error)) << error;
    for (int i = 0; i < 200 && p.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(p.running());

    // One that ignores SIGTERM is killed after the wait.
    ASSERT_TRUE(p.start("sh", {"-c", "trap '' TERM; sleep 30"}, error)) << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    p.terminate(200);
    EXPECT_FALSE(p.running());

    ChildProcess missing;
    EXPECT_FALSE(missing.start("orvane-no-such-program", {}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(missing.running());
}

}  // namespace
}  // namespace orvane
