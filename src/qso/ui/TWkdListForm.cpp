#include "qso/ui/TWkdListForm.h"

#include <QAction>
#include <QActionGroup>
#include <QFontDatabase>
#include <QHeaderView>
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
#include "qso/WorkedList.h"
#include "qso/WorkedStatus.h"

namespace orvane {

namespace {

QString Date(const QsoRecord& q) {
    return QString::asprintf("%04u-%02u-%02u", q.date.year, q.date.month, q.date.day);
}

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
    resize(640, 360);
    auto* bar = new QMenuBar(this);
    QMenu* search = bar->addMenu(QStringLiteral("Search"));
    auto toggle = [&](const char* text) {
        QAction* a = search->addAction(QString::fromLatin1(text));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, &TWkdListForm::refill);
        return a;
    };
    master_ = toggle("Search in Master list");
    locator_ = toggle("Search in Locator list");
    manager_ = toggle("Search in Manager list");

    // The order of the "Undo Log" list, from the grid's popup menu.
    auto* order = new QActionGroup(this);
    downwards_ = new QAction(FromCoreText(kShowDownwards), order);
    upwards_ = new QAction(FromCoreText(kShowUpwards), order);
    for (QAction* a : {downwards_, upwards_}) {
        a->setCheckable(true);
        a->setVisible(false);
        earlier_->addAction(a);
        connect(a, &QAction::triggered, this, [this] {
            if (lastLogged_) fillLastLogged();
        });
    }
    downwards_->setChecked(true);
    earlier_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(earlier_, &QTableWidget::cellClicked, this, [this](int row, int) { rowChosen(row); });
    connect(earlier_, &QTableWidget::cellActivated, this, [this](int row, int) { rowChosen(row); });

    earlier_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    earlier_->setSelectionBehavior(QAbstractItemView::SelectRows);
    earlier_->verticalHeader()->hide();
    similar_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(earlier_);
    split->addWidget(similar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(split);
}

TWkdListForm::~TWkdListForm() = default;

int TWkdListForm::showCall(const QsoRecord& entry) {
    entry_ = entry;
    lastLogged_ = false;
    refill();
    return status_;
}

void TWkdListForm::showLastLogged() {
    lastLogged_ = true;
    fillLastLogged();
}

void TWkdListForm::fillLastLogged() {
    const std::string own = station_.countryData ? station_.countryData->ownLocator() : std::string();
    LastLoggedList list = LastLogged(station_.fs(), station_.logs().dataDirectory(),
                                     LogFiles::LogFileName(station_.logs().currentYear()), own,
                                     downwards_->isChecked());
    setWindowTitle(FromCoreText(list.caption));
    for (QAction* a : {downwards_, upwards_}) a->setVisible(true);
    similar_->clear();
    similar_->hide();
    earlier_->clear();
    earlier_->setColumnCount(7);
    earlier_->setHorizontalHeaderLabels({"Date", "UTC", "Call", "kHz", "Mode", "Dist.", "Dir."});
    earlier_->setRowCount(static_cast<int>(list.rows.size()));
    lastLoggedRecords_.clear();
    for (int row = 0; row < static_cast<int>(list.rows.size()); ++row) {
        const LastLoggedRow& r = list.rows[static_cast<std::size_t>(row)];
        lastLoggedRecords_.push_back(r.recordIndex);
        const std::string* cells[] = {&r.date, &r.time, &r.call, &r.frequency, &r.mode, &r.distance, &r.direction};
        for (int c = 0; c < 7; ++c) earlier_->setItem(row, c, new QTableWidgetItem(Cell(*cells[c])));
    }
    if (!list.rows.empty()) earlier_->scrollToItem(earlier_->item(downwards_->isChecked() ? earlier_->rowCount() - 1 : 0, 0));
}

void TWkdListForm::rowChosen(int row) {
    if (!lastLogged_ || row < 0 || row >= static_cast<int>(lastLoggedRecords_.size())) return;
    // The QSO window takes over in Change mode; the list is of no further use.
    lastLogged_ = false;
    const int record = lastLoggedRecords_[static_cast<std::size_t>(row)];
    hide();
    emit changeQsoRequested(record);
}

void TWkdListForm::refill() {
    if (lastLogged_) return;
    setWindowTitle(FromCoreText(kWorkedCaption));
    for (QAction* a : {downwards_, upwards_}) a->setVisible(false);
    similar_->show();
    earlier_->clear();
    earlier_->setColumnCount(8);
    earlier_->setHorizontalHeaderLabels({"Date", "UTC", "Call", "Band", "Mode", "Sent", "Rcvd", "Name"});
    WorkedStatusResult r = WorkedStatus(station_.worked(), *reader_, entry_);
    status_ = r.status;
    earlier_->setRowCount(static_cast<int>(r.hits.size()));
    for (int row = 0; row < static_cast<int>(r.hits.size()); ++row) {
        const QsoRecord& q = r.hits[static_cast<std::size_t>(row)].record;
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
    SimilarCallsQuery query;
    query.typed = entry_.callSign.str();
    query.band = entry_.band;
    query.rstClass = RstClass(entry_.mode);
    query.callWorked = !r.hits.empty();
    query.master = master_->isChecked();
    query.locator = locator_->isChecked();
    query.manager = manager_->isChecked();
    similar_->clear();
    for (const SimilarCall& c : SimilarCalls(station_.worked(), &station_.lists(), query)) {
        auto* item = new QListWidgetItem(FromCoreText(c.text), similar_);
        if (c.sameBandClass) {  // worked on this band in this class: marked
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
    }
}

}  // namespace orvane
