// The bytes of the WinKey host protocol as this program speaks it: what a byte from the keyer
// is, the defaults block written when the host mode opens, and the write that hands one text
// character to the keyer. Pure functions; the keyer object (WinKeyer) keeps the state.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

namespace winkey {
inline constexpr std::uint8_t kNull = 0x13;
inline constexpr std::uint8_t kAdmin = 0x00;
inline constexpr std::uint8_t kAdminHostOpen = 0x02;
inline constexpr std::uint8_t kAdminHostClose = 0x03;
inline constexpr std::uint8_t kAdminEcho = 0x04;
inline constexpr std::uint8_t kEchoByte = 0x55;  // "U"
inline constexpr std::uint8_t kSpeed = 0x02;
inline constexpr std::uint8_t kReadPot = 0x07;
inline constexpr std::uint8_t kPinConfig = 0x09;
inline constexpr std::uint8_t kClearBuffer = 0x0A;
inline constexpr std::uint8_t kKeyImmediate = 0x0B;
inline constexpr std::uint8_t kModeRegister = 0x0E;
inline constexpr std::uint8_t kLoadDefaults = 0x0F;
inline constexpr std::uint8_t kRequestStatus = 0x15;
inline constexpr char kHalfDotPause = '|';
// Mode register bit 3: the paddles swapped. Pin configuration bit 1: sidetone; bits 2 and 3:
// the key outputs 1 and 2.
inline constexpr std::uint8_t kModePaddleSwap = 0x08;
inline constexpr std::uint8_t kPinSidetone = 0x02;
inline constexpr std::uint8_t kPinKey1 = 0x04;
inline constexpr std::uint8_t kPinKey2 = 0x08;
// The most one hand-over writes, and the text part of it.
inline constexpr std::size_t kMaxWrite = 42;
inline constexpr std::size_t kMaxText = 40;
// Keyers from this version on have the pin configuration with sidetone and two key outputs;
// from kPauseVersion on they take "|" pauses.
inline constexpr std::uint8_t kPinVersion = 20;
inline constexpr std::uint8_t kPauseVersion = 9;
}  // namespace winkey

enum class WinKeyState : std::uint8_t { Closed = 0, NeedInit = 1, EchoTestSent = 2, HostOpenSent = 3, Ready = 4, AwaitingEcho = 5 };

// Reports handed to the main thread: break-in off/on, echo lost, or the speed pot in WPM.
inline constexpr int kWinKeyBreakInOff = 0;
inline constexpr int kWinKeyBreakInOn = 1;
inline constexpr int kWinKeyEchoTimeout = 2;

// What a byte from the keyer is: the speed pot (80..9F), a status byte (C0..FF), the echo of a
// text character (20..5F) or of a "|" pause, or nothing we use.
enum class WinKeyByteKind : std::uint8_t { Other, SpeedPot, Status, Echo, PauseEcho };
WinKeyByteKind ClassifyWinKeyByte(std::uint8_t byte);
inline int SpeedPotWpm(std::uint8_t byte) { return (byte & 0x1F) + 8; }
inline bool StatusBreakIn(std::uint8_t byte) { return (byte & 0x02) != 0; }

// What the keyer's defaults depend on: the station settings of the moment.
struct WinKeySettings {
    bool paddleSwap = false;
    bool useSpeedPot = false;
    bool monitor = false;
    std::uint8_t pttLeadTens = 0;  // "PTT on -> key on" in 10 ms
    std::uint8_t charGap = 3;      // dot units between characters (3..8)
    std::uint8_t blankGap = 2;     // dot units for a blank (2..7)
    std::uint8_t speedWpm = 20;    // of the current speed-table entry
};

struct WinKeyDefaults {
    std::string bytes;  // 0F and its 15 values
    std::uint8_t mode = 0;
    std::uint8_t pins = 0;
};
WinKeyDefaults WinKeyDefaultsBlock(const WinKeySettings& settings, std::uint8_t version);

// One character handed over: the bytes to write, whether the caller waits for the echo before
// the next character, and the pin configuration the keyer has after the write.
struct WinKeyCharWrite {
    std::string bytes;
    bool wait = true;
    std::uint8_t pins = 0;
};
// keyPttType 3 keys output 1, 4 output 2 (keyers of version 20 on). c is already upper case.
WinKeyCharWrite WinKeyCharBytes(char c, std::uint8_t version, std::uint8_t pins, int keyPttType,
                                std::uint8_t charGap, std::uint8_t blankGap);

}  // namespace orvane
