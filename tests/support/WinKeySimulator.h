// A WinKey keyer on the other side of a pseudo-terminal, behaving as the captured sessions of a
// real keyer (version byte 1F) show: the admin echo and host open/close, status bytes C0 idle,
// C4 busy, C5 busy with the buffer past its high-water mark (XOFF), D8/DC for key-immediate, the
// speed pot, and the echo of each buffered character as it has been keyed. Characters are keyed
// at a configurable pace so that tests need not wait for real Morse time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

class WinKeySimulator {
public:
    static constexpr std::uint8_t kVersion = 0x1F;
    // The keyer's buffer signals XOFF once this many bytes wait in it.
    static constexpr std::size_t kXoffBytes = 128;

    explicit WinKeySimulator(std::uint8_t version = kVersion);
    ~WinKeySimulator();
    WinKeySimulator(const WinKeySimulator&) = delete;
    WinKeySimulator& operator=(const WinKeySimulator&) = delete;

    const std::string& device() const { return device_; }
    // Time one buffered character takes to key.
    void setCharTime(std::chrono::milliseconds t) { charMs_ = static_cast<int>(t.count()); }
    // A keyer that stays silent (unpowered): reads everything, answers nothing.
    void setSilent(bool silent) { silent_ = silent; }
    // A keyer that takes text but never echoes it.
    void setEchoes(bool on) { echoes_ = on; }
    // The operator turns the speed pot / touches the paddle.
    void turnPot(int wpm);
    void touchPaddle();

    // Everything the host wrote, in order, and what the keyer answered.
    std::string received() const;
    std::string sent() const;
    bool hostOpen() const { return hostOpen_; }
    bool xoffSeen() const { return xoffSeen_; }
    std::size_t maxBuffered() const { return maxBuffered_; }
    std::uint8_t speed() const { return speed_; }
    std::uint8_t pins() const { return pins_; }
    std::uint8_t mode() const { return mode_; }
    bool keyDown() const { return keyDown_; }
    // Blocks until the host has written at least n bytes, or the time has passed.
    bool waitReceived(std::size_t n, std::chrono::milliseconds within) const;
    bool waitSent(std::string_view tail, std::chrono::milliseconds within) const;

private:
    void run();
    // Takes one whole command off the front of input_ and acts on it; false while none is whole.
    bool command();
    void reply(std::uint8_t byte);
    void status();

    std::uint8_t version_;
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> echoes_{true};
    std::atomic<int> charMs_{20};
    std::atomic<bool> hostOpen_{false};
    std::atomic<bool> xoffSeen_{false};
    std::atomic<std::size_t> maxBuffered_{0};
    std::atomic<std::uint8_t> speed_{0};
    std::atomic<std::uint8_t> pins_{0};
    std::atomic<std::uint8_t> mode_{0};
    std::atomic<bool> keyDown_{false};
    std::atomic<int> potByte_{0x88};
    std::atomic<bool> paddle_{false};
    mutable std::mutex mutex_;
    std::string received_;  // under mutex_
    std::string sent_;      // under mutex_
    std::string input_;     // the simulator thread's
    std::deque<char> buffer_;  // the simulator thread's
    bool busy_ = false;
    bool xoff_ = false;
    std::chrono::steady_clock::time_point nextKeyed_{};
    std::thread thread_;
};

}  // namespace orvane
