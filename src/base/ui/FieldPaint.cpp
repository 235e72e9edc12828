/*
 * Both helpers compare first and change nothing when the text or colour already matches, so equal
 * values cause no setText or palette change.
 */
#include "base/ui/FieldPaint.h"

#include <QLineEdit>
#include <algorithm>

namespace orvane {

void Show(QLineEdit* field, const QString& text) {
    if (field->text() == text) return;
    const int cursor = field->cursorPosition();
    field->setText(text);
    // The cursor keeps its place within the new length: cursor 7 over a new 5-character text goes
    // to 5.
    field->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    if (p.color(role) == colour) return;
    p.setColor(role, colour);
    widget->setPalette(p);
}

}  // namespace orvane
