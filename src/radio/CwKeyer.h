// The thread that keys CW by the program: it plays keying plans onto the key and PTT lines at
// absolute times of the monotonic clock, so that a late wake-up does not stretch what follows,
// and asks its source for the next word when the steps run out. The lines are switched under
// the CW lock the main thread takes to abort or to switch a line itself: an abort can never be
// followed by a key down of a step that was already due.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "radio/KeyingPlan.h"
#include "radio/KeyLines.h"

namespace orvane {

class KeyingSource {
public:
    virtual ~KeyingSource() = default;
    // Under the CW lock: appends the steps of the next word; false when the message is over
    // (out may still hold its last steps).
    virtual bool more(std::vector<KeyingStep>& out) = 0;
};

class CwKeyer {
public:
    // finished: a message was played to its end; on the keying thread, it must not block.
    CwKeyer(std::mutex& cwLock, std::function<void()> finished = {});
    ~CwKeyer();
    CwKeyer(const CwKeyer&) = delete;
    CwKeyer& operator=(const CwKeyer&) = delete;

    // Under the CW lock (the caller holds it): the lines of the keying slot, or none.
    void setLines(KeyLines* lines) { lines_ = lines; }
    KeyLines* lines() const { return lines_; }

    // Plays the source from now on; a message still playing is aborted first.
    void play(KeyingSource& source);
    // Under the CW lock: stops at once with key and PTT up. Returns without waiting.
    void abortLocked();
    bool playing() const { return playing_.load(); }

private:
    void run();
    void apply(KeyingAction a);
    // Sleeps until the deadline in short slices; false when aborted meanwhile.
    bool sleepUntil(std::int64_t deadlineNs, std::uint64_t generation);

    std::mutex& cwLock_;
    std::function<void()> finished_;
    KeyLines* lines_ = nullptr;          // under cwLock_
    KeyingSource* source_ = nullptr;     // under cwLock_
    std::uint64_t generation_ = 0;       // under cwLock_: a new play or an abort bumps it
    std::atomic<std::uint64_t> current_{0};
    std::atomic<bool> playing_{false};
    std::atomic<bool> stop_{false};
    std::condition_variable_any wake_;
    std::thread thread_;
};

}  // namespace orvane
