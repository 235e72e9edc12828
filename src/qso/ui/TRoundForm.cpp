/*
 * Shows a round's lines in a small always-on-top tool window with a fixed-pitch list, and turns a
 * click on a line into lineChosen with its row; showRound updates the list in place from a
 * RoundModel.
 */
#include "qso/ui/TRoundForm.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "qso/RoundModel.h"

namespace orvane {

TRoundForm::TRoundForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TRoundForm"));
    setWindowTitle(FromCoreText(kRoundCaption));
    list_ = new QListWidget(this);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(8);
    list_->setFont(fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list_);
    setMinimumSize(200, 100);
    resize(333, 186);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit lineChosen(list_->row(item)); });
}

void TRoundForm::showRound(const RoundModel& round) {
    // The list's own signals stay silent while its items and current row are rewritten.
    QSignalBlocker block(list_);
    const auto& lines = round.lines();
    while (list_->count() > static_cast<int>(lines.size())) delete list_->takeItem(list_->count() - 1);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const QString text = FromCoreText(lines[static_cast<std::size_t>(i)]);
        // Existing items are reused, and their text is changed only when it differs; surplus rows
        // were removed above and missing ones are appended here.
        if (i < list_->count()) {
            if (list_->item(i)->text() != text) list_->item(i)->setText(text);
        } else {
            list_->addItem(text);
        }
    }
    // A selection past the end of the list clears the current row.
    if (round.selected() && *round.selected() < list_->count()) list_->setCurrentRow(*round.selected());
    else list_->setCurrentRow(-1);
}

}  // namespace orvane
