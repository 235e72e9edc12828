// The worker of one TRX slot: it owns the slot's CAT port and its state machine, takes the
// requests of the main thread from a queue (the main thread never waits on the port), reads what
// the radio sends, and hands readings and messages out through a callback that must not block.
// A port that fails (a USB adapter pulled out) is closed, reported once, and opened again as
// soon as the device is back.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/SerialPort.h"
#include "platform/WakeEvent.h"
#include "radio/TrxSlot.h"
#include "radio/TrxWorker.h"

namespace orvane {

struct TLTrxComOptions {
    TrxSlotConfig slot;
    std::string device;
    SerialParameters serial;
    int receiveTimeoutMs = 300;
    int reopenEveryMs = 1000;
};

class TLTrxCom final : public TrxWorker {
public:
    using Post = std::function<void(RadioEvent)>;
    using Trace = std::function<void(const std::string&)>;

    TLTrxCom(TLTrxComOptions options, Post post, Trace trace = {});
    ~TLTrxCom() override;
    TLTrxCom(const TLTrxCom&) = delete;
    TLTrxCom& operator=(const TLTrxCom&) = delete;

    // Opens the port and starts the thread; the system's text when the port does not open.
    bool start(std::string& error) override;
    // Stop flag, wake, join: returns once the thread is gone; nothing is posted after.
    void stop() override;
    bool running() const { return thread_.joinable(); }
    LineControl& lines() { return port_; }
    // For a key/PTT interface on this port: safe from any thread, also while the worker closes
    // and opens the port again after an unplug (a line set then goes nowhere).
    LineControl* catLines() override { return &guardedLines_; }

    // Queued for the worker; they return at once.
    void command(TrxCommandKind kind, int mode, bool applyAfskOffset, std::int64_t hz) override;
    void readFrequency() override;
    // The frequency the slot last knew (0 before any).
    std::int64_t frequency() const override { return frequency_.load(); }
    TrxHeard heard() const override;
    void forgetHeard() override;

private:
    struct Request {
        bool read = false;
        bool forget = false;
        TrxCommandKind kind = TrxCommandKind::Status;
        int mode = 1;
        bool afsk = false;
        std::int64_t hz = 0;
    };
    struct PortWriter : CatWriter {
        explicit PortWriter(SerialPort& p) : port(p) {}
        bool write(std::string_view bytes) override { return port.write(bytes); }
        SerialPort& port;
    };

    struct GuardedLines : LineControl {
        GuardedLines(SerialPort& p, std::mutex& m) : port(p), mutex(m) {}
        bool setDtr(bool on) override {
            std::lock_guard lock(mutex);
            return port.setDtr(on);
        }
        bool setRts(bool on) override {
            std::lock_guard lock(mutex);
            return port.setRts(on);
        }
        SerialPort& port;
        std::mutex& mutex;
    };

    void run();
    void serveRequests();
    bool reopen();
    // The port closed or opened under the lines' lock.
    void closePort();
    bool openPort(std::string& error);

    TLTrxComOptions o_;
    Post post_;
    Trace trace_;
    SerialPort port_;
    PortWriter writer_{port_};
    std::mutex linesMutex_;  // around port_'s open and close against GuardedLines
    GuardedLines guardedLines_{port_, linesMutex_};
    TrxSlot slot_;  // the worker's alone
    WakeEvent wake_;
    std::mutex mutex_;
    std::deque<Request> requests_;  // under mutex_
    std::atomic<bool> stop_{false};
    std::atomic<std::int64_t> frequency_{0};
    mutable std::mutex heardMutex_;
    TrxHeard heard_;  // under heardMutex_
    std::thread thread_;
};

}  // namespace orvane
