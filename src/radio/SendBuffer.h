// Placing a message in the send buffer (the free-text box of the Send window): "#" as a line end
// in digital mode and as a blank in CW and voice, a leading "&" that also presses the work
// window's action button, and overwrite or insert at the cursor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "radio/MessageMacros.h"

namespace orvane {

struct SendBuffer {
    std::string text;
    std::size_t cursor = 0;  // of the free-text box, where an insert goes
};

struct PlacedMessage {
    bool pressButton = false;  // the text began with "&"
};

// insert: the text and a blank go at the cursor; otherwise they replace the buffer.
PlacedMessage PlaceMessage(SendBuffer& buffer, std::string_view text, SendMode mode, bool insert);

// Whether an F-key inserts: the setting ("F...: Overwrite, Shift+F...: Insert" or the reverse)
// reversed by Shift.
inline bool FKeyInserts(bool insertIsDefault, bool shift) { return insertIsDefault != shift; }

}  // namespace orvane
