// The program's own entry field: in overwrite mode (Insert toggles it for every field of the
// program) the character at the cursor stays selected, so a typed character replaces it.
// Its change signal keeps quiet while code fills fields.
#pragma once

#include <QLineEdit>

namespace orvane {

class EntryFieldMode;

class EntryField final : public QLineEdit {
    Q_OBJECT
public:
    explicit EntryField(EntryFieldMode& mode, QWidget* parent = nullptr);

    // The cursor position of overwrite mode: the start of the one-character selection.
    int overwriteCursor() const;
    // Fields such as the reports work in overwrite mode while they have the focus, whatever
    // the program-wide mode: typing "79" over "599" gives "579".
    void setForcedOverwrite(bool on) { forced_ = on; }
    // Puts the cursor at position, as a one-character selection in overwrite mode.
    void placeCursor(int position);

signals:
    // The text changed by the user or by code that did not ask for quiet.
    void changed(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void selectAt(int cursor);
    void followMode();

    EntryFieldMode& mode_;
    bool forced_ = false;
};

}  // namespace orvane
