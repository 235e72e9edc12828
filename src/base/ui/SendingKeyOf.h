// Which key of the message sending a key press is, for the Send window and the work windows.
#pragma once

#include "base/SendingKey.h"

class QKeyEvent;

namespace orvane {

// The key left of 1 on a German keyboard arrives as a dead circumflex: it is known by its
// place (X keycode 49, evdev 41), which other layouts give to other characters.
inline constexpr unsigned kKeyLeftOfOneScanCode = 49;

SendingKey SendingKeyOf(const QKeyEvent& event);

}  // namespace orvane
