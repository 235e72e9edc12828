// The thread of one WinKey keyer: it owns the serial port (1200 Bd, 8N2, no flow control), reads
// every byte the keyer sends and hands it, or a time-out after 500 ms of silence, to the keyer's
// state machine. Writes come from this thread and from the main thread, serialised by the keyer.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/SerialPort.h"
#include "platform/WakeEvent.h"
#include "radio/WinKeyer.h"

namespace orvane {

// The serial parameters of every keyer.
SerialParameters WinKeySerialParameters();

class TLWinKey final {
public:
    static constexpr int kReadTimeoutMs = 500;

    TLWinKey(std::string device, WinKeyCallbacks callbacks);
    ~TLWinKey();
    TLWinKey(const TLWinKey&) = delete;
    TLWinKey& operator=(const TLWinKey&) = delete;

    // Opens the port, raises DTR, clears RTS and starts the thread; the handshake follows by
    // itself. The system's error text and why when the port does not open.
    bool start(std::string& error, SerialOpenError& why);
    // Host close, the lines back, the port closed; returns when the thread is gone. Nothing is
    // reported after it returns.
    void stop();
    bool running() const { return thread_.joinable(); }

    WinKeyer& keyer() { return keyer_; }
    const std::string& device() const { return device_; }

private:
    struct PortLink : WinKeyLink {
        explicit PortLink(SerialPort& p) : port(p) {}
        bool write(std::string_view bytes) override { return port.write(bytes); }
        SerialPort& port;
    };
    void run();

    std::string device_;
    SerialPort port_;
    PortLink link_{port_};
    WinKeyer keyer_;
    WakeEvent wake_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace orvane
