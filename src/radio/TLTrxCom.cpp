/*
 * Runs one transceiver slot's CAT exchange on its own thread. Callers queue requests under mutex_
 * and ring wake_. The thread waits on the port and the wake descriptor together, hands received
 * bytes and timeouts to slot_, and serves the queue on each wake-up. Readings leave through
 * slot_'s report callback into frequency_ and post_, and the heard state is copied into heard_
 * under its own lock. On a port failure the thread closes the port, posts a loss, and retries
 * opening until it succeeds or is stopped.
 */
#include "radio/TLTrxCom.h"
#include "platform/ThreadActivity.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace orvane {

namespace {
// A status poll asks for at most this many requests to wait: a radio that does not answer must
// not let the queue grow while the main thread keeps polling.
constexpr std::size_t kMaxQueued = 64;
}  // namespace

TLTrxCom::TLTrxCom(TLTrxComOptions options, Post post, Trace trace)
    : o_(std::move(options)), post_(std::move(post)), trace_(std::move(trace)),
      slot_(o_.slot, writer_,
            [this](const TrxReading& r) {
                frequency_.store(r.hz);
                if (post_) post_({RadioEvent::Reading, r, {}});
            },
            trace_) {}

TLTrxCom::~TLTrxCom() { stop(); }

bool TLTrxCom::start(std::string& error) {
    if (running()) return true;
    if (!openPort(error)) return false;
    // Cleared here because an earlier stop() left it set.
    stop_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void TLTrxCom::stop() {
    // A second stop, or the destructor after stop, returns here.
    if (!thread_.joinable()) return;
    stop_ = true;
    // Wakes a waitRead that could otherwise sleep up to the receive timeout. The port closes only
    // after join, so the worker never touches a closed port.
    wake_.ring();
    thread_.join();
    closePort();
}

void TLTrxCom::closePort() {
    std::lock_guard lock(linesMutex_);
    port_.close();
}

bool TLTrxCom::openPort(std::string& error) {
    std::lock_guard lock(linesMutex_);
    return port_.open(o_.device, o_.serial, error);
}

void TLTrxCom::command(TrxCommandKind kind, int mode, bool applyAfskOffset, std::int64_t hz) {
    {
        std::lock_guard lock(mutex_);
        // Only status polls are dropped when the queue is full; requests of other kinds always
        // queue.
        if (kind == TrxCommandKind::Status && requests_.size() >= kMaxQueued) return;
        requests_.push_back({false, false, kind, mode, applyAfskOffset, hz});
    }
    wake_.ring();
}

void TLTrxCom::readFrequency() {
    {
        std::lock_guard lock(mutex_);
        // In Request's field order, {true} sets read and {false, true} sets forget.
        requests_.push_back({true});
    }
    wake_.ring();
}

void TLTrxCom::forgetHeard() {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({false, true});
    }
    wake_.ring();
}

TrxHeard TLTrxCom::heard() const {
    std::lock_guard lock(heardMutex_);
    return heard_;
}

void TLTrxCom::serveRequests() {
    std::deque<Request> todo;
    {
        std::lock_guard lock(mutex_);
        // The queue is swapped out so the port writes below run without holding mutex_; callers
        // queuing meanwhile never wait on the radio. Requests run in arrival order.
        todo.swap(requests_);
    }
    for (const Request& r : todo) {
        if (r.forget) {
            slot_.clearHeard();
            std::lock_guard lock(heardMutex_);
            // Clears both the slot's heard bits and the copy that heard() returns.
            heard_ = {};
        } else if (r.read) {
            slot_.readFrequency();
        } else {
            slot_.command(r.kind, r.mode, r.afsk, r.hz);
        }
    }
}

bool TLTrxCom::reopen() {
    while (!stop_) {
        std::string error;
        if (openPort(error)) {
            if (post_)
                post_({RadioEvent::Back, {}, "TRX " + std::to_string(o_.slot.slot) + ": CAT port " + o_.device + " opened again."});
            slot_.timeout();  // whatever was half received is gone
            return true;
        }
        {
            std::lock_guard lock(mutex_);
            requests_.clear();  // nothing reaches an absent radio
        }
        // The wake-ups of the dropped requests are discarded too.
        wake_.drain();
        // Sleeps in 50 ms steps so that stop() is noticed within one step rather than after the
        // full reopenEveryMs.
        for (int waited = 0; waited < o_.reopenEveryMs && !stop_; waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Reached only once stop_ is set, and run() then returns.
    return false;
}

void TLTrxCom::run() {
    ThreadActivityScope activity("TLTrxCom");
    using Clock = std::chrono::steady_clock;
    auto lastByte = Clock::now();
    std::string bytes;
    while (!stop_) {
        // The time left until receiveTimeoutMs has passed since the last byte, clamped to 0 once
        // that moment is already past.
        const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(
            lastByte + std::chrono::milliseconds(o_.receiveTimeoutMs) - Clock::now()).count();
        const SerialPort::Wait w = port_.waitRead(bytes, 512, static_cast<int>(std::max<long long>(waitMs, 0)), wake_.fd());
        if (stop_) break;
        switch (w) {
        case SerialPort::Wait::Data:
            lastByte = Clock::now();
            slot_.receive(bytes);
            // Copied only once the slot has heard a frequency or a mode; a zero leaves the last
            // copy in place.
            if (slot_.heard() != 0) {
                std::lock_guard lock(heardMutex_);
                heard_ = {slot_.currentFrequency(), slot_.currentMode(), slot_.heard()};
            }
            break;
        case SerialPort::Wait::Woken:
            wake_.drain();
            serveRequests();
            break;
        case SerialPort::Wait::Timeout:
            // Acts only when the full timeout has passed since the last byte, then restarts the
            // count, so each silent period gives one slot timeout.
            if (Clock::now() >= lastByte + std::chrono::milliseconds(o_.receiveTimeoutMs)) {
                slot_.timeout();
                lastByte = Clock::now();
            }
            break;
        case SerialPort::Wait::Failed: {
            // Read before closePort so that the reported reason is the one from the failure.
            const int err = port_.lastErrno();
            closePort();
            if (post_)
                post_({RadioEvent::Lost, {},
                       "Warning: TRX " + std::to_string(o_.slot.slot) + " CAT port " + o_.device + " lost (" +
                           std::strerror(err) + ")."});
            if (!reopen()) return;
            // The silence spent reopening does not count as a receive timeout.
            lastByte = Clock::now();
            break;
        }
        }
    }
}

}  // namespace orvane
