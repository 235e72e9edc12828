/*
 * Sorts a key press into the sending key it stands for, in a fixed order of tests: lone modifier
 * and unknown keys first, then F12 with Alt or Ctrl, then any other Ctrl, Alt or Meta chord as
 * Other, then the named keys, then the key left of 1 by its scan code, and last any printable text
 * as Typing.
 */
#include "base/ui/SendingKeyOf.h"

#include <QKeyEvent>

namespace orvane {

SendingKey SendingKeyOf(const QKeyEvent& event) {
    const int k = event.key();
    switch (k) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown: return SendingKey::Modifier;
    default: break;
    }
    // The keypad flag is dropped so that a keypad key counts as a plain press and reaches the
    // tests below.
    const Qt::KeyboardModifiers m = event.modifiers() & ~Qt::KeypadModifier;
    // Alt is tested before Ctrl, so Ctrl+Alt+F12 gives Tune, not Carrier.
    if (k == Qt::Key_F12 && (m & Qt::AltModifier)) return SendingKey::Tune;
    if (k == Qt::Key_F12 && (m & Qt::ControlModifier)) return SendingKey::Carrier;
    if (m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return SendingKey::Other;
    switch (k) {
    case Qt::Key_PageUp: return SendingKey::SpeedUp;
    case Qt::Key_PageDown: return SendingKey::SpeedDown;
    case Qt::Key_Pause: return SendingKey::SendUntilCursor;
    case Qt::Key_ScrollLock: return SendingKey::FreeText;
    case Qt::Key_Escape: return SendingKey::Escape;
    case Qt::Key_Up: return SendingKey::Up;
    case Qt::Key_Down: return SendingKey::Down;
    default: break;
    }
    // Both key codes count only at that scan code, so a circumflex typed elsewhere on another
    // layout falls through to Typing.
    if ((k == Qt::Key_Dead_Circumflex || k == Qt::Key_AsciiCircum) && event.nativeScanCode() == kKeyLeftOfOneScanCode)
        return SendingKey::FreeText;
    const QString text = event.text();
    // Only the first character is checked for printability; an empty text, such as a bare function
    // key, gives Other.
    if (!text.isEmpty() && text.at(0).isPrint()) return SendingKey::Typing;
    return SendingKey::Other;
}

}  // namespace orvane
