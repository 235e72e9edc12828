// Which worker threads run and how busy they are, for the hidden "Thread Activity" view.
// A thread names itself for its lifetime with a ThreadActivityScope at the top of its function;
// the view reads each thread's processor time, so the workers need no further bookkeeping.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct ThreadActivityRow {
    std::string name;
    long tid = 0;                                  // the kernel's thread id, as `top -H` shows it
    std::chrono::nanoseconds cpu{0};               // processor time used so far
    std::chrono::steady_clock::time_point started;
};

// Registers the calling thread under name until the scope ends. Not copyable: it must live
// on the thread it names.
class ThreadActivityScope {
public:
    explicit ThreadActivityScope(std::string name);
    ~ThreadActivityScope();
    ThreadActivityScope(const ThreadActivityScope&) = delete;
    ThreadActivityScope& operator=(const ThreadActivityScope&) = delete;

private:
    std::uint64_t id_;
};

// Every registered thread that still runs, in the order they started.
std::vector<ThreadActivityRow> RunningThreads();

}  // namespace orvane
