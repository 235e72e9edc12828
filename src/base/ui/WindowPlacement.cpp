/*
 * Places the program's windows from the operator's saved slots and writes their places back, keeps
 * a window's frame on the available screen, and sets one window beside another. The slot functions
 * reject a slot number outside 0 to kWindowSlotCount - 1 and do nothing then. Fitted is the shared
 * clamp that KeepOnScreen and PlaceBeside use to keep a frame inside the available area.
 */
#include "base/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>


namespace orvane {

namespace {

// Squeezes a coordinate into the 16-bit range of a slot; 40000 is stored as 32767 and -40000 as
// -32768.
std::int16_t Clamped(int v) {
    return static_cast<std::int16_t>(
        std::clamp(v, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

void ApplyWindowSlot(WindowPlaces places, int slot, QWidget& window) {
    if (slot < 0 || slot >= kWindowSlotCount) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The slot is checked against the whole virtual desktop, which spans all screens, not the
    // primary screen alone.
    const QRect desktop = screen->virtualGeometry();
    WindowSlot& s = places.positions[static_cast<std::size_t>(slot)];
    if (s == WindowSlot{}) return;  // never placed: the system chooses
    // PlaceWindowSlot tests the slot against the desktop's right and bottom edges and may change
    // it; the window moves only when it returns true.
    if (PlaceWindowSlot(s, desktop.right(), desktop.bottom())) window.move(s.left, s.top);
}

namespace {

QRect Available(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Where the frame (caption and borders included) goes for a client area at pos.
QPoint Fitted(const QRect& frame, const QRect& area) {
    QPoint at = frame.topLeft();
    // The left edge is held between area.left() and the last x at which the frame still fits; with
    // an area 1920 wide from 0, a 400-wide frame at x 1700 moves to 1520. std::max runs last, so a
    // frame wider than the area keeps its left edge at area.left().
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - frame.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frame.height())));
    return at;
}

}  // namespace

void KeepOnScreen(QWidget& window) {
    const QRect area = Available(window);
    if (area.isEmpty()) return;
    const QRect frame = window.frameGeometry();
    const QPoint at = Fitted(frame, area);
    // The window is moved only when the clamp changed its place.
    if (at != frame.topLeft()) window.move(at);
}

void PlaceBeside(QWidget& window, const QWidget& anchor) {
    // The area of the anchor's screen is used, since that is where the window is to appear.
    const QRect area = Available(anchor);
    const QRect a = anchor.frameGeometry();
    QRect frame = window.frameGeometry();
    // Before the first show the frame is the client area: allow for a caption and borders.
    if (!window.isVisible()) frame.adjust(0, 0, 8, 30);
    // Right, left, below, above: the first place where it covers nothing of the anchor.
    const QPoint places[] = {{a.right() + 1, a.top()},
                             {a.left() - frame.width(), a.top()},
                             {a.left(), a.bottom() + 1},
                             {a.left(), a.top() - frame.height()}};
    // The right-hand place is the fallback when none fits or the screen area is unknown.
    QPoint at = places[0];
    if (!area.isEmpty())
        for (const QPoint& p : places)
            if (area.contains(QRect(p, frame.size()))) {
                at = p;
                break;
            }
    frame.moveTopLeft(at);
    // With no known area the chosen place is used unclamped.
    window.move(area.isEmpty() ? frame.topLeft() : Fitted(frame, area));
}

void RememberWindowSlot(WindowPlaces places, int slot, const QWidget& window) {
    if (slot < 0 || slot >= kWindowSlotCount) return;
    WindowSlot& s = places.positions[static_cast<std::size_t>(slot)];
    const QPoint at = window.pos();
    // Both coordinates are kept clamped to 16 bits, y into top and x into left.
    s.top = Clamped(at.y());
    s.left = Clamped(at.x());
}

void RememberWindowOpen(WindowPlaces places, std::uint32_t flag, bool open) {
    // Sets the window's bit when it is open, clears it when it is closed; the other bits stay as
    // they were.
    places.openFlags = open ? places.openFlags | flag : places.openFlags & ~flag;
}

}  // namespace orvane
