// The keys both QTC windows share: F1 to F11 key their texts, Escape stops what is keyed and
// leaves the window open.
#pragma once

#include <functional>

class QKeyEvent;

namespace orvane {

// True when the key was one of them (and is done with).
bool HandleQtcKey(const QKeyEvent& event, const std::function<void(int functionKey)>& sendKey,
                  const std::function<void()>& stopSending);

}  // namespace orvane
