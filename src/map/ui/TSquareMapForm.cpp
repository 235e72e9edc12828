/*
 * Builds the squares-map window and paints it. The constructor lays out the picture label, the
 * band list, the mode boxes, the zoom and one-hour boxes and the hour slider, and connects each of
 * them to a repaint. User changes to bands or modes go through filtersFromControls into filters_
 * and out by filtersChanged. setFilters and the contest start go the other way through
 * controlsFromFilters, with signals blocked so that nothing is sent back. Each repaint builds the
 * SquareMap on first use, paints either the worked-square table or the contest QSOs, and frames
 * the map with labels into picture_.
 */
#include "map/ui/TSquareMapForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "base/Bands.h"
#include "map/ui/RasterImage.h"

namespace orvane {

namespace {

// Both margins are added to the map's size for the label and the picture, and the map image is
// drawn shifted by them.
constexpr int kLeft = 22;  // room for the labels of the rows
constexpr int kTop = 14;   // and of the columns

}  // namespace

TSquareMapForm::TSquareMapForm(std::function<std::vector<SquareCell>()> squares, std::function<std::string()> own,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), squares_(std::move(squares)), own_(std::move(own)) {
    setWindowTitle(QStringLiteral("Worked Locators (Squares)"));
    view_ = new QLabel(this);
    view_->setFixedSize(kSquareMapWidth + kLeft, kSquareMapHeight + kTop);
    bands_ = new QListWidget(this);
    // Row b of the list stands for bit b of filters_.bands, both when the mask is read from the
    // list and when the list is set from the mask.
    for (int b = 0; b < kBandCount; ++b) {
        auto* item = new QListWidgetItem(QString::fromLatin1(TrimmedBandLabel(b).data(), static_cast<int>(TrimmedBandLabel(b).size())), bands_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    }
    bands_->setFixedWidth(70);
    cw_ = new QCheckBox(QStringLiteral("CW"), this);
    ssb_ = new QCheckBox(QStringLiteral("SSB"), this);
    rtty_ = new QCheckBox(QStringLiteral("RTTY"), this);
    zoom_ = new QCheckBox(QStringLiteral("Zoom"), this);
    oneHour_ = new QCheckBox(QStringLiteral("1 Hour"), this);
    hour_ = new QSlider(Qt::Horizontal, this);
    // The slider keeps the range 1..1 until showContest sets the contest's hours, and it is shown
    // only in the contest mode.
    hour_->setRange(1, 1);
    auto* copy = new QPushButton(QStringLiteral("Copy"), this);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    auto* side = new QVBoxLayout;
    side->addWidget(bands_, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{cw_, ssb_, rtty_, zoom_, oneHour_, copy, exit}) side->addWidget(w);
    auto* top = new QHBoxLayout;
    top->addWidget(view_);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(hour_);
    hour_->hide();

    connect(bands_, &QListWidget::itemChanged, this, [this] { filtersFromControls(); });
    for (QCheckBox* box : {cw_, ssb_, rtty_}) connect(box, &QCheckBox::toggled, this, [this] { filtersFromControls(); });
    // The box passes its new state, so the check at the top of setZoom finds the box in agreement
    // and goes on to repaint; setOneHour works the same way.
    connect(zoom_, &QCheckBox::toggled, this, [this](bool on) { setZoom(on); });
    connect(oneHour_, &QCheckBox::toggled, this, [this](bool on) { setOneHour(on); });
    connect(hour_, &QSlider::valueChanged, this, [this] { repaintMap(); });
    // Copies the last picture painted, labels included, not a new rendering.
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setImage(picture_); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Rows 0 and 2 checked give the mask 5; for the modes, CW is 1, SSB 2 and RTTY 4, so CW with RTTY
// gives 5.
void TSquareMapForm::filtersFromControls() {
    std::uint32_t bands = 0;
    for (int b = 0; b < bands_->count(); ++b)
        if (bands_->item(b)->checkState() == Qt::Checked) bands |= 1u << b;
    filters_.bands = bands;
    filters_.modes = static_cast<std::uint8_t>((cw_->isChecked() ? 1 : 0) | (ssb_->isChecked() ? 2 : 0) | (rtty_->isChecked() ? 4 : 0));
    repaintMap();
    emit filtersChanged(filters_);
}

void TSquareMapForm::controlsFromFilters() {
    // The blockers stop setCheckState and setChecked from sending itemChanged or toggled, which
    // would run filtersFromControls and send filtersChanged for a change the user did not make.
    const QSignalBlocker block(bands_);
    for (int b = 0; b < bands_->count(); ++b)
        bands_->item(b)->setCheckState((filters_.bands >> b) & 1u ? Qt::Checked : Qt::Unchecked);
    for (auto [box, bit] : {std::pair{cw_, 1}, std::pair{ssb_, 2}, std::pair{rtty_, 4}}) {
        const QSignalBlocker b2(box);
        box->setChecked(filters_.modes & bit);
    }
}

void TSquareMapForm::setFilters(const SquareFilters& filters) {
    filters_ = filters;
    controlsFromFilters();
    // A hidden window is not painted here, because showEvent rebuilds and repaints anyway.
    if (isVisible()) repaintMap();
}

void TSquareMapForm::rebuild() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The map is built anew for the own locator, or for an empty one when there is no callback,
    // under a wait cursor.
    map_ = std::make_unique<SquareMap>(own_ ? own_() : std::string());
    QApplication::restoreOverrideCursor();
    zoom_->setEnabled(map_->origin().enabled);
    // Unchecking sends toggled, which runs setZoom(false) and repaints with the map just built;
    // the next line gives the new map the box's state either way.
    if (!map_->origin().enabled) zoom_->setChecked(false);
    map_->setZoom(zoom_->isChecked());
    controlsFromFilters();
}

void TSquareMapForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The contest mode took the stored filters already and chose its own bands on top.
    if (!contest_ && !event->spontaneous() && storedFilters) filters_ = storedFilters();
    if (!contest_) hour_->hide();
    rebuild();
    // The slider starts at the last hour of the contest.
    hour_->setValue(hour_->maximum());
    repaintMap();
}

void TSquareMapForm::closeEvent(QCloseEvent* event) {
    // Leaving the contest mode on close makes the next normal opening show the worked table and
    // load the stored filters.
    contest_ = false;
    contestQsos_.clear();
    QWidget::closeEvent(event);
}

void TSquareMapForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSquareMapForm::showContest(std::vector<ContestSquare> qsos, int hours) {
    // Hiding first makes the following show() send a fresh showEvent with contest_ already set, so
    // that the stored filters and the bands chosen here are kept.
    hide();
    contest_ = true;
    contestQsos_ = std::move(qsos);
    if (storedFilters) filters_ = storedFilters();
    // The hours are held to 1..48; with a single hour the one-hour box is disabled below.
    hour_->setRange(1, std::clamp(hours, 1, 48));
    // When none of bits 9 to 16 is set, all eight are added; the mode mask 7 selects CW, SSB and
    // RTTY together. No filtersChanged is sent for this choice.
    if ((filters_.bands & 0x1FE00u) == 0) filters_.bands |= 0x1FE00u;  // bands 9 to 16
    filters_.modes = 7;
    show();
    hour_->show();
    oneHour_->setEnabled(hour_->maximum() > 1);
}

void TSquareMapForm::contestQso(const ContestSquare& qso) {
    if (!contest_) return;
    contestQsos_.push_back(qso);
    if (map_ && isVisible()) {
        // Only the first four characters of the locator are painted, or the whole locator when it
        // is shorter.
        map_->PaintSquare(qso.locator.substr(0, std::min<std::size_t>(4, qso.locator.size())), kSquareWorked, qso.band, qso.cls);
        repaintMap();
    }
}

void TSquareMapForm::setZoom(bool on) {
    // Setting the box sends toggled, which calls this method again with a matching state, so the
    // map changes and repaints just once.
    if (zoom_->isChecked() != on) {
        zoom_->setChecked(on);
        return;
    }
    if (map_) map_->setZoom(on);
    repaintMap();
}

void TSquareMapForm::setOneHour(bool on) {
    if (oneHour_->isChecked() != on) {
        oneHour_->setChecked(on);
        return;
    }
    // The slider can be used only in the one-hour mode and only when the contest has more than one
    // hour.
    hour_->setEnabled(on && hour_->maximum() > 1);
    repaintMap();
}

void TSquareMapForm::setHour(int hour) { hour_->setValue(hour); }

void TSquareMapForm::repaintMap() {
    // rebuild() runs on first use, so repaintMap also works before the window is first shown.
    if (!map_) rebuild();
    map_->filters = filters_;
    const std::string own = own_ ? own_() : std::string();
    if (contest_) {
        map_->paint(ContestSquarePaints(contestQsos_, own, oneHour_->isChecked(), hour_->value()));
    } else {
        // The table as it is now: a QSO logged while the map is open shows at the next change.
        table_ = squares_ ? squares_() : std::vector<SquareCell>{};
        map_->paint(WorkedSquarePaints(table_, own, filters_));
    }
    // The picture is the map plus both margins, on white behind the labels.
    QImage image(kSquareMapWidth + kLeft, kSquareMapHeight + kTop, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(kLeft, kTop, ImageOf(map_->image()));
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(Qt::black);
    const ZoomOrigin o = map_->origin();
    if (map_->zoom()) {
        // In the zoom there are 30 columns 24 pixels wide and 30 rows 12 pixels high. Column 13 is
        // labelled with the letter after lonField and the digit 3. Rows are counted up from the
        // bottom edge, and their letters start two before latField.
        for (int i = 0; i < 30; ++i) {
            const QString top = QString(QChar(o.lonField + i / 10)) + QString::number(i % 10);
            p.drawText(QRect(kLeft + i * 24, 0, 24, kTop), Qt::AlignCenter, top);
            const QString left = QString(QChar(o.latField - 2 + i / 10)) + QString::number(i % 10);
            p.drawText(QRect(0, kTop + kSquareMapHeight - (i + 1) * 12, kLeft, 12), Qt::AlignCenter, left);
        }
    } else {
        // In the world view there are 18 fields each way: the columns run A to R, 40 pixels wide,
        // from the left, and the rows run R to A, 20 pixels high, from the top.
        for (int i = 0; i < 18; ++i) {
            p.drawText(QRect(kLeft + i * 40, 0, 40, kTop), Qt::AlignCenter, QString(QChar('A' + i)));
            p.drawText(QRect(0, kTop + i * 20, kLeft, 20), Qt::AlignCenter, QString(QChar('R' - i)));
        }
    }
    p.end();
    // The picture is kept for picture() and for the Copy button.
    picture_ = image;
    view_->setPixmap(QPixmap::fromImage(picture_));
}

}  // namespace orvane
