// The monotonic clock for timed work such as CW keying: now in nanoseconds, and a sleep until an
// absolute time, so that lateness of one wake-up is not carried into the next.
#pragma once

#include <cstdint>

namespace orvane {

std::int64_t MonotonicNowNs();
// Returns at or after the time (or at once when it has passed); a signal does not shorten it.
void SleepUntilNs(std::int64_t deadlineNs);
// Asks for real-time scheduling of the calling thread (a keying thread); false when the system
// does not allow it, which is no failure: timing is then as good as the load lets it be.
bool RaiseThreadToRealTime();

}  // namespace orvane
