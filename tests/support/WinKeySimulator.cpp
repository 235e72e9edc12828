/*
 * Runs a WinKey keyer on its own thread behind a pseudo-terminal: run() polls the master side,
 * logs each byte the host writes and feeds them to command(), which takes whole commands off
 * input_ and answers through reply(). Queued text is keyed one character per charMs_, with a
 * status byte at each busy, XOFF and idle change.
 */
#include "WinKeySimulator.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace orvane {

namespace {
// Bytes of arguments after each command byte of the keyer's command set.
int ArgumentsOf(std::uint8_t c) {
    // Commands absent here, such as 0x07, 0x0A and 0x15, take no argument; 0x0F carries a
    // fifteen-byte block.
    switch (c) {
    case 0x01: case 0x02: case 0x03: case 0x06: case 0x09: case 0x0B: case 0x0C: case 0x0D: case 0x0E:
    case 0x10: case 0x11: case 0x16: case 0x17: case 0x18: case 0x19: case 0x1B: case 0x1C: case 0x1D:
        return 1;
    case 0x04: case 0x05: return 2;
    case 0x0F: return 15;
    default: return 0;
    }
}
}  // namespace

WinKeySimulator::WinKeySimulator(std::uint8_t version) : version_(version) {
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    // If openpty fails, device_ stays empty and no thread starts.
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) return;
    device_ = name;
    thread_ = std::thread([this] { run(); });
}

WinKeySimulator::~WinKeySimulator() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

// Packs the speed as an offset from 8 wpm in the low five bits with the high bit set: 20 wpm gives
// 0x80 | 12 = 0x8C.
void WinKeySimulator::turnPot(int wpm) { potByte_ = 0x80 | ((wpm - 8) & 0x1F); }
void WinKeySimulator::touchPaddle() { paddle_ = true; }

std::string WinKeySimulator::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}
std::string WinKeySimulator::sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

bool WinKeySimulator::waitReceived(std::size_t n, std::chrono::milliseconds within) const {
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
        if (received().size() >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return received().size() >= n;
}

bool WinKeySimulator::waitSent(std::string_view tail, std::chrono::milliseconds within) const {
    const auto end = std::chrono::steady_clock::now() + within;
    for (;;) {
        const std::string s = sent();
        // True once what the keyer sent ends with tail; an empty tail matches at once.
        if (s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void WinKeySimulator::reply(std::uint8_t byte) {
    if (silent_) return;
    const char c = static_cast<char>(byte);
    [[maybe_unused]] ssize_t n = ::write(master_, &c, 1);
    std::lock_guard lock(mutex_);
    sent_ += c;
}

void WinKeySimulator::status() {
    std::uint8_t s = 0xC0;
    if (keyDown_) s = 0xDC;
    else if (busy_) s = xoff_ ? 0xC5 : 0xC4;
    // The exchange clears the touch, so it is reported once; busy with a touch gives 0xC4 | 0x02 =
    // 0xC6.
    if (paddle_.exchange(false)) s |= 0x02;
    reply(s);
}

bool WinKeySimulator::command() {
    if (input_.empty()) return false;
    const auto c = static_cast<std::uint8_t>(input_[0]);
    if (c == 0x00) {
        // An admin command waits for its sub-command byte, and echo (sub 0x04) for its argument
        // too; other subs are two bytes.
        if (input_.size() < 2) return false;
        const auto sub = static_cast<std::uint8_t>(input_[1]);
        const std::size_t need = sub == 0x04 ? 3 : 2;
        if (input_.size() < need) return false;
        if (sub == 0x04) reply(static_cast<std::uint8_t>(input_[2]));
        else if (sub == 0x02) {
            hostOpen_ = true;
            reply(version_);
        } else if (sub == 0x03) {
            hostOpen_ = false;
        } else if (sub == 0x09) {
            reply(version_);
        }
        input_.erase(0, need);
        return true;
    }
    // Printable bytes are text for the keying buffer; before host open they are consumed and
    // dropped.
    if (c >= 0x20 || c == 0x7C) {
        input_.erase(0, 1);
        if (!hostOpen_) return true;
        buffer_.push_back(static_cast<char>(c));
        maxBuffered_ = std::max(maxBuffered_.load(), buffer_.size());
        if (!busy_) {
            busy_ = true;
            // The first character starts the keying clock and reports busy; later ones just queue.
            nextKeyed_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(charMs_.load());
            status();
        }
        // XOFF is reported once as the buffer reaches 128 bytes; xoffSeen_ stays set for the
        // tests.
        if (!xoff_ && buffer_.size() >= kXoffBytes) {
            xoff_ = true;
            xoffSeen_ = true;
            status();
        }
        return true;
    }
    const int args = ArgumentsOf(c);
    // A command whose arguments have not all arrived stays in input_ until the next read; only the
    // first argument byte is kept in a.
    if (input_.size() < 1u + static_cast<std::size_t>(args)) return false;
    const auto a = args > 0 ? static_cast<std::uint8_t>(input_[1]) : 0;
    input_.erase(0, 1u + static_cast<std::size_t>(args));
    if (!hostOpen_) return true;
    switch (c) {
    case 0x02: speed_ = a; break;
    case 0x07: reply(static_cast<std::uint8_t>(potByte_.load())); break;
    case 0x09: pins_ = a; break;
    case 0x0A:
        buffer_.clear();
        busy_ = false;
        xoff_ = false;
        status();
        break;
    case 0x0B:
        keyDown_ = a != 0;
        if (keyDown_) {
            // Key-down answers 0xD8 then 0xDC; key-up reports the ordinary status.
            reply(0xD8);
            reply(0xDC);
        } else {
            status();
        }
        break;
    case 0x0E: mode_ = a; break;
    case 0x15: status(); break;
    default: break;
    }
    return true;
}

void WinKeySimulator::run() {
    char buf[256];
    int lastPot = potByte_;
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        // The 2 ms poll timeout keeps the loop checking stop_, the pot, the paddle and the keying
        // clock even with no input.
        if (::poll(&p, 1, 2) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                {
                    std::lock_guard lock(mutex_);
                    received_.append(buf, static_cast<std::size_t>(n));
                }
                // A silent keyer still records what it received but parses none of it.
                if (!silent_) {
                    input_.append(buf, static_cast<std::size_t>(n));
                    while (command()) {
                    }
                }
            }
        }
        // A changed pot is reported only while the host is open; a change made while closed is
        // sent once it opens.
        if (hostOpen_ && potByte_ != lastPot) {
            lastPot = potByte_;
            reply(static_cast<std::uint8_t>(lastPot));
        }
        if (hostOpen_ && paddle_) {
            // A touch of the paddle breaks in: what was buffered is dropped.
            buffer_.clear();
            busy_ = false;
            xoff_ = false;
            // status() clears paddle_, so one touch breaks in once.
            status();
        }
        if (busy_ && std::chrono::steady_clock::now() >= nextKeyed_) {
            const char c = buffer_.front();
            buffer_.pop_front();
            if (echoes_ && c != '|') reply(static_cast<std::uint8_t>(c));
            // '|' is never echoed and keys in a quarter of the character time: 20 ms gives 5 ms.
            nextKeyed_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(c == '|' ? charMs_.load() / 4 : charMs_.load());
            // XOFF lifts once the buffer falls below 64 bytes, half the threshold.
            if (xoff_ && buffer_.size() < kXoffBytes / 2) {
                xoff_ = false;
                status();
            }
            if (buffer_.empty()) {
                busy_ = false;
                status();
            }
        }
    }
}

}  // namespace orvane
