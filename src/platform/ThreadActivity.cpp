#include "platform/ThreadActivity.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace orvane {

namespace {

struct Registered {
    std::uint64_t id;
    std::string name;
    long tid;
    pthread_t handle;
    std::chrono::steady_clock::time_point started;
};

struct Registry {
    std::mutex lock;
    std::vector<Registered> threads;
    std::uint64_t next = 1;
};

Registry& TheRegistry() {
    // Never destroyed: workers of static objects may still leave it during program exit.
    static Registry* registry = new Registry;
    return *registry;
}

std::chrono::nanoseconds CpuTimeOf(pthread_t handle) {
    clockid_t clock{};
    if (pthread_getcpuclockid(handle, &clock) != 0) return {};
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) return {};
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

}  // namespace

ThreadActivityScope::ThreadActivityScope(std::string name) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    id_ = r.next++;
    r.threads.push_back({id_, std::move(name), static_cast<long>(syscall(SYS_gettid)), pthread_self(),
                         std::chrono::steady_clock::now()});
}

ThreadActivityScope::~ThreadActivityScope() {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    std::erase_if(r.threads, [this](const Registered& t) { return t.id == id_; });
}

std::vector<ThreadActivityRow> RunningThreads() {
    Registry& r = TheRegistry();
    // The lock keeps every listed thread alive while its clock is read: a thread leaves the
    // list under this lock before it can end.
    std::lock_guard guard(r.lock);
    std::vector<ThreadActivityRow> rows;
    rows.reserve(r.threads.size());
    for (const Registered& t : r.threads) rows.push_back({t.name, t.tid, CpuTimeOf(t.handle), t.started});
    return rows;
}

}  // namespace orvane
