/*
 * Runs the dialog for recalling removed QSO data: a search field above a list of lines, with Ok
 * and Escape buttons. Typing in the search field selects the row that RecallSearchRow finds among
 * the calls, which are kept row for row beside the lines. Down or PageDown moves the keyboard into
 * the list. Ok or a double-click records the current row and accepts, while Escape empties the
 * list and calls and leaves -1. Choose places the dialog beside the QSO window, runs it modally
 * and returns the row.
 */
#include "qso/ui/TRecallForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "qso/QsoEntryRules.h"

namespace orvane {

namespace {
constexpr char kCaption[] = "Recall removed QSO data";
constexpr int kAbove = 40;
constexpr int kRight = 80;
}  // namespace

TRecallForm::TRecallForm(const std::vector<std::string>& lines, const std::vector<std::string>& calls,
                         int selectedRow, QWidget* parent)
    : QDialog(parent), calls_(calls) {
    setWindowTitle(QString::fromLatin1(kCaption));
    auto* label = new QLabel(QStringLiteral("Search:"), this);
    search_ = new QLineEdit(this);
    label->setBuddy(search_);
    list_ = new QListWidget(this);
    for (const std::string& line : lines) list_->addItem(FromCoreText(line));
    // The width of 60 'M' characters and the height of 12 text lines give the list room for long
    // lines.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('M'))));
    list_->setMinimumHeight(list_->fontMetrics().height() * 12);

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setDefault(true);
    escape_ = new QPushButton(QStringLiteral("Escape"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(search_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(escape_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(search_, &QLineEdit::textEdited, this, &TRecallForm::search);
    connect(ok_, &QPushButton::clicked, this, &TRecallForm::take);
    connect(escape_, &QPushButton::clicked, this, &TRecallForm::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TRecallForm::take);
    // Ok follows the selection, so a search that matches no call (row -1) greys it out.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ok_->setEnabled(row >= 0); });
    search_->installEventFilter(this);

    // A start row out of range, such as -1 when Choose gets no lines, leaves no row selected and
    // Ok disabled.
    if (selectedRow >= 0 && selectedRow < list_->count()) {
        list_->setCurrentRow(selectedRow);
        list_->scrollToItem(list_->currentItem());
    }
    ok_->setEnabled(list_->currentRow() >= 0);
    search_->setFocus();
}

void TRecallForm::search(const QString& text) {
    // An emptied field keeps the line the user had.
    if (text.isEmpty()) return;
    // No call begins so: none stays selected, so that Ok cannot take one that does not match.
    list_->setCurrentRow(RecallSearchRow(calls_, ToCoreText(text)));
}

void TRecallForm::take() {
    const int row = list_->currentRow();
    // With no current row nothing is taken and the dialog stays open.
    if (row < 0) return;
    chosen_ = row;
    accept();
}

void TRecallForm::reject() {
    list_->clear();
    calls_.clear();
    chosen_ = -1;
    QDialog::reject();
}

bool TRecallForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
            // Entering the list with nothing selected selects the first row so the arrow keys have
            // a place to start. Returning true keeps the search field from handling the key.
            if (list_->currentRow() < 0 && list_->count() > 0) list_->setCurrentRow(0);
            list_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TRecallForm::Choose(const std::vector<std::string>& lines, const std::vector<std::string>& calls,
                        QWidget* qsoWindow) {
    TRecallForm form(lines, calls, static_cast<int>(lines.size()) - 1, qsoWindow);
    if (qsoWindow) {
        // For example, a QSO window frame at (100, 20) gives (180, -20), which the clamp below
        // lifts to the top of the available screen area.
        QPoint at = qsoWindow->window()->pos() + QPoint(kRight, -kAbove);
        // A QSO window at the top of the screen must not push the window's caption off it.
        if (QScreen* screen = qsoWindow->screen()) at.setY(std::max(at.y(), screen->availableGeometry().top()));
        form.move(at);
    }
    form.exec();
    // chosen_ is set only in take, so any other way of closing returns -1.
    return form.chosenRow();
}

}  // namespace orvane
