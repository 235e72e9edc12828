// Wall and processor time of a piece of work. On a busy machine the wall time also holds what
// other programs took; the processor time of this thread is the work itself.
#pragma once

#include <chrono>
#include <time.h>

namespace orvane::bench {

inline double ThreadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Span {
    double wall = 0, cpu = 0;
    Span& operator+=(const Span& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

template <class F>
Span Timed(F&& work) {
    const double c0 = ThreadSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), ThreadSeconds() - c0};
}

}  // namespace orvane::bench
