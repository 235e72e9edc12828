/*
 * Builds the message body by dropping a leading "&" (it sets pressButton) and turning "#" into a
 * line end or a blank, then adds a blank and either inserts it at the clamped cursor or replaces
 * the buffer.
 */
#include "radio/SendBuffer.h"

#include <algorithm>

namespace orvane {

PlacedMessage PlaceMessage(SendBuffer& buffer, std::string_view text, SendMode mode, bool insert) {
    PlacedMessage placed;
    if (!text.empty() && text.front() == '&') {
        placed.pressButton = true;
        text.remove_prefix(1);
    }
    std::string body;
    for (char c : text) {
        if (c != '#') body += c;
        else if (mode == SendMode::Digital) body += " \r\n";
        else body += ' ';  // a QTC item's end: the items stay apart in CW too
    }
    body += ' ';
    if (insert) {
        // The cursor is clamped to the text. For example, "TU#" in CW at cursor 1 of "abc" gives
        // "aTU  bc", with the cursor at 5.
        const std::size_t at = std::min(buffer.cursor, buffer.text.size());
        buffer.text.insert(at, body);
        buffer.cursor = at + body.size();
    } else {
        buffer.text = std::move(body);
        buffer.cursor = buffer.text.size();
    }
    return placed;
}

}  // namespace orvane
