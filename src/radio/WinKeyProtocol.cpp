/*
 * Pure byte-level helpers of the WinKey host protocol. One sorts a byte the keyer sends into its
 * kind, one builds the load-defaults block from the station settings and the keyer version, and
 * one builds the write that hands one character over with any pin change and pauses it needs. None
 * of them keeps state: the pin configuration goes in with each character and comes back out with
 * the write.
 */
#include "radio/WinKeyProtocol.h"

#include <algorithm>

namespace orvane {

WinKeyByteKind ClassifyWinKeyByte(std::uint8_t byte) {
    // The ranges are tested from the top down. A '|' (0x7C) falls in none of them, so it reaches
    // the pause test.
    if (byte >= 0xC0) return WinKeyByteKind::Status;
    if (byte >= 0x80 && byte <= 0x9F) return WinKeyByteKind::SpeedPot;
    if (byte >= 0x20 && byte <= 0x5F) return WinKeyByteKind::Echo;
    if (byte == static_cast<std::uint8_t>(winkey::kHalfDotPause)) return WinKeyByteKind::PauseEcho;
    return WinKeyByteKind::Other;
}

WinKeyDefaults WinKeyDefaultsBlock(const WinKeySettings& s, std::uint8_t version) {
    WinKeyDefaults d;
    d.mode = static_cast<std::uint8_t>(0x14 | (s.paddleSwap ? winkey::kModePaddleSwap : 0));
    // From version 20, with the monitor set, the sidetone bit (0x02) is added to 5, which gives 7.
    d.pins = (s.monitor && version >= winkey::kPinVersion) ? 7 : 5;
    const std::uint8_t values[] = {
        winkey::kLoadDefaults,
        d.mode,
        s.speedWpm,
        5,             // sidetone
        50,            // weight
        s.pttLeadTens, // lead-in
        0,             // tail
        8,             // minimum WPM of the pot
        32,            // WPM range of the pot
        0,             // first extension
        0,             // key compensation
        10,            // Farnsworth WPM
        50,            // paddle set point
        50,            // dit/dah ratio
        d.pins,
        0xFF,          // pot range
    };
    // Sixteen bytes: the load-defaults command followed by its 15 values, copied into the string
    // as raw chars.
    d.bytes.assign(reinterpret_cast<const char*>(values), sizeof values);
    return d;
}

WinKeyCharWrite WinKeyCharBytes(char c, std::uint8_t version, std::uint8_t pins, int keyPttType,
                                std::uint8_t charGap, std::uint8_t blankGap) {
    WinKeyCharWrite w;
    const auto u = static_cast<std::uint8_t>(c);
    const bool text = u >= 0x20 && u <= 0x5F;
    std::uint8_t wanted = pins;
    if (text && version >= winkey::kPinVersion) {
        // Only for a text character: type 4 turns output 2 on and output 1 off, and type 3 does
        // the reverse. Any other type leaves the pins as given.
        if (keyPttType == 4) wanted = static_cast<std::uint8_t>((wanted | winkey::kPinKey2) & ~winkey::kPinKey1);
        else if (keyPttType == 3) wanted = static_cast<std::uint8_t>((wanted | winkey::kPinKey1) & ~winkey::kPinKey2);
    }
    // The pin command goes first only when the configuration changes, so repeated characters on
    // one output cost no extra bytes.
    if (wanted != pins) {
        w.bytes += static_cast<char>(winkey::kPinConfig);
        w.bytes += static_cast<char>(wanted);
    }
    w.pins = wanted;
    const std::size_t textStart = w.bytes.size();
    // A space is in the text range too. Example: charGap 5 puts 2*(5-3) = 4 half-dot pauses before
    // the character.
    if (text && version >= winkey::kPauseVersion && charGap > 3) w.bytes.append(2u * (charGap - 3u), winkey::kHalfDotPause);
    if (c == ' ' && version >= winkey::kPauseVersion) {
        // From version 9 a blank becomes pauses instead of a space. The pauses written since
        // textStart are capped at kMaxText. With charGap 5 and blankGap 2 this gives 4 + min(4,
        // 36) = 8 pauses. No text character is written, so no echo is awaited.
        const std::size_t room = winkey::kMaxText - std::min(winkey::kMaxText, w.bytes.size() - textStart);
        w.bytes.append(std::min<std::size_t>(2u * blankGap, room), winkey::kHalfDotPause);
        w.wait = false;
    } else {
        w.bytes += c;
        // Before version 9 the space goes out as itself, and only keyers up to version 4 are not
        // waited on for its echo.
        if (c == ' ' && version <= 4) w.wait = false;
    }
    return w;
}

}  // namespace orvane
