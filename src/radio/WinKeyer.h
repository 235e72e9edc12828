// One WinKey keyer as the program sees it: the host-mode handshake and defaults load, the state
// machine fed with every byte the keyer sends (or a time-out), the commands for speed, sidetone,
// paddle swap and tune, and the hand-over of text characters. It writes through a link and tells
// its owner about reports and echoes through callbacks; the thread that reads the port
// (TLWinKey) drives it, the main thread calls the commands. Writes are serialised by the
// keyer's write lock; the state and the tick counter are atomics because both threads touch them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>

#include "radio/WinKeyProtocol.h"

namespace orvane {

class WinKeyLink {
public:
    virtual ~WinKeyLink() = default;
    virtual bool write(std::string_view bytes) = 0;
};

struct WinKeyCallbacks {
    // A report for the main thread (break-in, echo lost, speed pot). Called on the reading thread;
    // it must not block.
    std::function<void(int report)> report;
    // An echo of a text character: the sender hands over the next characters. Called on the
    // reading thread with no lock of the keyer held.
    std::function<void()> echo;
};

class WinKeyer {
public:
    // Echo lost after this many housekeeping ticks (200 ms each) without an echo or a pause.
    static constexpr int kEchoTicks = 16;
    static constexpr int kTickWrap = 100;

    WinKeyer(WinKeyLink& link, WinKeyCallbacks callbacks);

    // The settings the defaults block and the speed pot rule read; the main thread sets them.
    void setSettings(const WinKeySettings& settings);

    // The port is open: the handshake starts with the next time-out.
    void open();
    // A byte from the keyer.
    void receive(std::uint8_t byte);
    // Nothing came for the read time-out.
    void timeout();
    // The housekeeping's tick (main thread).
    void tick();

    // Main thread commands.
    void setSpeed(std::uint8_t wpm);
    void setSidetone(bool on);
    void setPaddleSwap(bool on);
    void command(std::uint8_t command, std::uint8_t value);
    // Drops what the keyer still holds (an abort).
    void clearBuffer();
    // The bytes that end the host mode.
    void close();

    // One character for the keyer keying the given output (key/PTT type 3 or 4); true when the
    // caller waits for its echo. Nothing is written before the keyer is ready (true then too).
    bool sendChar(char c, int keyPttType);

    WinKeyState state() const { return state_.load(); }
    bool ready() const;
    std::uint8_t version() const { return version_.load(); }
    int ticks() const { return ticks_.load(); }
    std::uint8_t speed() const;
    std::uint8_t pins() const;
    std::uint8_t mode() const;

private:
    void input(std::uint8_t byte, bool isTimeout);
    void write(std::string_view bytes);
    void report(int value);

    WinKeyLink& link_;
    WinKeyCallbacks callbacks_;
    std::atomic<WinKeyState> state_{WinKeyState::Closed};
    std::atomic<int> ticks_{0};
    std::atomic<std::uint8_t> version_{0};
    // The last values written and the settings: under writeMutex_, which also keeps one write
    // whole against a write of the other thread.
    mutable std::mutex writeMutex_;
    WinKeySettings settings_;
    std::uint8_t mode_ = 0;
    std::uint8_t pins_ = 0;
    std::uint8_t speed_ = 0;
    bool speedSet_ = false;
};

}  // namespace orvane
