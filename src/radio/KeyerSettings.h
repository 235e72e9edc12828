// The nine keyer and sending bytes of the operator section, field by field:
//
// BYTE FIELD
//    0 speed: entry 0..19 of the speed table
//    1 "PTT on -> key on" in 10 ms (0..50)
//    2 gaps in dot units: low four bits between characters (3..8), high four bits for a blank (2..7)
//    3 flags: bit 0 monitor, bit 1 "Use Speed Pot", bit 2 9 as N, bit 3 0 as T, bit 4 1 as A,
//      bit 5 F-keys insert (Shift overwrites), bit 6 sending needs MOX
//    4 F1 repeat interval in seconds (0..15, 0 none)
//    5 speed change of "+" and "*" in percent (0..50)
//    6 kept as read
//    7 "Paddle Swap" (0 or 1)
//    8 kept as read
// A value out of its range is replaced by its default.
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

using KeyerBytes = std::array<std::uint8_t, 9>;

struct KeyerSettings {
    std::uint8_t speedIndex = 7;  // 20 WPM
    std::uint8_t pttLeadTens = 0;
    std::uint8_t charGap = 3;
    std::uint8_t blankGap = 2;
    bool monitor = false;
    bool useSpeedPot = false;
    bool cutNine = true;
    bool cutZero = false;
    bool cutOne = false;
    bool fKeysInsert = false;
    bool moxRequired = false;
    std::uint8_t f1RepeatSeconds = 0;
    std::uint8_t weightPercent = 10;
    bool paddleSwap = false;
    std::uint8_t kept6 = 0, kept8 = 0;
    bool operator==(const KeyerSettings&) const = default;
};

KeyerSettings DecodeKeyerSettings(const KeyerBytes& bytes);
KeyerBytes EncodeKeyerSettings(const KeyerSettings& settings);

}  // namespace orvane
