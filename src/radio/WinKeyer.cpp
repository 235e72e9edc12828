/*
 * Drives one WinKey keyer. On the reading thread a state machine moves through NeedInit,
 * EchoTestSent, HostOpenSent and Ready, advancing on read time-outs and on the keyer's bytes. Once
 * Ready, it sorts incoming bytes into reports, pause echoes and text echoes. The main thread sends
 * commands and characters, which update the cached speed, pins and mode under writeMutex_ and
 * write through the link. A time-out during the handshake restarts it; sendChar moves Ready to
 * AwaitingEcho and a text echo moves it back.
 */
#include "radio/WinKeyer.h"

#include <string>

namespace orvane {

namespace {
// Builds a byte string from a list, keeping zero bytes such as kAdmin.
std::string Bytes(std::initializer_list<std::uint8_t> list) {
    std::string s;
    for (auto b : list) s += static_cast<char>(b);
    return s;
}
}  // namespace

WinKeyer::WinKeyer(WinKeyLink& link, WinKeyCallbacks callbacks) : link_(link), callbacks_(std::move(callbacks)) {}

void WinKeyer::setSettings(const WinKeySettings& settings) {
    std::lock_guard lock(writeMutex_);
    settings_ = settings;
}

// Nothing is written here; the first read time-out in NeedInit sends the echo test.
void WinKeyer::open() {
    ticks_ = 0;
    version_ = 0;
    state_ = WinKeyState::NeedInit;
}

bool WinKeyer::ready() const {
    const auto s = state_.load();
    return s == WinKeyState::Ready || s == WinKeyState::AwaitingEcho;
}

std::uint8_t WinKeyer::speed() const {
    std::lock_guard lock(writeMutex_);
    return speed_;
}
std::uint8_t WinKeyer::pins() const {
    std::lock_guard lock(writeMutex_);
    return pins_;
}
std::uint8_t WinKeyer::mode() const {
    std::lock_guard lock(writeMutex_);
    return mode_;
}

void WinKeyer::write(std::string_view bytes) {
    if (bytes.empty()) return;
    std::lock_guard lock(writeMutex_);
    link_.write(bytes);  // a failed write is not reported: the echo time-out catches a dead keyer
}

void WinKeyer::report(int value) {
    if (callbacks_.report) callbacks_.report(value);
}

void WinKeyer::receive(std::uint8_t byte) { input(byte, false); }
void WinKeyer::timeout() { input(0, true); }

void WinKeyer::tick() {
    // One increment that wraps past kTickWrap, without losing a reset of the reading thread.
    int v = ticks_.load();
    // If the reading thread stores 0 between the load and the exchange, the exchange fails and v
    // reloads as 0. The result is then 1 rather than the old count plus one. Example: a count of
    // 100 wraps to 0.
    while (!ticks_.compare_exchange_weak(v, v >= kTickWrap ? 0 : v + 1)) {
    }
}

void WinKeyer::input(std::uint8_t byte, bool isTimeout) {
    switch (state_.load()) {
    case WinKeyState::Closed:
        return;
    case WinKeyState::NeedInit:
        if (isTimeout) {
            // Four null bytes, then the admin echo command with the test byte; the keyer is
            // expected to answer with that byte.
            write(Bytes({winkey::kNull, winkey::kNull, winkey::kNull, winkey::kNull, winkey::kAdmin, winkey::kAdminEcho,
                         winkey::kEchoByte}));
            state_ = WinKeyState::EchoTestSent;
        }
        return;
    case WinKeyState::EchoTestSent:
        if (isTimeout) {
            // With no answer the state goes back to NeedInit, so the next time-out sends the test
            // again. Any other byte is ignored.
            state_ = WinKeyState::NeedInit;
        } else if (byte == winkey::kEchoByte) {
            write(Bytes({winkey::kAdmin, winkey::kAdminHostOpen}));
            state_ = WinKeyState::HostOpenSent;
        }
        return;
    case WinKeyState::HostOpenSent:
        if (isTimeout) {
            version_ = 0;
            state_ = WinKeyState::NeedInit;
        } else if (byte > 0) {
            // The keyer's reply to host open is taken as its version. A 0 byte does not count as a
            // reply and is skipped.
            version_ = byte;
            // The lock is held across the defaults, the cached values and the write, so no
            // main-thread command can come between them. link_.write is called directly because
            // write() would take the same non-recursive mutex again.
            std::lock_guard lock(writeMutex_);
            const WinKeyDefaults d = WinKeyDefaultsBlock(settings_, byte);
            mode_ = d.mode;
            pins_ = d.pins;
            speed_ = settings_.speedWpm;
            // The same write that carries the defaults also asks for a pot reading and a status
            // byte.
            link_.write(d.bytes + Bytes({winkey::kReadPot, winkey::kRequestStatus}));
            state_ = WinKeyState::Ready;
        }
        return;
    case WinKeyState::Ready:
    case WinKeyState::AwaitingEcho:
        break;
    }
    if (isTimeout) {
        // At 200 ms per tick, 16 ticks is 3.2 s without an echo or a pause. Each later time-out
        // reports again while the state stays AwaitingEcho and the count stays at 16 or more.
        if (state_.load() == WinKeyState::AwaitingEcho && ticks_.load() >= kEchoTicks) report(kWinKeyEchoTimeout);
        return;
    }
    switch (ClassifyWinKeyByte(byte)) {
    case WinKeyByteKind::SpeedPot: {
        bool pass = false;
        {
            std::lock_guard lock(writeMutex_);
            // The first pot byte after setSpeed changed the speed is dropped and the flag cleared.
            // Other pot bytes pass only when the speed pot is in use, and the report is made after
            // the lock is released.
            pass = !speedSet_ && settings_.useSpeedPot;
            speedSet_ = false;
        }
        if (pass) report(SpeedPotWpm(byte));
        return;
    }
    case WinKeyByteKind::Status:
        report(StatusBreakIn(byte) ? kWinKeyBreakInOn : kWinKeyBreakInOff);
        return;
    case WinKeyByteKind::PauseEcho:
        // Each pause echo restarts the echo wait, so a long run of pauses is not taken for a lost
        // echo.
        ticks_ = 0;
        return;
    case WinKeyByteKind::Echo:
        // The state goes back to Ready before the owner hears of the echo.
        state_ = WinKeyState::Ready;
        if (callbacks_.echo) callbacks_.echo();
        return;
    case WinKeyByteKind::Other:
        return;
    }
}

void WinKeyer::setSpeed(std::uint8_t wpm) {
    std::lock_guard lock(writeMutex_);
    settings_.speedWpm = wpm;  // a handshake still to come loads it with the defaults
    // An unchanged speed writes nothing and leaves speedSet_ as it is.
    if (wpm == speed_) return;
    speed_ = wpm;
    speedSet_ = true;
    // ready() reads only the atomic state and takes no lock.
    if (ready()) link_.write(Bytes({winkey::kSpeed, wpm}));
}

void WinKeyer::setSidetone(bool on) {
    // Keyers before version 20 ignore the call, and so does any keyer before the handshake
    // (version 0). Only from version 20 does the pin configuration have the sidetone bit.
    if (version_.load() < winkey::kPinVersion) return;
    std::lock_guard lock(writeMutex_);
    pins_ = static_cast<std::uint8_t>(on ? (pins_ | winkey::kPinSidetone) : (pins_ & ~winkey::kPinSidetone));
    link_.write(Bytes({winkey::kPinConfig, pins_}));
}

void WinKeyer::setPaddleSwap(bool on) {
    std::lock_guard lock(writeMutex_);
    settings_.paddleSwap = on;
    mode_ = static_cast<std::uint8_t>(on ? (mode_ | winkey::kModePaddleSwap) : (mode_ & ~winkey::kModePaddleSwap));
    // settings_ is updated too, so a later handshake loads the swapped paddles with the defaults.
    link_.write(Bytes({winkey::kModeRegister, mode_}));
}

void WinKeyer::command(std::uint8_t command, std::uint8_t value) { write(Bytes({command, value})); }

void WinKeyer::clearBuffer() { write(Bytes({winkey::kClearBuffer})); }

void WinKeyer::close() {
    write(Bytes({winkey::kAdmin, winkey::kAdminHostClose}));
    // In Closed every input is ignored until open() starts the handshake again.
    state_ = WinKeyState::Closed;
}

bool WinKeyer::sendChar(char c, int keyPttType) {
    if (!ready()) return true;
    const auto u = static_cast<std::uint8_t>(c);
    std::lock_guard lock(writeMutex_);
    // Only a text character (0x20..0x5F) is echoed, so only it starts the echo wait and resets the
    // tick count.
    if (u >= 0x20 && u <= 0x5F) {
        state_ = WinKeyState::AwaitingEcho;
        ticks_ = 0;
    }
    const WinKeyCharWrite w = WinKeyCharBytes(c, version_.load(), pins_, keyPttType, settings_.charGap, settings_.blankGap);
    // pins_ follows any pin command in the write, so the next character switches outputs only when
    // the output actually changes.
    pins_ = w.pins;
    link_.write(w.bytes);
    return w.wait;
}

}  // namespace orvane
