/*
 * Maps F1..F11 to the numbers 1..11 for sendKey, and Escape to stopSending when one is given.
 */
#include "contest/ui/QtcKeys.h"

#include <QKeyEvent>

namespace orvane {

bool HandleQtcKey(const QKeyEvent& event, const std::function<void(int functionKey)>& sendKey,
                  const std::function<void()>& stopSending) {
    const int k = event.key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F11) {
        // F1 gives 1 and F11 gives 11.
        sendKey(k - Qt::Key_F1 + 1);
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (stopSending) stopSending();
        return true;
    }
    return false;
}

}  // namespace orvane
