/*
 * Runs the worked window in two modes that share one grid. In worked mode, the grid holds earlier
 * QSOs of the call and the list below holds similar calls; a partial search on its own thread adds
 * more calls later. showCall fills this mode from the station's logs, and showWorked fills it from
 * the QSO window. In last-logged mode, set by showLastLogged, the grid holds the newest QSOs of
 * the current-year file, and a double click or Enter emits changeQsoRequested with the record
 * index. lastLogged_ and driven_ decide what the Search and Order menus do and which refills are
 * allowed.
 */
#include "qso/ui/TWkdListForm.h"

#include <QAction>
#include <QActionGroup>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Bands.h"
#include "base/Modes.h"
#include "app/Station.h"
#include "base/ui/QtMessages.h"
#include "country/CountryData.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "qso/LastLogged.h"
#include "qso/PartialCallSearch.h"
#include "qso/WorkedList.h"
#include "qso/WorkedStatus.h"

namespace orvane {

namespace {

// The record's date as zero-padded year, month and day joined by dashes.
QString Date(const QsoRecord& q) {
    return QString::asprintf("%04u-%02u-%02u", q.date.year, q.date.month, q.date.day);
}

// Drops trailing blanks only, so a field such as "X1  " shows as "X1"; leading blanks stay.
QString Cell(std::string_view text) {
    std::string s(text);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return FromCoreText(s);
}

}  // namespace

TWkdListForm::TWkdListForm(Station& station, QWidget* parent)
    : QWidget(parent, Qt::Window),
      station_(station),
      earlier_(new QTableWidget(0, 8, this)),
      similar_(new QListWidget(this)),
      reader_(std::make_unique<LogFilesWorkedReader>(station.fs(), station.logs())) {
    setObjectName(QStringLiteral("TWkdListForm"));
    setWindowTitle(FromCoreText(kWorkedCaption));
    // Narrow enough to stand beside the QSO window on a common screen.
    resize(400, 330);
    auto* bar = new QMenuBar(this);
    search_ = bar->addMenu(QStringLiteral("&Search"));
    // Makes a checkable Search action for one worksearch bit; the bit is captured by value, so
    // each action keeps its own.
    auto toggle = [&](const char* text, std::uint8_t bit) {
        QAction* a = search_->addAction(QString::fromLatin1(text));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, bit](bool on) {
            // While the QSO window fills the list, the toggle only reports the bit and leaves the
            // station's settings and the grids to that window.
            if (driven_) {
                emit searchToggled(bit, on);
                return;
            }
            std::uint8_t& bits = station_.operatorSection.workedSearch;
            // Otherwise the bit is set or cleared in the operator's settings, and the list is
            // searched again with them.
            bits = static_cast<std::uint8_t>(on ? bits | bit : bits & ~bit);
            refill();
        });
        return a;
    };
    master_ = toggle("Search in Master list", worksearch::kMaster);
    locator_ = toggle("Search in Locator list", worksearch::kLocator);
    manager_ = toggle("Search in Manager list", worksearch::kManager);
    // Checks the three actions from the stored bits before any search runs.
    syncSearch();

    // The order of the "Undo Log" list, from the menu bar and the grid's popup menu.
    order_ = bar->addMenu(QStringLiteral("&Order"));
    auto* order = new QActionGroup(this);
    downwards_ = new QAction(FromCoreText(kShowDownwards), order);
    upwards_ = new QAction(FromCoreText(kShowUpwards), order);
    // Each order action goes both to the Order menu and to the grid's popup; the group lets only
    // one stay checked, and both stay hidden until last-logged mode.
    for (QAction* a : {downwards_, upwards_}) {
        a->setCheckable(true);
        a->setVisible(false);
        order_->addAction(a);
        earlier_->addAction(a);
        connect(a, &QAction::triggered, this, [this] {
            // Choosing an order rereads the list only in last-logged mode.
            if (lastLogged_) fillLastLogged();
        });
    }
    order_->menuAction()->setVisible(false);
    // Downwards is the default order, which puts the newest QSO in the last row.
    downwards_->setChecked(true);
    earlier_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A double click or Enter chooses: a single click only selects, so the second click of a
    // double click cannot land in another window once this one is gone.
    connect(earlier_, &QTableWidget::cellActivated, this, [this](int row, int) { rowChosen(row); });

    earlier_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    earlier_->setSelectionBehavior(QAbstractItemView::SelectRows);
    earlier_->setSelectionMode(QAbstractItemView::SingleSelection);
    earlier_->verticalHeader()->hide();
    // One line of text per QSO.
    earlier_->verticalHeader()->setMinimumSectionSize(1);
    // Row height is the font's line height plus a small margin.
    earlier_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    earlier_->horizontalHeader()->setStretchLastSection(true);
    similar_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(earlier_);
    split->addWidget(similar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(split);
}

TWkdListForm::~TWkdListForm() {
    partial_.reset();  // its thread ends before the window it posts to goes
}

void TWkdListForm::syncSearch() {
    const std::uint8_t bits = station_.operatorSection.workedSearch;
    // The signals are blocked so that setting the checks here does not fire toggled, which would
    // write the bits back and refill the list.
    QSignalBlocker b1(master_), b2(locator_), b3(manager_);
    master_->setChecked(bits & worksearch::kMaster);
    locator_->setChecked(bits & worksearch::kLocator);
    manager_->setChecked(bits & worksearch::kManager);
}

// Self-driven query: clears both mode flags so the toggles act on this window; refill then sets
// status_, which is returned.
int TWkdListForm::showCall(const QsoRecord& entry) {
    entry_ = entry;
    lastLogged_ = false;
    driven_ = false;
    refill();
    return status_;
}

// Unlike showCall, takes the results as given and leaves status_ alone; driven_ routes the toggles
// to searchToggled.
void TWkdListForm::showWorked(const std::vector<WorkedHit>& earlier, const std::vector<SimilarCall>& similar,
                              const QsoRecord& entry) {
    lastLogged_ = false;
    driven_ = true;
    worksMode();
    fillEarlier(earlier);
    fillSimilar(similar);
    searchPartial(entry);
}

void TWkdListForm::searchPartial(const QsoRecord& entry) {
    // Made on the first search and reused for every later one.
    if (!partial_) {
        // Results come on the search's thread; the list takes them on its own.
        partial_ = std::make_unique<PartialSearchWorker>(
            station_.worked(), &station_.lists(), [this](std::uint64_t request, std::vector<SimilarCall> calls) {
                // Queued, so addPartial runs later in the window's event loop and not on the
                // search thread.
                QMetaObject::invokeMethod(
                    this, [this, request, calls = std::move(calls)] { addPartial(request, calls); },
                    Qt::QueuedConnection);
            });
    }
    // Each request gets a new number, and only results carrying the latest number are shown.
    partialRequest_ = partial_->request({std::string(entry.callSign.view()), std::string(entry.locator.view()),
                                         entry.band, RstClass(entry.mode), station_.operatorSection.workedSearch});
}

void TWkdListForm::addPartial(std::uint64_t request, const std::vector<SimilarCall>& calls) {
    if (request != partialRequest_ || lastLogged_) return;  // the entry has changed since
    for (const SimilarCall& c : calls) {
        // similarShown_ also counts the items fillSimilar put in, so the cap covers the whole
        // list; the rest of a batch is dropped.
        if (similarShown_ >= kMaxSimilarCalls) break;
        addSimilarItem(c);
    }
}

// Restores the worked-mode layout: the worked caption, the Search menu shown, the Order menu and
// its actions hidden, and the similar list visible.
void TWkdListForm::worksMode() {
    setWindowTitle(FromCoreText(kWorkedCaption));
    for (QAction* a : {downwards_, upwards_}) a->setVisible(false);
    order_->menuAction()->setVisible(false);
    search_->menuAction()->setVisible(true);
    syncSearch();
    similar_->show();
}

void TWkdListForm::showLastLogged() {
    lastLogged_ = true;
    fillLastLogged();
}

void TWkdListForm::fillLastLogged() {
    // Without country data the own locator is empty.
    const std::string own = station_.countryData ? station_.countryData->ownLocator() : std::string();
    // The checked order action is passed on, so the list comes back in that order.
    LastLoggedList list = LastLogged(station_.fs(), station_.logs().dataDirectory(),
                                     LogFiles::LogFileName(station_.logs().currentYear()), own,
                                     downwards_->isChecked());
    setWindowTitle(FromCoreText(list.caption));
    for (QAction* a : {downwards_, upwards_}) a->setVisible(true);
    order_->menuAction()->setVisible(true);
    search_->menuAction()->setVisible(false);
    similar_->clear();
    similar_->hide();
    earlier_->clear();
    // Seven columns here against eight in worked mode; clear() drops the items and labels, so both
    // are set anew.
    earlier_->setColumnCount(7);
    earlier_->setHorizontalHeaderLabels({"Date", "UTC", "Call", "kHz", "Mode", "Dist.", "Dir."});
    earlier_->setRowCount(static_cast<int>(list.rows.size()));
    lastLoggedRecords_.clear();
    for (int row = 0; row < static_cast<int>(list.rows.size()); ++row) {
        const LastLoggedRow& r = list.rows[static_cast<std::size_t>(row)];
        // lastLoggedRecords_ keeps the record index of each row in row order, for rowChosen.
        lastLoggedRecords_.push_back(r.recordIndex);
        const std::string* cells[] = {&r.date, &r.time, &r.call, &r.frequency, &r.mode, &r.distance, &r.direction};
        for (int c = 0; c < 7; ++c) earlier_->setItem(row, c, new QTableWidgetItem(Cell(*cells[c])));
    }
    earlier_->resizeColumnsToContents();
    if (!list.rows.empty()) {
        // The newest QSO, the one most often changed, is chosen by Enter at once.
        const int newest = downwards_->isChecked() ? earlier_->rowCount() - 1 : 0;
        earlier_->setCurrentCell(newest, 0);
        earlier_->scrollToItem(earlier_->item(newest, 0));
    }
}

void TWkdListForm::rowChosen(int row) {
    // Ignored in worked mode and for rows outside the list.
    if (!lastLogged_ || row < 0 || row >= static_cast<int>(lastLoggedRecords_.size())) return;
    // The QSO window takes over in Change mode; the list is of no further use.
    lastLogged_ = false;
    const int record = lastLoggedRecords_[static_cast<std::size_t>(row)];
    hide();
    emit changeQsoRequested(record);
}

void TWkdListForm::keyPressEvent(QKeyEvent* event) {
    // Only a plain Escape leaves; Escape with modifiers, or any other key, goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        emit leftByUser();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TWkdListForm::closeEvent(QCloseEvent* event) {
    // Closing by the title bar also reports leftByUser, after the base handling.
    QWidget::closeEvent(event);
    emit leftByUser();
}

void TWkdListForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncSearch();  // the operator's settings may have been read since
}

// Does nothing in last-logged mode, so a search toggle there leaves that list alone.
void TWkdListForm::refill() {
    if (lastLogged_) return;
    worksMode();
    // The status and the earlier hits come first, because whether any hits exist is passed on to
    // the similar-call query.
    WorkedStatusResult r = WorkedStatus(station_.worked(), *reader_, entry_);
    status_ = r.status;
    fillEarlier(r.hits);
    fillSimilar(SimilarCalls(station_.worked(), &station_.lists(),
                             SimilarCallsFor(entry_.callSign.view(), entry_.band, entry_.mode, !r.hits.empty(),
                                             station_.operatorSection.workedSearch)));
    // The partial search is asked last, after fillSimilar has reset the count its results add to.
    searchPartial(entry_);
}

void TWkdListForm::fillEarlier(const std::vector<WorkedHit>& hits) {
    earlier_->clear();
    earlier_->setColumnCount(8);
    earlier_->setHorizontalHeaderLabels({"Date", "UTC", "Call", "Band", "Mode", "Sent", "Rcvd", "Name"});
    earlier_->setRowCount(static_cast<int>(hits.size()));
    for (int row = 0; row < static_cast<int>(hits.size()); ++row) {
        const QsoRecord& q = hits[static_cast<std::size_t>(row)].record;
        const std::string band = q.band < kUnknownBand ? std::string(kBands[q.band].adifName) : "???";
        const QString cells[] = {Date(q),
                                 QString::asprintf("%02u:%02u", q.utc1.hour, q.utc1.minute),
                                 Cell(q.callSign.view()),
                                 QString::fromStdString(band),
                                 Cell(ModeText(q.mode, q.remarks.view())),
                                 Cell(q.sentRst.view()),
                                 Cell(q.rcvdRst.view()),
                                 Cell(q.name.view())};
        for (int c = 0; c < 8; ++c) earlier_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    earlier_->resizeColumnsToContents();
}

void TWkdListForm::fillSimilar(const std::vector<SimilarCall>& similar) {
    similar_->clear();
    // The count restarts with the list, so the cap applies to each fresh list.
    similarShown_ = 0;
    for (const SimilarCall& c : similar) addSimilarItem(c);
}

void TWkdListForm::addSimilarItem(const SimilarCall& c) {
    auto* item = new QListWidgetItem(FromCoreText(c.text), similar_);
    ++similarShown_;
    if (c.sameBandClass) {  // worked on this band in this class: marked
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
}

}  // namespace orvane
