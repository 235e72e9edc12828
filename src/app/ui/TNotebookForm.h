// The notebook window: the operator's free notes from "NOTEBOOK.TXT", "Save" and "Cancel all
// changes" enabled by any change, Esc hides it.
#pragma once

#include <QWidget>

#include "app/Notebook.h"

class QPlainTextEdit;
class QPushButton;

namespace orvane {

class TNotebookForm final : public QWidget {
    Q_OBJECT
public:
    TNotebookForm(FileSystem& fs, Messages& messages, QWidget* parent = nullptr);

    // At start: the notes of the working directory, the cursor at their start.
    void load(const std::string& dir);
    // At the program's end: a changed notebook is saved.
    void saveIfChanged();
    void save();
    void cancelChanges();

    Notebook& notebook() { return notebook_; }
    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    // F1..F12 send the messages of the send window, as in the work windows.
    void functionKey(int number);
    void visibilityChanged(bool visible);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showNotebook();
    void edited();
    void setButtons(bool enabled);

    Notebook notebook_;
    QPlainTextEdit* editor_;
    QPushButton* save_;
    QPushButton* cancel_;
    bool filling_ = false;
};

}  // namespace orvane
