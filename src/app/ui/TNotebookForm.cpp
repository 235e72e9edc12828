/*
 * Edits the Notebook's text in a plain text editor shown in its own top-level window. showNotebook
 * fills the editor from the notebook, decoding UTF-8 or Windows-1252 as the notebook says, with
 * filling_ set so the editor's change signal is ignored. Each real edit is encoded back the same
 * way into the notebook and enables both buttons. Saving disables them again only on success, and
 * cancelling reloads the notebook from its directory. Escape hides the window, F1 to F12 go out as
 * key numbers, and showing or hiding is announced through visibilityChanged.
 */
#include "app/ui/TNotebookForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Cp1252.h"
#include "base/ui/QtMessages.h"

namespace orvane {

// Qt::Window makes the form a separate top-level window even though it has a parent, which still
// owns it.
TNotebookForm::TNotebookForm(FileSystem& fs, Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window),
      notebook_(fs, messages),
      editor_(new QPlainTextEdit(this)),
      save_(new QPushButton(QStringLiteral("Save"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel all changes"), this)) {
    setObjectName(QStringLiteral("TNotebookForm"));
    setWindowTitle(QStringLiteral("Notebook"));
    // Lines are not wrapped, so each line of the file stays one line on screen.
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(editor_, &QPlainTextEdit::textChanged, this, &TNotebookForm::edited);
    connect(save_, &QPushButton::clicked, this, &TNotebookForm::save);
    connect(cancel_, &QPushButton::clicked, this, &TNotebookForm::cancelChanges);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);
    layout->addLayout(buttons);
    // Nothing has changed yet, so both buttons start disabled.
    setButtons(false);
    resize(520, 420);
}

void TNotebookForm::load(const std::string& dir) {
    notebook_.load(dir);
    showNotebook();
}

void TNotebookForm::showNotebook() {
    // setPlainText emits textChanged. With filling_ set, edited() ignores that signal, so a
    // freshly loaded notebook is not marked as changed.
    filling_ = true;
    const std::string& bytes = notebook_.text();
    editor_->setPlainText(notebook_.utf8() ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                                           : FromCoreText(bytes));
    editor_->moveCursor(QTextCursor::Start);
    filling_ = false;
    setButtons(false);
}

void TNotebookForm::edited() {
    if (filling_) return;
    const QString text = editor_->toPlainText();
    // The text is stored in the encoding it was read in: a UTF-8 notebook stays UTF-8, and any
    // other is written as Windows-1252.
    if (notebook_.utf8()) {
        QByteArray utf8 = text.toUtf8();
        notebook_.setText(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    } else {
        notebook_.setText(Utf16ToCp1252(text.toStdU16String()));
    }
    // Every change copies the whole editor text into the notebook, so the notebook holds the
    // current text at any moment.
    setButtons(true);
}

void TNotebookForm::save() {
    // A failed save leaves the buttons enabled, so the change can still be saved or cancelled.
    if (notebook_.save()) setButtons(false);
}

void TNotebookForm::saveIfChanged() {
    // Does nothing when the notebook has no unsaved change.
    if (notebook_.changed()) save();
}

void TNotebookForm::cancelChanges() {
    // Reloading from the notebook's own directory drops every edit since the last load or save.
    notebook_.load(notebook_.directory());
    showNotebook();
}

void TNotebookForm::setButtons(bool enabled) {
    save_->setEnabled(enabled);
    cancel_->setEnabled(enabled);
}

void TNotebookForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12) {
        // Example: F1 emits 1 and F12 emits 12, and the key does not reach the editor.
        emit functionKey(event->key() - Qt::Key_F1 + 1);
        return;
    }
    // Every other key, typing included, goes to the default handling.
    QWidget::keyPressEvent(event);
}

void TNotebookForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void TNotebookForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

}  // namespace orvane
