/*
 * Moves windows to the positions stored in the station's operator window slots, stores their
 * positions back, and records which windows are open in a bit set. A slot index outside 0 to
 * kWindowSlotCount - 1 is ignored. Storing sets settingsChanged only when a stored value really
 * differs.
 */
#include "app/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

#include "app/Station.h"

namespace orvane {

namespace {

// Positions are stored as 16-bit values; for example x = 40000 is stored as 32767.
std::int16_t Clamped(int v) {
    return static_cast<std::int16_t>(
        std::clamp(v, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

void ApplyWindowSlot(Station& station, int slot, QWidget& window) {
    if (slot < 0 || slot >= kWindowSlotCount) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->virtualGeometry();
    WindowSlot& s = station.operatorSection.windowSlots[static_cast<std::size_t>(slot)];
    // A slot still equal to its default value counts as never stored.
    if (s == WindowSlot{}) return;  // never placed: the system chooses
    // Right and bottom of the virtual desktop, which spans all screens; the window moves only when
    // PlaceWindowSlot returns true.
    if (PlaceWindowSlot(s, desktop.right(), desktop.bottom())) window.move(s.left, s.top);
}

void RememberWindowSlot(Station& station, int slot, const QWidget& window) {
    if (slot < 0 || slot >= kWindowSlotCount) return;
    WindowSlot& s = station.operatorSection.windowSlots[static_cast<std::size_t>(slot)];
    const QPoint at = window.pos();
    // The clamped values are compared, so a position that clamps to the stored one is not a
    // change.
    if (s.top == Clamped(at.y()) && s.left == Clamped(at.x())) return;
    s.top = Clamped(at.y());
    s.left = Clamped(at.x());
    station.settingsChanged = true;
}

void RememberWindowOpen(Station& station, std::uint32_t flag, bool open) {
    std::uint32_t& flags = station.operatorSection.windowFlags;
    // For example flags 0b0101 with flag 0b0010 and open true gives 0b0111; with open false the
    // flags stay 0b0101, and nothing is marked changed.
    const std::uint32_t wanted = open ? flags | flag : flags & ~flag;
    if (wanted == flags) return;
    flags = wanted;
    station.settingsChanged = true;
}

}  // namespace orvane
