/*
 * Computes where the overwrite-mode selection stands and how the pick-list cursor advances, with
 * no state of its own.
 */
#include "base/EntryFieldMode.h"

#include <algorithm>

namespace orvane {

FieldSelection OverwriteSelection(int textLength, int cursor) {
    // A negative length counts as 0, so the cursor is always kept within 0..length.
    cursor = std::clamp(cursor, 0, std::max(textLength, 0));
    return {cursor, cursor < textLength ? 1 : 0};
}

FieldSelection MoveOverwriteSelection(int textLength, int cursor, int step) {
    return OverwriteSelection(textLength, std::max(0, cursor + step));
}

int NextPickListEntry(int current, int count) {
    if (count <= 0) return -1;
    // A cursor of -1 or one past the end starts the list again at 0.
    return current < 0 || current + 1 >= count ? 0 : current + 1;
}

}  // namespace orvane
