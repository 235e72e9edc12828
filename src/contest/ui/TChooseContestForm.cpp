/*
 * Builds the contest chooser dialog from a ContestChooserModel: one list line for each model line,
 * a search field whose edits move the current row to the model's match, and an optional online
 * check box that follows the model's verdict for the current row at the given time. Accepting
 * checks the row against the running set through the model's refusal. Only an allowed row fills
 * chosen() with its stem and the online choice.
 */
#include "contest/ui/TChooseContestForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/Messages.h"

namespace orvane {

TChooseContestForm::TChooseContestForm(ContestChooserModel model, std::set<std::string> running, bool offerOnline,
                                       DateTimeValue now, Messages& messages, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), running_(std::move(running)), now_(now), messages_(messages) {
    setWindowTitle(QString::fromStdString(model_.title()));
    setObjectName(QStringLiteral("ChooseContestForm"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("ContestSearch"));
    // The filter below needs this: Down and Page Down typed in the search field move the focus to
    // the list.
    search_->installEventFilter(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ContestFileList"));
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const ContestChooserLine& line : model_.lines()) list_->addItem(QString::fromLatin1(line.text.c_str()));
    // Wide enough for 80 wide characters of the fixed font.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('M'))));
    list_->setMinimumHeight(300);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    searchRow->addWidget(search_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(list_, 1);
    if (offerOnline) {
        online_ = new QCheckBox(QStringLiteral("Online (real-time)"), this);
        layout->addWidget(online_);
        // This is connected before the preselection below, so a preselected row sets the box too.
        connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0) online_->setChecked(model_.online(static_cast<std::size_t>(row), now_));
        });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TChooseContestForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts like Ok, through the same refusal check.
    connect(list_, &QListWidget::itemDoubleClicked, this, &TChooseContestForm::accept);
    layout->addWidget(buttons);

    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A text with no match leaves the current row where it was.
        if (const auto row = model_.search(text.toStdString())) list_->setCurrentRow(static_cast<int>(*row));
    });
    if (const auto row = model_.preselected()) list_->setCurrentRow(static_cast<int>(*row));
    search_->setFocus();
}

bool TChooseContestForm::eventFilter(QObject* watched, QEvent* event) {
    // Down or Page Down leave the search for the list.
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
            list_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TChooseContestForm::accept() {
    const int row = list_->currentRow();
    // With no current row the dialog is rejected and chosen() stays empty.
    if (row < 0) return QDialog::reject();
    if (const auto refusal = model_.refusal(static_cast<std::size_t>(row), running_)) {
        messages_.information(*refusal);
        return QDialog::reject();
    }
    // online_ is null when the choice is not offered, so online is then false.
    chosen_ = ChosenContest{model_.lines()[static_cast<std::size_t>(row)].stem, online_ && online_->isChecked()};
    QDialog::accept();
}

}  // namespace orvane
