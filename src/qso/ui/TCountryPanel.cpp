/*
 * Draws the Country group of the main window: sunken labels for the entity, zones, direction,
 * locator, IOTA and place, a band by mode-class matrix that shows one half of the bands at a time,
 * and buttons that list the entity's QSOs. ShowCountryPanel and ClearCountryPanel rebuild the
 * CountryPanelView and add the partner greeting; render then copies the view into the labels, lets
 * the band range follow the current band and emits the DX position. TCountryMatrix paints from its
 * own copy of the view. A click on a cell is turned back into a band and class, and goes to the
 * work window only while that window is visible.
 */
#include "qso/ui/TCountryPanel.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Bands.h"
#include "base/Clock.h"
#include "app/Station.h"
#include "base/ui/QtMessages.h"
#include "awards/IotaNames.h"
#include "country/CountryData.h"
#include "qso/WorkedIndex.h"
#include "qso/ui/TWorkedForm.h"

namespace orvane {

namespace {
// Lower bound on a cell's width in pixels, for narrow fonts.
constexpr int kMinCellW = 26;

// Wide enough for the widest band label ("1240", "2300") with a gap to its neighbours.
int CellWidth(const QWidget& w) { return std::max(kMinCellW, w.fontMetrics().horizontalAdvance(QStringLiteral("8888")) + 8); }
// Height of each matrix row in pixels; the matrix has kPanelClasses rows.
constexpr int kCellH = 14;

// Splits a 0xRRGGBB value into its bytes; e.g. 0x00FF00 gives red 0, green 255, blue 0.
QColor Rgb(std::uint32_t rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The panel colour means no highlight: the label drops its stylesheet and background fill and
// looks like the plain panel. Any other colour becomes its background, with black text.
void Paint(QLabel* label, std::uint32_t rgb) {
    if (rgb == kPanelColour) {
        label->setAutoFillBackground(false);
        label->setStyleSheet(QString());
        return;
    }
    label->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(Rgb(rgb).name()));
}
}  // namespace

TCountryMatrix::TCountryMatrix(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CountryMatrix"));
}

// Room for kRangeBands cells across and kPanelClasses rows down, plus one pixel each way.
QSize TCountryMatrix::sizeHint() const { return {kRangeBands * CellWidth(*this) + 1, kPanelClasses * kCellH + 1}; }

// Keeps its own copy of the view, so the matrix draws from it until the next setView.
void TCountryMatrix::setView(const CountryPanelView& view) {
    view_ = view;
    update();
}

QRect TCountryMatrix::cellRect(int band, int modeClass) const {
    // Band indexes run across both ranges, so in the VHF range the first kRangeBands indexes are
    // subtracted to get the column; e.g. with 9 bands per range, band 11 is column 2.
    const int column = band - (view_.vhf ? kRangeBands : 0);
    const int width = CellWidth(*this);
    return {column * width, modeClass * kCellH, width, kCellH};
}

void TCountryMatrix::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole area is cleared to the background first, so a cell whose fill is the background
    // needs no paint of its own.
    p.fillRect(QRect(0, 0, kRangeBands * CellWidth(*this), kPanelClasses * kCellH), Rgb(kMatrixBackground));
    const int first = view_.vhf ? kRangeBands : 0;
    for (int b = first; b < first + kRangeBands; ++b)
        for (int c = 0; c < kPanelClasses; ++c) {
            const QRect r = cellRect(b, c);
            const CellFill fill = MatrixCellFill(view_.matrix[b][c]);
            if (fill.colour != kMatrixBackground) p.fillRect(r, Rgb(fill.colour));
            // The LoTW stripe covers the right third; its width is taken as a remainder so it
            // reaches the edge, e.g. width 32 gives offset 21 and width 11.
            if (fill.lotwThird) p.fillRect(QRect(r.x() + r.width() * 2 / 3, r.y(), r.width() - r.width() * 2 / 3, r.height()), Rgb(kLotwGreen));
            p.setPen(Qt::gray);
            // Each frame sits one pixel inside the right and bottom edges, so neighbouring frames
            // meet without overlapping.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    // The current cell is framed only when its band lies in the range now shown.
    if (view_.band >= first && view_.band < first + kRangeBands) {
        p.setPen(QPen(Rgb(kCurrentCellFrame), 2));
        // Inset by one pixel so the two-pixel pen stays inside the cell.
        p.drawRect(cellRect(view_.band, view_.modeClass).adjusted(1, 1, -1, -1));
    }
}

void TCountryMatrix::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Integer division maps a pixel to its cell; e.g. x 70 with cells 32 wide gives column 2.
    const int column = pos.x() / CellWidth(*this);
    const int row = pos.y() / kCellH;
    // Clicks past the last column or row are ignored.
    if (column < 0 || column >= kRangeBands || row < 0 || row >= kPanelClasses) return;
    // The inverse of cellRect: the column becomes a band index across both ranges again.
    emit cellClicked(column + (view_.vhf ? kRangeBands : 0), row);
}

TCountryPanel::TCountryPanel(Station& station, TWorkedForm& workedAlso, QWidget* parent)
    : QGroupBox(QStringLiteral("Country"), parent), station_(station), workedAlso_(workedAlso) {
    setObjectName(QStringLiteral("CountryPanel"));
    country_ = field("Country", 50);
    countryName_ = field("CountryName", 180);
    continent_ = field("Continent", 24);
    cq_ = field("CQ", 40);
    itu_ = field("ITU", 40);
    direction_ = field("Direction", 110);
    locator_ = field("Locator", 60);
    iota_ = field("IOTA", 60);
    place_ = field("PlaceName", 180);
    chooseMark_ = new QLabel(QStringLiteral("choose !"), this);
    chooseMark_->setObjectName(QStringLiteral("ChooseMark"));
    chooseMark_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // One label over each column of the matrix.
    auto* labelRow = new QWidget(this);
    labelRow->setObjectName(QStringLiteral("BandLabels"));
    auto* labelLayout = new QHBoxLayout(labelRow);
    labelLayout->setContentsMargins(0, 0, 0, 0);
    labelLayout->setSpacing(0);
    // Each label is made as wide as a matrix cell, so the labels line up over the columns;
    // ShowBandRange sets their text.
    for (int i = 0; i < kRangeBands; ++i) {
        auto* l = new QLabel(labelRow);
        l->setFixedWidth(CellWidth(*l));
        l->setAlignment(Qt::AlignCenter);
        labelLayout->addWidget(l);
        bandLabels_.push_back(l);
    }
    // The stretch keeps the labels packed at the left, over the matrix, when the row is wider.
    labelLayout->addStretch();
    matrix_ = new TCountryMatrix(this);
    range_ = new QToolButton(this);
    range_->setObjectName(QStringLiteral("BandRange"));
    range_->setArrowType(Qt::UpArrow);
    showQsos_ = new QPushButton(QStringLiteral("Show QSOs"), this);
    showQsos_->setObjectName(QStringLiteral("ShowQSOs"));
    bandModeQsos_ = new QPushButton(QStringLiteral("... act.band+mode"), this);
    bandModeQsos_->setObjectName(QStringLiteral("ShowBandModeQSOs"));
    setCountry_ = new QPushButton(QStringLiteral("Set Country"), this);
    setCountry_->setObjectName(QStringLiteral("SetCountry"));

    auto* grid = new QGridLayout;
    grid->addWidget(country_, 0, 0);
    grid->addWidget(countryName_, 0, 1, 1, 3);
    grid->addWidget(chooseMark_, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Cont"), this), 1, 0);
    grid->addWidget(continent_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("CQ"), this), 1, 2);
    grid->addWidget(cq_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("ITU"), this), 1, 4);
    grid->addWidget(itu_, 1, 5);
    grid->addWidget(direction_, 2, 0, 1, 3);
    grid->addWidget(locator_, 2, 3);
    grid->addWidget(iota_, 2, 4);
    grid->addWidget(place_, 3, 0, 1, 6);
    auto* legend = new QHBoxLayout;
    // The legend uses the same colours as the matrix cells for worked, confirmed and LoTW.
    for (auto [text, rgb] : {std::pair{" wkd ", kWorkedHere}, {" QSL ", kConfirmedHere}, {"LOTW", kLotwGreen}}) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(Rgb(rgb).name()));
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        legend->addWidget(l);
    }
    legend->addStretch();
    auto* matrixBox = new QGridLayout;
    matrixBox->addWidget(labelRow, 0, 1);
    matrixBox->addWidget(new QLabel(QStringLiteral("CW\nFONE\nREST"), this), 1, 0);
    matrixBox->addWidget(matrix_, 1, 1);
    matrixBox->addWidget(range_, 1, 2);
    matrixBox->addLayout(legend, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showQsos_);
    buttons->addWidget(bandModeQsos_);
    buttons->addWidget(setCountry_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    // A fixed-size matrix keeps its cells under the fixed-width labels above it.
    matrix_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Column 3 holds nothing; its stretch takes the spare width, so the labels, matrix and range
    // button stay at the left.
    matrixBox->setColumnStretch(3, 1);
    all->addLayout(matrixBox);
    all->addStretch();
    all->addLayout(buttons);

    connect(range_, &QToolButton::clicked, this, &TCountryPanel::toggleRange);
    connect(showQsos_, &QPushButton::clicked, this, &TCountryPanel::showQsos);
    connect(bandModeQsos_, &QPushButton::clicked, this, &TCountryPanel::showBandModeQsos);
    connect(setCountry_, &QPushButton::clicked, this, &TCountryPanel::setCountryRequested);
    // A cell chooses band and class only while a work window is open and visible; otherwise the
    // click just moves the focus to Show QSOs.
    connect(matrix_, &TCountryMatrix::cellClicked, this, [this](int band, int modeClass) {
        if (workWindowActive()) emit bandModeChosen(band, modeClass);
        else showQsos_->setFocus();
    });
    // The QSO buttons start disabled until the logs arrive, and the cleared view also fills the
    // band labels through render.
    setLogsLoaded(false);
    ClearCountryPanel();
}

// The object name given here is the key fieldText looks the label up by.
QLabel* TCountryPanel::field(const char* name, int minWidth) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(minWidth);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void TCountryPanel::ClearCountryPanel() {
    // Only the range and the current band survive a clear.
    view_ = ClearedCountryPanel(view_.vhf, view_.band);
    // The greeting depends on the station's longitude and the current hour, so it is worked out
    // again on every clear and show.
    PartnerGreeting(station_.greetings, view_, station_.ownLongitude, station_.clock().now().time.hour);
    render();
}

void TCountryPanel::ShowCountryPanel(const CountryPanelInput& input) {
    CountryPanelSources sources;
    sources.statistics = &station_.statistics();
    sources.islandName = IslandName(station_.iotaNames.get(), input.iota);
    // A district name is looked up only when a district was given and the call resolved, normally
    // or as portable.
    if (!input.district.empty() && (input.result.status == kResolved || input.result.status == kResolvedPortable))
        sources.districtName = DistrictName(station_.fs(), station_.programDirectory, input.result.prefix, input.district);
    // The range of the old view is carried into the new one.
    view_ = BuildCountryPanel(input, view_.vhf, sources);
    PartnerGreeting(station_.greetings, view_, station_.ownLongitude, station_.clock().now().time.hour);
    render();
}

void TCountryPanel::ShowBandRange(bool autoSwitch) {
    // With autoSwitch, RangeForBand may move the view to the half that holds the current band.
    if (autoSwitch) view_.vhf = RangeForBand(view_.vhf, view_.band);
    bandLabelsText_.clear();
    const int first = view_.vhf ? kRangeBands : 0;
    for (int b = first; b < first + kRangeBands; ++b) {
        const std::string_view label = TrimmedBandLabel(b);
        const QString text = QString::fromLatin1(label.data(), static_cast<int>(label.size()));
        bandLabels_[static_cast<std::size_t>(b - first)]->setText(text);
        // Each label is padded on the left to 4 characters, so the text has 4 characters per
        // column; e.g. "80" gets two leading blanks.
        bandLabelsText_ += text.rightJustified(4);
    }
    // The arrow points toward the other range: up while the lower range is shown.
    range_->setArrowType(view_.vhf ? Qt::DownArrow : Qt::UpArrow);
    matrix_->setView(view_);
}

void TCountryPanel::toggleRange() {
    // A manual switch flips the range without letting the current band pull it back.
    view_.vhf = !view_.vhf;
    ShowBandRange(false);
}

void TCountryPanel::render() {
    country_->setText(FromCoreText(view_.prefix));
    countryName_->setText(FromCoreText(view_.name));
    continent_->setText(QString::fromStdString(view_.continent));
    cq_->setText(QString::fromStdString(view_.cq));
    itu_->setText(QString::fromStdString(view_.itu));
    direction_->setText(QString::fromStdString(view_.direction));
    locator_->setText(FromCoreText(view_.locator));
    iota_->setText(FromCoreText(view_.iota));
    place_->setText(FromCoreText(view_.placeName));
    Paint(country_, view_.countryColour);
    Paint(locator_, view_.locatorColour);
    Paint(iota_, view_.iotaColour);
    chooseMark_->setVisible(view_.chooseMark);
    // This also hands the updated view to the matrix.
    ShowBandRange(true);
    emit dxPosition(view_.hasPosition, view_.latitudeDegrees, view_.longitudeDegrees);
}

void TCountryPanel::setLogsLoaded(bool loaded) {
    showQsos_->setEnabled(loaded);
    bandModeQsos_->setEnabled(loaded);
}

QString TCountryPanel::fieldText(const QString& name) const {
    // An unknown name gives an empty string.
    auto* l = findChild<QLabel*>(name);
    return l ? l->text() : QString();
}

QColor TCountryPanel::fieldColour(const QString& name) const {
    std::uint32_t rgb = kPanelColour;
    if (name == QLatin1String("Country")) rgb = view_.countryColour;
    else if (name == QLatin1String("Locator")) rgb = view_.locatorColour;
    else if (name == QLatin1String("IOTA")) rgb = view_.iotaColour;
    // No highlight, or a name other than the three coloured fields, gives an invalid QColor.
    return rgb == kPanelColour ? QColor() : Rgb(rgb);
}

// A band of -1 lists the entity's QSOs on every band; showBandModeQsos lists only the current band
// and class.
void TCountryPanel::showQsos() { showEntityQsos(-1); }
void TCountryPanel::showBandModeQsos() { showEntityQsos(view_.band); }

void TCountryPanel::showEntityQsos(int band) {
    // Nothing happens while the list window is already open or while no entity is shown.
    if (workedAlso_.isVisible() || view_.prefix.empty()) return;
    // Without country data, the matcher below accepts no country number.
    std::shared_ptr<const CountryTables> tables = station_.countryData ? station_.countryData->tables() : nullptr;
    const std::string prefix = view_.prefix;
    // A country number matches when it lies in 1..entryCount and its 1-based entry has the shown
    // prefix, so every number that shares the prefix counts.
    auto entity = [&](int country) {
        return tables && country >= 1 && country <= tables->entryCount() &&
               tables->entries[static_cast<std::size_t>(country - 1)].prefix == prefix;
    };
    std::vector<std::pair<int, int>> places;
    std::vector<std::string> lines =
        EntityQsoLines(station_.worked(), station_.logs(), entity, band, view_.modeClass, kEntityQsoLimit, &places);
    const std::string title =
        band < 0 ? EntityQsosTitle(prefix) : EntityBandModeQsosTitle(prefix, band, view_.modeClass);
    workedAlso_.setList(title, std::move(lines), std::move(places));
}

}  // namespace orvane
