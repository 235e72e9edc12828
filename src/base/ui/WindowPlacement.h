// Where the operator left the program's windows: each window has a slot of the operator's
// settings (top, left), applied when the window opens and kept when it moves.
#pragma once

#include <cstdint>

#include "base/WindowSlot.h"

class QWidget;

namespace orvane {

inline constexpr int kMainWindowSlot = 0;
inline constexpr int kQsoWorkWindowSlot = 2;

// Moves the window to its slot when the slot lies on the desktop; a slot outside has its top
// (or left) set to 0 and is not applied, so the window stays where the system put it.
void ApplyWindowSlot(WindowPlaces places, int slot, QWidget& window);
// Moves the window so that its frame lies on the available part of its screen (a window
// larger than the screen keeps its top left corner on it).
void KeepOnScreen(QWidget& window);
// Places the window beside the anchor's frame: to the right when it fits there, else to the
// left, top edges aligned; on the screen either way.
void PlaceBeside(QWidget& window, const QWidget& anchor);
// Keeps the window's place in its slot; the settings are saved at the end.
void RememberWindowSlot(WindowPlaces places, int slot, const QWidget& window);
// Keeps whether the window (its bit of the window flags) is open, for the next start.
void RememberWindowOpen(WindowPlaces places, std::uint32_t flag, bool open);

}  // namespace orvane
