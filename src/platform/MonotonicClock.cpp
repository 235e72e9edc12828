/*
 * Reads CLOCK_MONOTONIC in nanoseconds, sleeps toward absolute deadlines on that same clock, and
 * asks for SCHED_FIFO for the calling thread.
 */
#include "platform/MonotonicClock.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <cerrno>

namespace orvane {

std::int64_t MonotonicNowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

void SleepUntilNs(std::int64_t deadlineNs) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
    // A signal makes clock_nanosleep return EINTR; sleeping again toward the same absolute
    // deadline loses no time.
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

bool RaiseThreadToRealTime() {
    sched_param p{};
    // A low real-time priority, ten above the SCHED_FIFO minimum. pthread_setschedparam returns an
    // error number instead of setting errno, so only a zero result counts.
    p.sched_priority = ::sched_get_priority_min(SCHED_FIFO) + 10;
    return ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &p) == 0;
}

}  // namespace orvane
