/*
 * A modal dialog that implements RepairChooser for one record at a time. present fills the place
 * label, the difference marker, one grid row per field group and the visible buttons from a
 * RepairView. choose then runs the dialog and returns the choice. Each button goes through finish,
 * which stores its choice and closes the dialog, so choice_ is the only result that matters. The
 * accessors expose the widgets so they can be inspected after present without showing the window.
 */
#include "log/ui/TRepairForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "log/LogCheckMessages.h"

namespace orvane {

// The grid has one row per field group and four columns: label, marker, primary and backup. All
// widgets are parented to the dialog.
TRepairForm::TRepairForm(QWidget* parent)
    : QDialog(parent),
      grid_(new QTableWidget(kFieldGroupCount, 4, this)),
      marker_(new QLabel(this)),
      place_(new QLabel(this)),
      takePrimary_(new QPushButton(QStringLiteral("Take &Primary Data"), this)),
      takeBackup_(new QPushButton(QStringLiteral("Take &Backup Data"), this)),
      accept_(new QPushButton(QStringLiteral("Accept and &Rewrite"), this)),
      abort_(new QPushButton(QStringLiteral("&Abort"), this)) {
    setObjectName(QStringLiteral("TRepairForm"));
    setWindowTitle(FromCoreText(checkmsg::kRepairWindowCaption));
    setModal(true);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Log data"), QString(), QStringLiteral("Primary file"),
                                      QStringLiteral("Backup file")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    // The marker column stays 32 pixels wide while the two data columns share the rest.
    grid_->setColumnWidth(1, 32);
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // The row height follows the font, so rows fit their text at any font size.
    grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QFont bold = marker_->font();
    bold.setBold(true);
    marker_->setFont(bold);

    auto* top = new QHBoxLayout;
    top->addWidget(place_);
    top->addStretch();
    top->addWidget(marker_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {takePrimary_, takeBackup_, accept_, abort_}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    resize(720, 760);

    connect(takePrimary_, &QPushButton::clicked, this, [this] { finish(RepairChoice::TakePrimary); });
    connect(takeBackup_, &QPushButton::clicked, this, [this] { finish(RepairChoice::TakeBackup); });
    connect(accept_, &QPushButton::clicked, this, [this] { finish(RepairChoice::Accept); });
    connect(abort_, &QPushButton::clicked, this, [this] { finish(RepairChoice::Abort); });
}

void TRepairForm::present(const RepairView& view) {
    // The index is shown 1-based: index 0 reads "QSO 1".
    place_->setText(FromCoreText(view.fileName) + QStringLiteral(", QSO ") + QString::number(view.index + 1));
    // The record-wide marker is red "/=" when any group differs and blue " =" otherwise.
    marker_->setText(view.differences ? QStringLiteral("/=") : QStringLiteral(" ="));
    marker_->setStyleSheet(view.differences ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    for (int g = 0; g < kFieldGroupCount; ++g) {
        const RepairRow& row = view.rows[static_cast<std::size_t>(g)];
        const std::string* texts[] = {&row.label, &row.marker, &row.primary, &row.backup};
        for (int c = 0; c < 4; ++c) {
            // New items are made on every call, and the table takes ownership of each.
            auto* item = new QTableWidgetItem(FromCoreText(*texts[c]));
            // Only the marker column is colored, by whether its text is "/=".
            if (c == 1) item->setForeground(row.marker == "/=" ? Qt::red : Qt::blue);
            grid_->setItem(g, c, item);
        }
    }
    takePrimary_->setVisible(view.offerTakePrimary);
    takeBackup_->setVisible(view.offerTakeBackup);
    accept_->setVisible(view.offerAccept);
    // The choice is reset, so one from a previous record cannot carry over.
    choice_ = RepairChoice::Abort;
}

RepairChoice TRepairForm::choose(const RepairView& view) {
    present(view);
    exec();  // closing the window any other way is an abort
    return choice_;
}

void TRepairForm::finish(RepairChoice choice) {
    choice_ = choice;
    // The dialog code is always Accepted. The caller reads choice_ instead.
    done(QDialog::Accepted);
}

}  // namespace orvane
