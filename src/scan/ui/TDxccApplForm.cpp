/*
 * A modal window for exporting DXCC application records. The constructor builds a list of
 * checkable awards, a spin box for the entity limit and a 16-row, 3-column grid whose middle
 * column labels rows 1..15 with the award items. open() fills the "Available" column and blanks
 * the "Written" column and the two labels. writeFile() gets a path from chooseFile, builds the
 * application from choice(), writes it, and then fills the written counts and the record and card
 * totals. The form keeps a reference to the Station, so the Station must outlive it.
 */
#include "scan/ui/TDxccApplForm.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "app/Station.h"
#include "country/CountryData.h"

namespace orvane {

namespace {

// Pads to at least three digits, for example 7 gives "007" and 1234 gives "1234"; 16 bytes hold
// any int. The new item has no owner until setItem hands it to the table.
QTableWidgetItem* Count(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", v);
    return new QTableWidgetItem(QString::fromLatin1(buf));
}

}  // namespace

// Qt::Window makes the form a top-level window even when it has a parent.
TDxccApplForm::TDxccApplForm(Station& station, QWidget* parent) : QWidget(parent, Qt::Window), station_(station) {
    setWindowTitle(QString::fromLatin1(kDxccApplicationCaption.data(), static_cast<int>(kDxccApplicationCaption.size())));
    setWindowModality(Qt::ApplicationModal);
    awards_ = new QListWidget(this);
    // The order of the items matters, because choice() maps list indices to class and band bits.
    for (std::string_view a : kDxccAwardItems) {
        auto* item = new QListWidgetItem(QString::fromLatin1(a.data(), static_cast<int>(a.size())), awards_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    limit_ = new QSpinBox(this);
    // The limit ranges from 1 to kDxccDefaultLimit and starts at the maximum.
    limit_->setRange(1, kDxccDefaultLimit);
    limit_->setValue(kDxccDefaultLimit);
    // Row 0 holds the headings. Rows 1..15 hold the counts, with "Available" in column 0 and
    // "Written" in column 2. Cell (0,1) stays empty.
    grid_ = new QTableWidget(16, 3, this);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Available")));
    grid_->setItem(0, 2, new QTableWidgetItem(QStringLiteral(" Written")));
    // Reads kDxccAwardItems[0..14], so the award list needs at least 15 items. open() and
    // writeFile() put the four classes in rows 1..4 and the bands in rows 5 onward.
    for (int r = 1; r <= 15; ++r) {
        const std::string_view a = kDxccAwardItems[static_cast<std::size_t>(r - 1)];
        grid_->setItem(r, 1, new QTableWidgetItem(QString::fromLatin1(a.data(), static_cast<int>(a.size()))));
    }
    records_ = new QLabel(this);
    cards_ = new QLabel(this);
    auto* write = new QPushButton(QStringLiteral("Write File ..."), this);
    auto* escape = new QPushButton(QStringLiteral("Escape"), this);
    auto* group = new QGroupBox(QStringLiteral("5-Band-DXCC"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(QStringLiteral("Select 5 base bands  and/or additional bands"), group));
    groupLayout->addWidget(new QLabel(QStringLiteral("<--"), group));
    groupLayout->addWidget(new QLabel(QStringLiteral("Limit entities per band:"), group));
    groupLayout->addWidget(limit_);
    auto* left = new QVBoxLayout;
    left->addWidget(awards_);
    left->addWidget(group);
    auto* right = new QVBoxLayout;
    right->addWidget(grid_);
    right->addWidget(records_);
    right->addWidget(cards_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(write);
    buttons->addWidget(escape);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    resize(520, 520);
    connect(write, &QPushButton::clicked, this, [this] { writeFile(); });
    connect(escape, &QPushButton::clicked, this, &QWidget::close);
    // This is the default path chooser. It is a public member and can be replaced. An empty
    // result, as on cancel, makes writeFile() stop.
    chooseFile = [this](const std::string& proposed) {
        return QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(proposed), QStringLiteral("DXCC record file (*.txt)"))
            .toStdString();
    };
}

// Checked items 0..3 set class bits i, and later items set band bit i-4. For example, item 6
// checked sets band bit 2.
DxccChoice TDxccApplForm::choice() const {
    DxccChoice c;
    for (int i = 0; i < awards_->count(); ++i) {
        if (awards_->item(i)->checkState() != Qt::Checked) continue;
        if (i < 4) c.classes.set(static_cast<std::size_t>(i));
        else c.bands.set(static_cast<std::size_t>(i - 4));
    }
    c.limit = limit_->value();
    return c;
}

// Without country data, the grid shows the default DxccResult. The written column gets fresh empty
// items, so counts from an earlier export disappear.
void TDxccApplForm::open() {
    DxccResult r;
    if (station_.countryData) CountDxccAvailable(station_.statistics(), *station_.countryData->tables(), r);
    for (int i = 0; i < 4; ++i) grid_->setItem(1 + i, 0, Count(r.available[static_cast<std::size_t>(i)]));
    for (int b = 0; b < kDxccBands; ++b) grid_->setItem(5 + b, 0, Count(r.availableBands[static_cast<std::size_t>(b)]));
    for (int row = 1; row <= 15; ++row) grid_->setItem(row, 2, new QTableWidgetItem);
    records_->clear();
    cards_->clear();
}

void TDxccApplForm::writeFile() {
    // Returns without a message when there is no country data or no chooser.
    if (!station_.countryData || !chooseFile) return;
    // The proposed name is plain concatenation of the two strings; no separator is inserted.
    const std::string path = chooseFile(station_.workingDirectory + std::string(kDxccRecordFile));
    if (path.empty()) return;
    DxccResult r;
    // The wait cursor covers only the build, not the write.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BuildDxccApplication(station_.statistics(), *station_.countryData->tables(), station_.worked(), station_.logs(), choice(), r);
    QApplication::restoreOverrideCursor();
    // When the write fails, the grid and labels keep their previous contents.
    if (!WriteDxccApplication(station_.fs(), station_.messages(), path, r)) return;
    for (int i = 0; i < 4; ++i) grid_->setItem(1 + i, 2, Count(r.writtenClasses[static_cast<std::size_t>(i)]));
    for (int b = 0; b < kDxccBands; ++b) grid_->setItem(5 + b, 2, Count(r.writtenBands[static_cast<std::size_t>(b)]));
    records_->setText(QString::number(r.records) + QStringLiteral(" records"));
    cards_->setText(QString::number(r.cards) + QStringLiteral(" cards"));
}

void TDxccApplForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orvane
