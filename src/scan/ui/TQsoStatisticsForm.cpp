/*
 * A modal statistics window. open(span) rebuilds the country list, recounts stats_ from the worked
 * index and fills the band-mode table, the continent table, both call tables and the QSL labels.
 * chooseCountry() recounts only the band-mode figures for one entity and refreshes that table and
 * the received share. Double clicks on the call tables go through detail(), which emits qsosWanted
 * with the matching stations. span_, stats_ and entities_ are set by open(), so open() must run
 * before chooseCountry() or detail() have anything meaningful to show.
 */
#include "scan/ui/TQsoStatisticsForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Station.h"
#include "awards/WorkedStatistics.h"
#include "base/Bands.h"
#include "country/CountryData.h"

namespace orvane {

namespace {

// Returns a read-only table with 18-pixel rows.
QTableWidget* Grid(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setDefaultSectionSize(18);
    return t;
}

// Pads the value to width 7 with PadLeft and aligns it right.
QTableWidgetItem* Number(long v) {
    auto* item = new QTableWidgetItem(QString::fromStdString(PadLeft(v, 7)));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString Label(int band) {
    const std::string_view l = TrimmedBandLabel(band);
    return QString::fromLatin1(l.data(), static_cast<int>(l.size()));
}

}  // namespace

TQsoStatisticsForm::TQsoStatisticsForm(Station& station, QWidget* parent) : QWidget(parent, Qt::Window), station_(station) {
    setWindowTitle(QString::fromLatin1(kQsoStatisticsCaption.data(), static_cast<int>(kQsoStatisticsCaption.size())));
    setWindowModality(Qt::ApplicationModal);
    countries_ = new QComboBox(this);
    bandMode_ = Grid(this);
    grandTotal_ = new QLabel(this);
    continents_ = Grid(this);
    calls1_ = Grid(this);
    calls2_ = Grid(this);
    sent_ = new QLabel(this);
    received_ = new QLabel(this);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("QSOs per band and mode with country"), this));
    head->addWidget(countries_);
    head->addStretch();
    layout->addLayout(head);
    layout->addWidget(bandMode_);
    layout->addWidget(grandTotal_);
    layout->addWidget(new QLabel(QStringLiteral("QSOs per band and continent"), this));
    layout->addWidget(continents_);
    layout->addWidget(new QLabel(QStringLiteral("Multiple QSOs and bands"), this));
    auto* callsRow = new QHBoxLayout;
    callsRow->addWidget(calls1_);
    callsRow->addWidget(calls2_);
    layout->addLayout(callsRow);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("QSL sent"), this));
    foot->addWidget(sent_);
    foot->addWidget(new QLabel(QStringLiteral("QSL received"), this));
    foot->addWidget(received_);
    foot->addStretch();
    foot->addWidget(exit);
    layout->addLayout(foot);
    resize(820, 620);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // activated fires only on a user choice, not when setCurrentIndex is called.
    connect(countries_, &QComboBox::activated, this, [this](int i) { chooseCountry(i); });
    connect(calls1_, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { detail(r, c); });
    // calls2_ shows columns 11..21, so its column is shifted by 11 to give one numbering over both
    // halves.
    connect(calls2_, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { detail(r, c + 11); });
}

void TQsoStatisticsForm::open(BandSpan span) {
    span_ = span;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Signals from the combo box stay blocked until open() returns, so refilling it cannot trigger
    // chooseCountry().
    const QSignalBlocker block(countries_);
    countries_->clear();
    entities_.clear();
    // Index 0 is "-all-" with entity 0, and entities_ stays parallel to the combo box items.
    countries_->addItem(QString::fromLatin1(kAllCountries.data(), static_cast<int>(kAllCountries.size())));
    entities_.push_back(0);
    std::shared_ptr<const CountryTables> tables;
    if (station_.countryData) tables = station_.countryData->tables();
    if (tables) {
        // Each prefix once, standing for its first entry (the one the QSOs count for).
        for (int e = 1; e <= tables->entryCount(); ++e) {
            // An entry is listed only if EntryOfCountry maps its prefix back to the entry itself.
            // For example, if entries 3 and 7 share a prefix that maps to 3, only entry 3 appears.
            const int first = station_.statistics().EntryOfCountry(tables->entry(e).prefix);
            if (first != e) continue;
            countries_->addItem(QString::fromStdString(tables->entry(e).prefix));
            entities_.push_back(e);
        }
    }
    // Entity 0 counts all QSOs. Continent counts are added only when tables exist.
    CountIndex(station_.worked(), 0, stats_);
    if (tables) CountContinents(station_.statistics(), *tables, stats_);
    QApplication::restoreOverrideCursor();

    fillBandMode();
    // Row k shows bandContinent[k+1]; index 0 is never displayed.
    static constexpr const char* kContinents[] = {"EU", "AS", "AF", "NA", "SA", "OC"};
    continents_->setRowCount(6);
    // One column per band of the span, then the total at column span.count(), right after the band
    // columns.
    continents_->setColumnCount(span.count() + 1);
    QStringList heads;
    for (int b = span.first; b <= span.last; ++b) heads << Label(b);
    heads << QStringLiteral(" Total");
    continents_->setHorizontalHeaderLabels(heads);
    for (int k = 0; k < 6; ++k) {
        continents_->setVerticalHeaderItem(k, new QTableWidgetItem(QString::fromLatin1(kContinents[k])));
        long total = 0;
        for (int b = span.first; b <= span.last; ++b) {
            const long v = stats_.bandContinent[static_cast<std::size_t>(k + 1)][static_cast<std::size_t>(b)];
            continents_->setItem(k, b - span.first, Number(v));
            total += v;
        }
        continents_->setItem(k, span.count(), Number(total));
    }
    // Each of the two rows has 22 cells split over two 11-column tables. The headings run 1..20,
    // then ">=21", then "Calls total". For example, overall column 15 sits in calls2_ at i=4 under
    // the heading "16".
    const CallTableRow rows[] = {TimesRow(stats_), BandsRow(stats_)};
    for (int half = 0; half < 2; ++half) {
        QTableWidget* t = half == 0 ? calls1_ : calls2_;
        t->setRowCount(2);
        t->setColumnCount(11);
        QStringList h;
        for (int i = 0; i < 11; ++i) {
            const int column = half * 11 + i;
            h << (column < 20 ? QString::number(column + 1) : column == 20 ? QStringLiteral(">=21") : QStringLiteral("Calls total"));
        }
        t->setHorizontalHeaderLabels(h);
        t->setVerticalHeaderLabels({QStringLiteral("wkd X times"), QStringLiteral("wkd on X bands")});
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 11; ++i) t->setItem(r, i, Number(rows[r].cells[static_cast<std::size_t>(half * 11 + i)]));
    }
    // Both shares are taken against the total QSOs of the all-entities count.
    const long all = stats_.qsos;
    sent_->setText(QString::fromStdString(SharePercent(station_.statistics().qslSent(), all)));
    received_->setText(QString::fromStdString(SharePercent(station_.statistics().cardsReceived(), all)));
}

// Reads span_ and stats_.bandClass for the CW, FONE and REST rows. The grand total sums all three
// row totals. Both open() and chooseCountry() call this.
void TQsoStatisticsForm::fillBandMode() {
    bandMode_->setRowCount(3);
    bandMode_->setColumnCount(span_.count() + 1);
    QStringList heads;
    for (int b = span_.first; b <= span_.last; ++b) heads << Label(b);
    heads << QStringLiteral(" Total");
    bandMode_->setHorizontalHeaderLabels(heads);
    bandMode_->setVerticalHeaderLabels({QStringLiteral("CW"), QStringLiteral("FONE"), QStringLiteral("REST")});
    long grand = 0;
    for (int c = 0; c < 3; ++c) {
        long total = 0;
        for (int b = span_.first; b <= span_.last; ++b) {
            const long v = stats_.bandClass[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)];
            bandMode_->setItem(c, b - span_.first, Number(v));
            total += v;
        }
        bandMode_->setItem(c, span_.count(), Number(total));
        grand += total;
    }
    grandTotal_->setText(QString::fromStdString(PadLeft(grand, 8)));
}

// Out-of-range indices are ignored. The combo box is synchronised when the method is called
// directly rather than from the signal.
void TQsoStatisticsForm::chooseCountry(int index) {
    if (index < 0 || index >= static_cast<int>(entities_.size())) return;
    if (countries_->currentIndex() != index) countries_->setCurrentIndex(index);
    const int entity = entities_[static_cast<std::size_t>(index)];
    QsoStatistics s;
    CountIndex(station_.worked(), entity, s);
    // Only bandClass is replaced, so stats_.qsos and the continent and call figures remain those
    // of all entities.
    stats_.bandClass = s.bandClass;
    fillBandMode();
    received_->setText(QString::fromStdString(entity == 0 ? SharePercent(station_.statistics().cardsReceived(), stats_.qsos)
                                                          : EntityCardShare(station_.statistics(), entity, span_)));
}

// Row 0 means "worked X times" and row 1 "worked on X bands", with x being the heading number
// column+1. x=1 and "Calls total" (column 21) list nothing, and a band count above kBandCount is
// skipped. For example, overall column 20 in row 0 gives x=21 with atLeast set, so all calls
// worked 21 or more times are listed.
void TQsoStatisticsForm::detail(int row, int column) {
    if (row < 0 || row > 1 || column < 0 || column > 20) return;  // "Calls total" lists nothing
    const int x = column + 1;
    if (x <= 1) return;
    const CallTableKind kind = row == 0 ? CallTableKind::Times : CallTableKind::Bands;
    if (kind == CallTableKind::Bands && x > kBandCount) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool atLeast = kind == CallTableKind::Times && x == 21;
    std::vector<WorkedEntry> entries = StationsWorked(station_.worked(), kind, x, atLeast);
    QApplication::restoreOverrideCursor();
    emit qsosWanted(StationsWorkedTitle(kind, x), entries);
}

void TQsoStatisticsForm::keyPressEvent(QKeyEvent* event) {
    // Escape, Return and Enter all close the window.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// closed is emitted on every hide, including one caused by close().
void TQsoStatisticsForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit closed();
}

}  // namespace orvane
