#include "base/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>


namespace orvane {

namespace {

std::int16_t Clamped(int v) {
    return static_cast<std::int16_t>(
        std::clamp(v, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

void ApplyWindowSlot(WindowPlaces places, int slot, QWidget& window) {
    if (slot < 0 || slot >= kWindowSlotCount) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->virtualGeometry();
    WindowSlot& s = places.positions[static_cast<std::size_t>(slot)];
    if (s == WindowSlot{}) return;  // never placed: the system chooses
    if (PlaceWindowSlot(s, desktop.right(), desktop.bottom())) window.move(s.left, s.top);
}

void RememberWindowSlot(WindowPlaces places, int slot, const QWidget& window) {
    if (slot < 0 || slot >= kWindowSlotCount) return;
    WindowSlot& s = places.positions[static_cast<std::size_t>(slot)];
    const QPoint at = window.pos();
    s.top = Clamped(at.y());
    s.left = Clamped(at.x());
}

void RememberWindowOpen(WindowPlaces places, std::uint32_t flag, bool open) {
    places.openFlags = open ? places.openFlags | flag : places.openFlags & ~flag;
}

}  // namespace orvane
