/*
 * Checks only the top and left of a stored slot against the desktop; height and width are left as
 * they are.
 */
#include "base/WindowSlot.h"

namespace orvane {

bool PlaceWindowSlot(WindowSlot& slot, int desktopRight, int desktopBottom) {
    bool ok = true;
    if (slot.top < -50 || slot.top > desktopBottom - 50) {
        slot.top = 0;
        ok = false;
    }
    if (slot.left < -50 || slot.left > desktopRight - 50) {
        slot.left = 0;
        ok = false;
    }
    return ok;
}

}  // namespace orvane
