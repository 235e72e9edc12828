#include "radio/TLWinKey.h"
#include "platform/ThreadActivity.h"

#include <chrono>

namespace orvane {

SerialParameters WinKeySerialParameters() {
    SerialParameters p;
    p.baud = 1200;
    p.flags = 0;  // no flow control; the lines are set by hand below
    p.dataBits = 8;
    p.parity = 0;
    p.stopBits = 2;
    return p;
}

TLWinKey::TLWinKey(std::string device, WinKeyCallbacks callbacks)
    : device_(std::move(device)), keyer_(link_, std::move(callbacks)) {}

TLWinKey::~TLWinKey() { stop(); }

bool TLWinKey::start(std::string& error, SerialOpenError& why) {
    if (running()) return true;
    if (!port_.open(device_, WinKeySerialParameters(), error)) {
        why = port_.openError();
        return false;
    }
    // The keyer is powered from DTR on many interfaces; RTS low keeps it out of reset.
    port_.setDtr(true);
    port_.setRts(false);
    keyer_.open();
    stop_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void TLWinKey::stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    wake_.ring();
    thread_.join();
    keyer_.close();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port_.setDtr(false);
    port_.setRts(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port_.close();
}

void TLWinKey::run() {
    ThreadActivityScope activity("TLWinKey");
    std::string bytes;
    while (!stop_) {
        switch (port_.waitRead(bytes, 16, kReadTimeoutMs, wake_.fd())) {
        case SerialPort::Wait::Data:
            for (char c : bytes) {
                if (stop_) break;
                keyer_.receive(static_cast<std::uint8_t>(c));
            }
            break;
        case SerialPort::Wait::Timeout:
            keyer_.timeout();
            break;
        case SerialPort::Wait::Woken:
            wake_.drain();
            break;
        case SerialPort::Wait::Failed: {
            // An adapter pulled out: wait for the stop, the keyer is silent from now on.
            wake_.drain();
            if (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(kReadTimeoutMs));
            break;
        }
        }
    }
}

}  // namespace orvane
