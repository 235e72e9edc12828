#include "qso/ui/TWkdListForm.h"

#include <QAction>
#include <QFontDatabase>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Bands.h"
#include "app/Modes.h"
#include "app/Station.h"
#include "app/ui/QtMessages.h"
#include "log/QsoRecordOps.h"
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
      similar_(new QListWidget(this)) {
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

    earlier_->setHorizontalHeaderLabels({"Date", "UTC", "Call", "Band", "Mode", "Sent", "Rcvd", "Name"});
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

int TWkdListForm::showCall(const QsoRecord& entry) {
    entry_ = entry;
    refill();
    return status_;
}

void TWkdListForm::refill() {
    LogFilesWorkedReader reader(station_.fs(), station_.logs());
    WorkedStatusResult r = WorkedStatus(station_.worked(), reader, entry_);
    status_ = r.status;
    earlier_->setRowCount(static_cast<int>(r.hits.size()));
    for (int row = 0; row < static_cast<int>(r.hits.size()); ++row) {
        const QsoRecord& q = r.hits[static_cast<std::size_t>(row)].record;
        const std::string band = q.band < kUnknownBandIndex ? std::string(kBands[q.band].adifName) : "???";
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
