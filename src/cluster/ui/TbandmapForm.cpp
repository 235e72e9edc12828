/*
 * Draws and drives the bandmap window. BandmapView paints the rows of the cluster's Bandmap, one
 * line per row with a frequency label, a coloured call and the spot text, and it reports clicks as
 * 1-based row numbers. TbandmapForm picks the band and mode class, keeps the age cutoff and
 * follows the transceiver. SetBandmapView or showEvent selects the view, BuildBandmap rebuilds and
 * judges the rows, and a one-second timer runs while the window is visible: it moves the cutoff
 * and judges again only when the cluster reports that the bandmap or the log changed.
 */
#include "cluster/ui/TbandmapForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Station.h"
#include "base/Bands.h"
#include "base/Modes.h"
#include "base/ui/QtMessages.h"
#include "cluster/ClusterModule.h"

namespace orvane {

namespace {
struct StatusColours {
    QColor font, background;
};

// Gives the font and background colour for a call by its row status; Workable takes its background
// from the palette's tooltip colour.
StatusColours ColoursOf(RowStatus status, const QPalette& palette) {
    switch (status) {
    case RowStatus::NewMultiplier: return {Qt::black, QColor(0xFF, 0xFF, 0x00)};
    case RowStatus::Workable: return {QColor(0x00, 0x00, 0xFF), palette.color(QPalette::ToolTipBase)};
    case RowStatus::NotWorkable: return {QColor(0x80, 0x80, 0x80), Qt::white};
    case RowStatus::Worked: return {QColor(0xFF, 0x60, 0x40), Qt::white};
    default: return {Qt::black, Qt::black};
    }
}

// The hertz value is cut to whole kHz and shown as MHz with three kHz digits; for example,
// 14025600 Hz gives 14025 kHz and "14.025".
QString MHzLabel(std::int64_t hertz) {
    const std::int64_t kHz = hertz / 1000;
    return QStringLiteral("%1.%2").arg(kHz / 1000).arg(kHz % 1000, 3, 10, QLatin1Char('0'));
}
}  // namespace

BandmapView::BandmapView(Bandmap& map, QWidget* parent) : QAbstractScrollArea(parent), map_(map) {
    setObjectName(QStringLiteral("BandmapGrid"));
    viewport()->setBackgroundRole(QPalette::Base);
}

int BandmapView::rowHeight() const { return fontMetrics().height() + 2; }

// Counts the whole rows that fit, at least 1. The scroll range ends where the last row sits at the
// bottom; for example, 100 rows with 30 visible give a range of 0 to 70.
void BandmapView::refresh() {
    const int visible = std::max(1, viewport()->height() / rowHeight());
    verticalScrollBar()->setRange(0, std::max(0, map_.rowCount() - visible));
    verticalScrollBar()->setPageStep(visible);
    viewport()->update();
}

// The scroll value is the top row minus one, so putting row r near the middle takes r - 1 -
// visible/2, clamped to the range; for example, row 50 with 20 visible gives 39.
void BandmapView::centre(int row) {
    const int visible = std::max(1, viewport()->height() / rowHeight());
    verticalScrollBar()->setValue(std::clamp(row - 1 - visible / 2, 0, std::max(0, map_.rowCount() - visible - 1)));
}

void BandmapView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

// Wheel events are ignored, so the wheel does not scroll the map and the event goes on to the
// parent widget.
void BandmapView::wheelEvent(QWheelEvent* event) { event->ignore(); }

void BandmapView::mousePressEvent(QMouseEvent* event) {
    // The click's y position becomes a 1-based row counted from the scroll value. Clicks past the
    // last row, or with no handler set, do nothing.
    const int row = verticalScrollBar()->value() + event->position().toPoint().y() / rowHeight() + 1;
    if (row >= 1 && row <= map_.rowCount() && clicked) clicked(row);
}

void BandmapView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int h = rowHeight();
    const int first = verticalScrollBar()->value() + 1;
    const int w = viewport()->width();
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("1296.000 "));
    const int callWidth = fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWW"));
    // Painting starts at the row under the scroll value and stops at the last row or at the
    // viewport's bottom edge.
    for (int row = first, y = 0; row <= map_.rowCount() && y < viewport()->height(); ++row, y += h) {
        const BandmapRow r = map_.row(row);
        // The transceiver's row gets a cyan label cell, and label rows show their frequency in
        // MHz.
        p.fillRect(0, y, labelWidth, h, row == map_.trxRow() ? QColor(0x00, 0xFF, 0xFF) : QColor(Qt::white));
        p.setPen(Qt::black);
        if (map_.isLabelRow(row))
            p.drawText(QRect(0, y, labelWidth - 4, h), Qt::AlignRight | Qt::AlignVCenter, MHzLabel(map_.rowHertz(row)));
        // A row without a spot, or with a spot older than the cutoff, shows only its label cell.
        if (r.frequency100 == 0 || r.time < cutoff_) continue;
        StatusColours c = ColoursOf(r.status, palette());
        p.fillRect(labelWidth, y, callWidth, h, c.background);
        p.setPen(c.font);
        p.drawText(QRect(labelWidth + 2, y, callWidth - 2, h), Qt::AlignLeft | Qt::AlignVCenter, FromCoreText(r.call));
        p.setPen(Qt::black);
        QString text = (FromCoreText(r.info1) + QLatin1Char(' ') + FromCoreText(r.info2) + QLatin1Char(' ') +
                        FromCoreText(r.text)).trimmed();
        p.drawText(QRect(labelWidth + callWidth + 4, y, w - labelWidth - callWidth - 4, h), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
    }
}

TbandmapForm::TbandmapForm(Station& station, QWidget* parent)
    : QWidget(parent, Qt::Window), station_(station), cluster_(station.cluster()) {
    setWindowTitle(QStringLiteral("Bandmap"));
    setObjectName(QStringLiteral("TbandmapForm"));
    band_ = new QComboBox(this);
    band_->setObjectName(QStringLiteral("BandBox"));
    for (int b = 0; b < kBandmapBands; ++b) band_->addItem(FromCoreText(std::string(TrimmedBandLabel(b))));
    // The combo index equals the band number, which SetBandmapView relies on when it sets the
    // index from a band; band 4 is the starting choice.
    band_->setCurrentIndex(4);
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("ModeBox"));
    mode_->addItems({QStringLiteral("CW"), QStringLiteral("FONE"), QStringLiteral("REST")});
    age_ = new QSpinBox(this);
    age_->setObjectName(QStringLiteral("AgeBox"));
    age_->setRange(1, 99);
    age_->setValue(99);
    age_->setSuffix(QStringLiteral(" h"));
    trx_ = new QPushButton(QStringLiteral("<-- TRX"), this);
    trx_->setObjectName(QStringLiteral("TrxButton"));
    trx_->setEnabled(false);  // until a transceiver answers
    connect(trx_, &QPushButton::clicked, this, [this] {
        // The button needs a known mode and a frequency inside a bandmap band; RstClass turns the
        // transceiver mode into the mode class.
        const int band = BandOfFrequency(trxHertz_);
        if (trxMode_ < 0 || band < 0 || band >= kBandmapBands) return;
        SetBandmapView(RstClass(trxMode_), band, cluster_.bandmap().logName());
        followTransceiver();
    });
    view_ = new BandmapView(cluster_.bandmap(), this);
    view_->clicked = [this](int row) { takeOver(row); };
    auto* top = new QHBoxLayout;
    top->addWidget(band_);
    top->addWidget(mode_);
    top->addWidget(age_);
    top->addWidget(trx_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    resize(360, 700);
    // A change in either combo box switches the view and keeps the current log name.
    auto changed = [this] { SetBandmapView(mode_->currentIndex(), band_->currentIndex(), cluster_.bandmap().logName()); };
    connect(band_, &QComboBox::currentIndexChanged, this, changed);
    connect(mode_, &QComboBox::currentIndexChanged, this, changed);
    connect(age_, &QSpinBox::valueChanged, this, &TbandmapForm::recalcAge);
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TbandmapForm::recalcAge);
}

// The cutoff in minutes is now minus the age box's hours times 60; for example, 99 h gives now
// minus 5940.
std::int64_t TbandmapForm::cutoff() const { return MinutesNow(station_.clock()) - age_->value() * 60; }

void TbandmapForm::SetBandmapView(int modeClass, int band, const std::string& logName) {
    Bandmap& map = cluster_.bandmap();
    // Nothing happens when the same view is already active, so repeated calls for an unchanged
    // view cost nothing.
    if (map.active() && map.band() == band && map.modeClass() == modeClass && map.logName() == logName) return;
    // An empty log name is replaced by "QSO".
    map.SetBandmapView(modeClass, band, logName.empty() ? "QSO" : logName);
    if (band >= 0 && band < kBandmapBands) {
        // Signals are blocked while the combos are set; otherwise their change handler would call
        // back into SetBandmapView.
        const QSignalBlocker b1(band_), b2(mode_);
        band_->setCurrentIndex(band);
        mode_->setCurrentIndex(std::clamp(modeClass, 0, 2));
    }
    if (isVisible()) BuildBandmap();
}

void TbandmapForm::BuildBandmap() {
    cluster_.BuildBandmap();
    // After a rebuild, the rows are judged with true, as recalcAge does when the log changed.
    cluster_.bandmap().JudgeRows(true, judge);
    view_->setCutoff(cutoff());
    view_->refresh();
    followTransceiver();
}

void TbandmapForm::takeTransceiverReading(std::int64_t hertz, int mode) {
    // With the same frequency and mode as before, there is nothing to redo.
    if (hertz == trxHertz_ && mode == trxMode_) return;
    trxHertz_ = hertz;
    trxMode_ = mode;
    trx_->setEnabled(true);
    if (isVisible()) followTransceiver();
}

void TbandmapForm::setTransceiverAvailable(bool available) {
    // The button stays off until a mode has been read, even while the transceiver is available.
    trx_->setEnabled(available && trxMode_ >= 0);
    if (available) return;
    trxHertz_ = 0;
    trxMode_ = -1;
    followTransceiver();  // no row marked
}

void TbandmapForm::followTransceiver() {
    // The view scrolls to centre the transceiver's row only when TrxMoved reports a move, but it
    // is repainted either way.
    if (cluster_.bandmap().TrxMoved(trxHertz_)) view_->centre(cluster_.bandmap().trxRow());
    view_->viewport()->update();
}

void TbandmapForm::recalcAge() {
    view_->setCutoff(cutoff());
    // The log flag is taken into a variable before the condition, so it is read on every tick and
    // also tells JudgeRows whether the log changed.
    const bool logChanged = cluster_.takeLogChanged();
    if (cluster_.takeBandmapChanged() || logChanged) cluster_.bandmap().JudgeRows(logChanged, judge);
    view_->refresh();
}

void TbandmapForm::takeOver(int row) {
    // clickRow gives nothing for a row that cannot be taken at this cutoff. Otherwise the spot
    // goes to the cluster, with hertz computed as frequency100 times 100 and the bandmap's mode
    // class.
    std::optional<BandmapRow> r = cluster_.bandmap().clickRow(row, cutoff());
    if (!r) return;
    cluster_.TakeOverSpot({r->call, r->frequency100 * 100, cluster_.bandmap().modeClass(), r->text});
    view_->viewport()->update();
}

bool TbandmapForm::setNextQSO() {
    // The next row for a QSO is centred and taken over like a click; the method returns false when
    // no row is found.
    std::optional<int> row = cluster_.bandmap().setNextQSO(cutoff());
    if (!row) return false;
    view_->centre(*row);
    const BandmapRow r = cluster_.bandmap().row(*row);
    cluster_.TakeOverSpot({r.call, r.frequency100 * 100, cluster_.bandmap().modeClass(), r.text});
    view_->viewport()->update();
    return true;
}

void TbandmapForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && escape) {
        escape();
        return;
    }
    // F1 to F12 are passed on as 1 to 12.
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12 && functionKey) {
        functionKey(event->key() - Qt::Key_F1 + 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TbandmapForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Bandmap& map = cluster_.bandmap();
    // The view is reset when the bandmap has no rows or shows a different band or mode class than
    // the boxes; it is then rebuilt in any case.
    if (map.rowCount() == 0 || map.band() != band_->currentIndex() || map.modeClass() != mode_->currentIndex())
        map.SetBandmapView(mode_->currentIndex(), band_->currentIndex(), map.logName().empty() ? "QSO" : map.logName());
    BuildBandmap();
    timer_->start();
    emit visibilityChanged(true);
}

void TbandmapForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The bandmap is marked inactive while hidden, so after reopening SetBandmapView does not
    // return early for the same view.
    cluster_.bandmap().setActive(false);
    timer_->stop();
    emit visibilityChanged(false);
}

}  // namespace orvane
