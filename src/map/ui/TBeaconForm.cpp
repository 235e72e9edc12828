/*
 * Shows the beacon schedule as a table: row 0 holds the band frequencies, column 0 the calls, and
 * every other cell is green when the follower marks it. A one-second timer asks the shared
 * BeaconFollower which row is on the air at the current UTC minute and second. It then selects
 * that cell in the follower's chosen column and hands the call and the frequency in Hz to the take
 * callback. A click on a frequency changes the band, and a click on a cell in the chosen column
 * resynchronises the follower. A printable key toggles the mark of the current cell. After a band
 * change or a resync, opened() is called and the dialog ticks at once.
 */
#include "map/ui/TBeaconForm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Converts with an explicit length, so the view does not need a terminating null.
QString Latin(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TBeaconForm::TBeaconForm(BeaconFollower& follower, std::function<UtcTime()> now,
                         std::function<void(const std::string&, std::int64_t)> take, QWidget* parent)
    : QDialog(parent), follower_(follower), now_(std::move(now)), take_(std::move(take)) {
    setObjectName(QStringLiteral("TBeaconForm"));
    setWindowTitle(Latin(kBeaconCaption));
    // One row and one column more than the beacons and bands, for the headers.
    grid_ = new QTableWidget(kBeaconCount + 1, kBeaconBandCount + 1, this);
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    const QColor info = palette().color(QPalette::ToolTipBase);
    // Header cells carry only ItemIsEnabled, so they can be clicked but not selected, and they are
    // tinted with the tooltip colour.
    auto header = [&](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setBackground(info);
        item->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(row, column, item);
    };
    header(0, 0, QString());
    for (int c = 1; c <= kBeaconBandCount; ++c) header(0, c, QString::number(kBeaconKhz[static_cast<std::size_t>(c - 1)]));
    for (int r = 1; r <= kBeaconCount; ++r) {
        header(r, 0, Latin(kBeacons[static_cast<std::size_t>(r - 1)]));
        // Every data cell gets an item here because paintCells sets backgrounds through
        // grid_->item(r, c) with no null check.
        for (int c = 1; c <= kBeaconBandCount; ++c) grid_->setItem(r, c, new QTableWidgetItem);
    }
    grid_->resizeColumnsToContents();
    // The filter sees the table's key presses before the table does, so Escape and the mark keys
    // are handled here.
    grid_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    for (std::string_view line : {kBeaconHelpSync, kBeaconHelpBand, kBeaconHelpMarks}) layout->addWidget(new QLabel(Latin(line), this));
    resize(420, 560);
    connect(grid_, &QTableWidget::cellClicked, this, &TBeaconForm::cellClicked);
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TBeaconForm::tick);
    timer_->start();
    // The follower is told first, then the cells are painted and the first tick runs at once,
    // without waiting a second for the timer.
    follower_.opened();
    paintCells();
    tick();
}

void TBeaconForm::paintCells() {
    for (int r = 1; r <= kBeaconCount; ++r)
        for (int c = 1; c <= kBeaconBandCount; ++c)
            grid_->item(r, c)->setBackground(follower_.marked(r, c) ? QColor(0x00, 0xFF, 0x00) : QColor(Qt::white));
}

void TBeaconForm::tick() {
    const UtcTime t = now_();
    // A row of 0 means no beacon to follow; then nothing is selected and take is not called.
    const int row = follower_.follow(t.time.minute, t.time.second);
    if (row == 0) return;
    grid_->setCurrentCell(row, follower_.column());
    // Frequencies are in kHz; the 64-bit product gives Hz, for example 14100 kHz becomes 14100000.
    if (take_)
        take_(std::string(kBeacons[static_cast<std::size_t>(row - 1)]),
              std::int64_t{kBeaconKhz[static_cast<std::size_t>(follower_.column() - 1)]} * 1000);
}

// Clicks on the corner cell, the call column or a column other than the chosen band do nothing.
void TBeaconForm::cellClicked(int row, int column) {
    const UtcTime t = now_();
    if (row == 0 && column >= 1) {  // a frequency: the band
        follower_.chooseColumn(column);
        follower_.opened();
        tick();
    } else if (row >= 1 && column == follower_.column()) {
        // Just after the call was heard: that beacon is 4 seconds into its slot now.
        follower_.synchronize(row, t.time.minute, t.time.second);
        follower_.opened();
        tick();
    }
}

bool TBeaconForm::eventFilter(QObject* watched, QEvent* event) {
    // Escape closes the dialog through reject, and a printable key toggles the current cell's mark
    // and repaints. Every other key, the arrows among them, goes on to the table.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Only a character or Space marks: the arrows move.
        const QString text = key->text();
        if (!text.isEmpty() && text[0].isPrint()) {
            follower_.toggleMark(grid_->currentRow(), grid_->currentColumn());
            paintCells();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
