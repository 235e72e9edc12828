#include "base/ui/EntryField.h"

#include <QKeyEvent>

#include "base/EntryFieldMode.h"

namespace orvane {

EntryField::EntryField(EntryFieldMode& mode, QWidget* parent) : QLineEdit(parent), mode_(mode) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!mode_.changesSuppressed()) emit changed(text);
    });
}

int EntryField::overwriteCursor() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void EntryField::selectAt(int cursor) {
    FieldSelection s = OverwriteSelection(static_cast<int>(text().size()), cursor);
    if (s.length > 0) setSelection(s.start, s.length);
    else setCursorPosition(s.start);
}

// Brings the field in line with the program-wide mode, which another field may have switched.
void EntryField::followMode() {
    if (mode_.overwrite()) selectAt(overwriteCursor());
    else if (hasSelectedText() && selectedText().size() == 1) setCursorPosition(selectionStart());
}

void EntryField::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (event->key() == Qt::Key_Insert && plain) {
        const int cursor = overwriteCursor();
        mode_.toggleOverwrite();
        if (mode_.overwrite()) selectAt(cursor);
        else setCursorPosition(cursor);
        return;
    }
    if (!mode_.overwrite()) return QLineEdit::keyPressEvent(event);
    // The cursor may have been put without a selection (by code, or before overwrite was
    // forced): a typed character must still replace the one at the cursor.
    if (!hasSelectedText()) selectAt(cursorPosition());
    const int length = static_cast<int>(text().size());
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (!plain) break;
            {
                const int step = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down ? 1 : -1;
                FieldSelection s = MoveOverwriteSelection(length, overwriteCursor(), step);
                selectAt(s.start);
            }
            return;
        case Qt::Key_Backspace:
            // The character left of the cursor goes, as the user expects; the selection stays on
            // the character that was at the cursor.
            if (plain) {
                const int cursor = overwriteCursor();
                if (cursor > 0) {
                    QString t = text();
                    t.remove(cursor - 1, 1);
                    setText(t);
                    selectAt(cursor - 1);
                }
                return;
            }
            break;
        default:
            break;
    }
    QLineEdit::keyPressEvent(event);
    selectAt(cursorPosition());
}

void EntryField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (mode_.overwrite()) selectAt(cursorPosition());
}

void EntryField::placeCursor(int position) {
    if (mode_.overwrite()) selectAt(position);
    else setCursorPosition(position);
}

void EntryField::focusInEvent(QFocusEvent* event) {
    if (forced_) mode_.ForceOverwrite();
    QLineEdit::focusInEvent(event);
    followMode();
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    if (forced_) mode_.RestoreOverwrite();
    QLineEdit::focusOutEvent(event);
}

}  // namespace orvane
