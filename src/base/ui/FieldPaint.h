// Filling and colouring the fields of the work windows from their controllers.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QLineEdit;
class QWidget;

namespace orvane {

// Code fills a field without moving the cursor of the one being typed in.
void Show(QLineEdit* field, const QString& text);
// One colour of a widget's palette; nothing happens when it has that colour already.
void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

}  // namespace orvane
