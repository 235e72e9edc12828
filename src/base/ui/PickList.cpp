/*
 * Space without modifiers moves to the entry that NextPickListEntry names. A negative result keeps
 * the current entry, and every other key goes to QComboBox.
 */
#include "base/ui/PickList.h"

#include <QKeyEvent>

#include "base/EntryFieldMode.h"

namespace orvane {

PickList::PickList(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void PickList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        int next = NextPickListEntry(currentIndex(), count());
        if (next >= 0) setCurrentIndex(next);
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace orvane
