/*
 * Converts the keyer's nine stored bytes to KeyerSettings and back. Decoding checks each ranged
 * field against a default-constructed KeyerSettings and falls back to its value, unpacks two
 * nibbles and seven flag bits, and copies bytes 6 and 8 as they are. Encoding packs the fields
 * without range checks.
 */
#include "radio/KeyerSettings.h"

namespace orvane {

namespace {
std::uint8_t InRange(std::uint8_t v, int low, int high, std::uint8_t fallback) {
    return v >= low && v <= high ? v : fallback;
}
}  // namespace

KeyerSettings DecodeKeyerSettings(const KeyerBytes& b) {
    const KeyerSettings d;
    KeyerSettings s;
    s.speedIndex = InRange(b[0], 0, 19, d.speedIndex);
    s.pttLeadTens = InRange(b[1], 0, 50, d.pttLeadTens);
    s.charGap = InRange(b[2] & 0x0F, 3, 8, d.charGap);
    // The settings load raises a blank gap below 2 to 3; anything else out of range is the default.
    const std::uint8_t blank = b[2] >> 4;
    // Example: a b[2] of 0x15 gives charGap 5 and blank 1, which is raised to 3. 0x9A gives 10 and
    // 9, both out of range, so both take the defaults.
    s.blankGap = blank < 2 ? 3 : InRange(blank, 2, 7, d.blankGap);
    s.monitor = b[3] & 0x01;
    s.useSpeedPot = b[3] & 0x02;
    s.cutNine = b[3] & 0x04;
    s.cutZero = b[3] & 0x08;
    s.cutOne = b[3] & 0x10;
    s.fKeysInsert = b[3] & 0x20;
    s.moxRequired = b[3] & 0x40;
    s.f1RepeatSeconds = InRange(b[4], 0, 15, d.f1RepeatSeconds);
    s.weightPercent = InRange(b[5], 0, 50, d.weightPercent);
    s.kept6 = b[6];
    // Only exactly 1 swaps the paddles; any other byte means no swap.
    s.paddleSwap = b[7] == 1;
    s.kept8 = b[8];
    return s;
}

KeyerBytes EncodeKeyerSettings(const KeyerSettings& s) {
    KeyerBytes b{};
    b[0] = s.speedIndex;
    b[1] = s.pttLeadTens;
    b[2] = static_cast<std::uint8_t>((s.charGap & 0x0F) | (s.blankGap << 4));
    b[3] = static_cast<std::uint8_t>((s.monitor ? 0x01 : 0) | (s.useSpeedPot ? 0x02 : 0) | (s.cutNine ? 0x04 : 0) |
                                     (s.cutZero ? 0x08 : 0) | (s.cutOne ? 0x10 : 0) | (s.fKeysInsert ? 0x20 : 0) |
                                     (s.moxRequired ? 0x40 : 0));
    b[4] = s.f1RepeatSeconds;
    b[5] = s.weightPercent;
    b[6] = s.kept6;
    b[7] = s.paddleSwap ? 1 : 0;
    b[8] = s.kept8;
    return b;
}

}  // namespace orvane
