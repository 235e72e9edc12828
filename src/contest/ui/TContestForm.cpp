#include "contest/ui/TContestForm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "base/Bands.h"
#include "base/Modes.h"
#include "contest/ContestModule.h"

namespace orvane {

namespace {

// Where the last contest window opened: the next one comes 8 pixels lower, 16 further right.
QPoint gLastPlace(40, 60);
int gOpenWindows = 0;

QString Cell(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TContestForm::TContestForm(ContestModule& contests, OpenContest& contest, const std::string& ownCall, QWidget* parent)
    : QWidget(parent, Qt::Window), contests_(contests), contest_(contest) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ContestForm"));
    setWindowTitle(QString::fromLatin1(("  " + ContestTitle(contest.selection) + "  -  " + ownCall).c_str()));
    table_ = new QTableWidget(0, 7, this);
    table_->setObjectName(QStringLiteral("ContestQsos"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("UTC"), QStringLiteral("Call"),
                                       QStringLiteral("Band"), QStringLiteral("Mode"), QStringLiteral("Sent"),
                                       QStringLiteral("Rcvd")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ContestSummary"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(summary_);
    resize(640, 420);

    gLastPlace = gOpenWindows == 0 ? QPoint(40, 60) : gLastPlace + QPoint(16, 8);
    ++gOpenWindows;
    move(gLastPlace);

    // QSOs logged through the log store (here, or by the network) reach the session at once;
    // the list follows within a second.
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TContestForm::refresh);
    timer_->start();
    refresh();
}

TContestForm::~TContestForm() {
    --gOpenWindows;
}

void TContestForm::refresh() {
    const ContestSession& session = contest_.session;
    if (session.count() == shownCount_ && session.changes() == shownChanges_) return;
    shownCount_ = session.count();
    shownChanges_ = session.changes();
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(session.count()));
    int row = 0;
    for (const QsoRecord& r : session.records()) {
        if (r.deleted()) continue;
        char date[16], utc[8];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.date.year, r.date.month, r.date.day);
        std::snprintf(utc, sizeof utc, "%02d:%02d", r.utc1.hour, r.utc1.minute);
        const std::string_view mode = r.mode < kModeCount ? kModes[r.mode].display : std::string_view();
        const QString cells[] = {Cell(date), Cell(utc), Cell(r.callSign.view()), Cell(BandName(r.band)), Cell(mode),
                                 Cell(r.sentNr.view()), Cell(r.rcvdNr.view())};
        for (int c = 0; c < 7; ++c) table_->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    table_->scrollToBottom();
    const int band = contest_.selection.band;
    summary_->setText(QStringLiteral("QSOs: %1    Next sent exchange: %2")
                          .arg(session.count())
                          .arg(QString::fromStdString(session.proposedSent(band))));
}

void TContestForm::closeEvent(QCloseEvent* event) {
    timer_->stop();
    emit closed(this);
    contests_.Close(&contest_);
    event->accept();
}

}  // namespace orvane
