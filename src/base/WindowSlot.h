// The place of one window as the operator left it, and the slots of every window.
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

struct WindowSlot {
    std::int16_t top = 0, left = 0, height = 0, width = 0;
    bool operator==(const WindowSlot&) const = default;
};

inline constexpr int kWindowSlotCount = 30;

using WindowSlots = std::array<WindowSlot, kWindowSlotCount>;

// What the windows keep of their places: the operator's slots and window-open flags.
struct WindowPlaces {
    WindowSlots& positions;
    std::uint32_t& openFlags;
};

// Whether a stored window position lies on the desktop (top from -50 to bottom - 50, left from
// -50 to right - 50). A top or left outside is set to 0, and the slot is not applied.
bool PlaceWindowSlot(WindowSlot& slot, int desktopRight, int desktopBottom);

}  // namespace orvane
