/*
 * Plays CW messages on a thread of its own. play() and abortLocked() bump a generation counter
 * under the shared CW lock. The thread asks the KeyingSource for steps word by word and sleeps
 * until each step's absolute deadline. It then applies the step, but only if the generation has
 * not changed meanwhile. current_ mirrors the generation so the sleep loop can spot an abort
 * without taking the lock.
 */
#include "radio/CwKeyer.h"

#include <algorithm>

#include "platform/MonotonicClock.h"
#include "platform/ThreadActivity.h"

namespace orvane {

namespace {
// The longest sleep without looking for an abort.
constexpr std::int64_t kSliceNs = 5'000'000;
}  // namespace

// The thread is started last, in the body, after every member it reads has been initialised.
CwKeyer::CwKeyer(std::mutex& cwLock, std::function<void()> finished) : cwLock_(cwLock), finished_(std::move(finished)) {
    thread_ = std::thread([this] { run(); });
}

CwKeyer::~CwKeyer() {
    {
        std::lock_guard lock(cwLock_);
        stop_ = true;
        // Bumping the generation ends any sleep in progress, and the cleared source together with
        // stop_ release the wait in run() so join() can return.
        ++generation_;
        current_ = generation_;
        source_ = nullptr;
    }
    wake_.notify_all();
    thread_.join();
}

void CwKeyer::play(KeyingSource& source) {
    {
        std::lock_guard lock(cwLock_);
        // A message still playing sees the generation change and stops without resetting the lines
        // itself, and the wait then picks up the new source.
        ++generation_;
        current_ = generation_;
        source_ = &source;
        playing_ = true;
    }
    wake_.notify_all();
}

void CwKeyer::abortLocked() {
    ++generation_;
    current_ = generation_;
    source_ = nullptr;
    playing_ = false;
    if (lines_) {
        lines_->setKey(false);
        lines_->setPtt(false);
    }
}

void CwKeyer::apply(KeyingAction a) {
    if (!lines_) return;
    switch (a) {
    case KeyingAction::PttOn: lines_->setPtt(true); break;
    case KeyingAction::KeyDown: lines_->setKey(true); break;
    case KeyingAction::KeyUp: lines_->setKey(false); break;
    case KeyingAction::PttOff: lines_->setPtt(false); break;
    }
}

// current_ is read without the lock, because run() drops cwLock_ while sleeping; polling every 5
// ms bounds how late an abort is noticed.
bool CwKeyer::sleepUntil(std::int64_t deadlineNs, std::uint64_t generation) {
    for (;;) {
        if (current_.load() != generation || stop_) return false;
        const std::int64_t now = MonotonicNowNs();
        if (now >= deadlineNs) return true;
        SleepUntilNs(std::min(deadlineNs, now + kSliceNs));
    }
}

void CwKeyer::run() {
    ThreadActivityScope activity("CW keyer");
    RaiseThreadToRealTime();
    std::unique_lock lock(cwLock_);
    while (!stop_) {
        wake_.wait(lock, [this] { return stop_ || source_ != nullptr; });
        if (stop_) break;
        const std::uint64_t generation = generation_;
        KeyingSource* source = source_;
        std::deque<KeyingStep> steps;
        std::vector<KeyingStep> batch;
        bool more = true;
        std::int64_t deadline = MonotonicNowNs();
        bool completed = false;
        for (;;) {
            // Under the lock here.
            if (generation_ != generation) break;
            if (steps.empty()) {
                if (!more) {
                    completed = true;
                    break;
                }
                batch.clear();
                more = source->more(batch);
                steps.insert(steps.end(), batch.begin(), batch.end());
                continue;
            }
            const KeyingStep step = steps.front();
            steps.pop_front();
            // Each deadline is the previous one plus the step's delay, not the wake-up time plus
            // the delay, so a late wake-up shortens the next wait instead of shifting the rest.
            deadline += step.delayUs * 1000;
            lock.unlock();
            const bool inTime = sleepUntil(deadline, generation);
            lock.lock();
            // The generation is checked again after the lock is taken back, so an abort that
            // happened while the lock was being regained still stops the step.
            if (!inTime || generation_ != generation) break;
            apply(step.action);
        }
        // If the generation changed, abortLocked or play has already set the lines and the source,
        // and they are left alone.
        if (generation_ == generation) {
            // The end of the message (or of the keyer): nothing stays keyed.
            if (lines_) {
                lines_->setKey(false);
                lines_->setPtt(false);
            }
            source_ = nullptr;
            playing_ = false;
        }
        if (completed && generation_ == generation && finished_) {
            // The callback runs without the lock, so it may take the CW lock itself.
            lock.unlock();
            finished_();
            lock.lock();
        }
    }
}

}  // namespace orvane
