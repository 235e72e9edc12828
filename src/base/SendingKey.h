// The keys of the message sending that act in the Send window and in the work windows alike
// (the work windows hand them on before their own keys).
#pragma once

#include <cstdint>

namespace orvane {

enum class SendingKey : std::uint8_t {
    Modifier,         // Shift, Ctrl, Alt and the like pressed alone: nothing yet
    Other,            // a key of the window itself: it ends tuning
    Typing,           // a character typed: it ends tuning and the F1 repeat
    Tune,             // Alt+F12: tuning on or off
    Carrier,          // Ctrl+F12: a long carrier in CW
    SpeedUp,          // Page Up
    SpeedDown,        // Page Down
    SendUntilCursor,  // Pause: "VOX (send until cursor)" on or off
    FreeText,         // Scroll Lock, or the key left of 1 on a German keyboard: the Send window's text
    Escape,
    Up,    // the other of two transceivers (Send window)
    Down,  // the bandmap's next station (Send window)
};

}  // namespace orvane
