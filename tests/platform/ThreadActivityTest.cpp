// Worker threads name themselves for the "Thread Activity" view and leave it when they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ThreadActivity.h"

namespace orvane {
namespace {

const ThreadActivityRow* Find(const std::vector<ThreadActivityRow>& rows, const std::string& name) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const ThreadActivityRow& r) { return r.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

TEST(ThreadActivity, AWorkerIsListedWithItsOwnIdAndProcessorTimeWhileItRuns) {
    std::mutex m;
    std::condition_variable cv;
    bool busyDone = false, release = false;
    std::thread worker([&] {
        ThreadActivityScope scope("Test worker");
        // Some processor time of its own, so that its clock is seen to be its own.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
        volatile unsigned spin = 0;
        while (std::chrono::steady_clock::now() < until) spin = spin + 1;
        std::unique_lock lock(m);
        busyDone = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return busyDone; });
    }
    ThreadActivityScope mine("Test main");
    const auto rows = RunningThreads();
    const ThreadActivityRow* w = Find(rows, "Test worker");
    const ThreadActivityRow* me = Find(rows, "Test main");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(me, nullptr);
    EXPECT_NE(w->tid, me->tid);
    EXPECT_GT(w->tid, 0);
    EXPECT_GT(w->cpu, std::chrono::milliseconds(5));
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    worker.join();
    EXPECT_EQ(Find(RunningThreads(), "Test worker"), nullptr);
    EXPECT_NE(Find(RunningThreads(), "Test main"), nullptr);
}

TEST(ThreadActivity, ManyShortThreadsLeaveNothingBehind) {
    const std::size_t before = RunningThreads().size();
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            ThreadActivityScope scope("Short " + std::to_string(i));
            while (!stop) std::this_thread::yield();
        });
    // Reading the clocks while threads come and go must not touch an ended thread.
    for (int i = 0; i < 50; ++i) (void)RunningThreads();
    stop = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(RunningThreads().size(), before);
}

}  // namespace
}  // namespace orvane
