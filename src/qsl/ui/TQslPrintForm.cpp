/*
 * The "Print QSLs" dialog, which fills the session's print list and shows it. Open or OpenFilled
 * prepares it, and collect() has CollectPrintList write the QSOs of the period into
 * session_.printList. showList then rebuilds the upper list from printList.lines() and refreshes
 * the count label. showCallQsos fills the lower table, and shown_, with every logged QSO of the
 * call on the current line. toggleNowPrint, removeLines and the two mark actions change or select
 * in that same list and redraw through showList. Line i of the widget stands for lines()[i],
 * because showList adds the lines in that order, so loops stop at the smaller of the two counts.
 */
#include "qsl/ui/TQslPrintForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <set>

#include "app/Station.h"
#include "base/DateTime.h"
#include "base/TextHelpers.h"
#include "base/ui/DateField.h"
#include "base/ui/QtMessages.h"
#include "qsl/PrintListMarks.h"

namespace orvane {

namespace {

// Builds the QDate from the civil year, month and day that DecodeDate gives for the day value.
QDate ToQDate(double value) {
    const CivilDate d = DecodeDate(value);
    return QDate(d.year, d.month, d.day);
}

// The reverse of ToQDate: EncodeDate of the QDate's year, month and day, with no time of day added
// here.
double FromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

}  // namespace

// Only the widgets and their connections are made here; the dates, the label grid and the list are
// set by Open or OpenFilled.
TQslPrintForm::TQslPrintForm(Station& station, QslSession& session, QWidget* parent)
    : QDialog(parent), station_(station), session_(session) {
    setObjectName(QStringLiteral("TQslPrintForm"));
    setWindowTitle(QStringLiteral("Print QSLs"));
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    begin_ = new DateField(this);
    end_ = new DateField(this);
    period->addWidget(new QLabel(QStringLiteral("From"), this));
    period->addWidget(begin_);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(end_);
    normal_ = new QCheckBox(QStringLiteral("Normal QSOs"), this);
    normal_->setChecked(true);
    contest_ = new QCheckBox(QStringLiteral("Contest QSOs"), this);
    period->addWidget(normal_);
    period->addWidget(contest_);
    layout->addLayout(period);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("QSOs with QSL"), this));
    choice_ = new QComboBox(this);
    choice_->addItems({QStringLiteral("Marked 'Print'"), QStringLiteral("Not Sent for Band or Mode"),
                       QStringLiteral("Not Sent"), QStringLiteral("All")});
    // collect() casts currentIndex straight to CollectChoice, so the order of the four items must
    // follow that enum.
    choice_->setCurrentIndex(static_cast<int>(CollectChoice::NotSent));
    choice->addWidget(choice_);
    collect_ = new QPushButton(QStringLiteral("&Collect"), this);
    choice->addWidget(collect_);
    choice->addStretch();
    count_ = new QLabel(this);
    choice->addWidget(count_);
    layout->addLayout(choice);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PrintList"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A Delete key on the list reaches eventFilter, which removes the selected lines.
    list_->installEventFilter(this);
    layout->addWidget(list_, 1);
    // Each new current line refills the lower table with the QSOs of that line's call.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showCallQsos(); });
    // Both menu entries only select lines; taking them off the list is left to "Remove from list"
    // or Delete.
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Mark if any card already sent"), this, [this] { markAnySent(); });
        menu.addAction(QStringLiteral("Mark if all bands/modes already sent"), this, [this] { markAllBandModesSent(); });
        menu.exec(list_->viewport()->mapToGlobal(at));
    });
    auto* qsoHead = new QHBoxLayout;
    qsoHead->addWidget(new QLabel(QStringLiteral("List of all QSOs for selected call:"), this));
    qsoHead->addStretch();
    auto* toggle = new QPushButton(QStringLiteral("Toggle \"Now &Print\""), this);
    toggle->setAutoDefault(false);
    qsoHead->addWidget(toggle);
    layout->addLayout(qsoHead);
    // Eight columns, one for each of the eight texts showCallQsos writes into a row.
    qsos_ = new QTableWidget(0, 8, this);
    qsos_->setObjectName(QStringLiteral("CallQsos"));
    qsos_->setHorizontalHeaderLabels({QStringLiteral("Now"), QStringLiteral("QSL"), QString(), QStringLiteral("Date"),
                                      QStringLiteral("UTC"), QStringLiteral("MHz"), QStringLiteral("Mode"),
                                      QStringLiteral("Remarks")});
    qsos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qsos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    qsos_->setSelectionMode(QAbstractItemView::SingleSelection);
    qsos_->verticalHeader()->hide();
    qsos_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(qsos_, 1);
    connect(toggle, &QPushButton::clicked, this, [this] { toggleNowPrint(); });
    auto* bottom = new QHBoxLayout;
    auto* removeSelected = new QPushButton(QStringLiteral("&Selected"), this);
    auto* removeOthers = new QPushButton(QStringLiteral("No&t Selected"), this);
    bottom->addWidget(new QLabel(QStringLiteral("Remove from list"), this));
    bottom->addWidget(removeSelected);
    bottom->addWidget(removeOthers);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Start label number on first page"), this));
    startColumn_ = new QSpinBox(this);
    startRow_ = new QSpinBox(this);
    bottom->addWidget(startColumn_);
    bottom->addWidget(startRow_);
    auto* countries = new QPushButton(QStringLiteral("Show worked countries"), this);
    bottom->addWidget(countries);
    // Each callback is checked first, because calling an empty std::function throws.
    connect(countries, &QPushButton::clicked, this, [this] {
        if (showCountries) showCountries();
    });
    auto* layoutButton = new QPushButton(QStringLiteral("Show Layout"), this);
    bottom->addWidget(layoutButton);
    connect(layoutButton, &QPushButton::clicked, this, [this] {
        if (showLayout) showLayout();
    });
    auto* exportButton = new QPushButton(QStringLiteral("Export"), this);
    bottom->addWidget(exportButton);
    auto* printButton = new QPushButton(QStringLiteral("Print"), this);
    bottom->addWidget(printButton);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        // Export does nothing while the print list is empty.
        if (exportList && !session_.printList.empty()) exportList();
    });
    layout->addLayout(bottom);

    connect(collect_, &QPushButton::clicked, this, [this] { collect(); });
    connect(removeSelected, &QPushButton::clicked, this, [this] { removeLines(true); });
    connect(removeOthers, &QPushButton::clicked, this, [this] { removeLines(false); });
    // The dialog closes as Accepted only when print reports that a job ran; otherwise it stays
    // open and the list is kept.
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (session_.printList.empty()) return;
        if (print && print(startColumn(), startRow())) accept();
    });
    resize(900, 640);
}

// Switches the period, the QSO kinds, the choice and "&Collect" on or off together; OpenFilled
// switches them off because its list is already given.
void TQslPrintForm::setSelectionEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{begin_, end_, normal_, contest_, choice_, collect_}) w->setEnabled(on);
}

// Every value is raised to at least 1, so perRow 0 gives a start range of 1..1 and cards(q_) never
// gets 0. A spin box is enabled only when more than one position exists. showList then redraws the
// card count with the new QSOs per card.
void TQslPrintForm::setLabelGrid(int perRow, int perColumn, int qsosPerCard) {
    q_ = std::max(qsosPerCard, 1);
    startColumn_->setRange(1, std::max(perRow, 1));
    startRow_->setRange(1, std::max(perColumn, 1));
    startColumn_->setEnabled(perRow > 1);
    startRow_->setEnabled(perColumn > 1);
    showList();
}

// The print list is left as it is; making the first line current shows its call's QSOs.
void TQslPrintForm::OpenFilled(int perRow, int perColumn, int qsosPerCard) {
    setSelectionEnabled(false);
    setLabelGrid(perRow, perColumn, qsosPerCard);
    if (list_->count() > 0) list_->setCurrentRow(0);
}

// Empties the list and sets the period. Example: lastPrint 45000.7 gives floor 45000 plus 1, so
// begin is 45001; if today is 45000, min() keeps begin at today, so the period never starts after
// its end.
void TQslPrintForm::Open(double lastPrint, int perRow, int perColumn, int qsosPerCard) {
    setSelectionEnabled(true);
    session_.printList.clear();
    // floor drops the time of day, leaving the whole day number.
    const double today = std::floor(UtcNow(station_.clock()));
    end_->setDate(ToQDate(today));
    begin_->setDate(ToQDate(std::min(std::floor(lastPrint) + 1, today)));
    setLabelGrid(perRow, perColumn, qsosPerCard);
}

int TQslPrintForm::startColumn() const { return startColumn_->value(); }
int TQslPrintForm::startRow() const { return startRow_->value(); }
// 0 when the end field holds no valid date.
double TQslPrintForm::endDate() const { return end_->date().isValid() ? FromQDate(end_->date()) : 0; }

// Returns without a message when either date is invalid. The wait cursor covers only the
// collection, and any message in the result is shown as information before the list is redrawn and
// its first line made current.
void TQslPrintForm::collect() {
    if (!begin_->date().isValid() || !end_->date().isValid()) return;
    CollectSelection sel;
    sel.begin = FromQDate(begin_->date());
    sel.end = FromQDate(end_->date());
    sel.normal = normal_->isChecked();
    sel.contest = contest_->isChecked();
    sel.choice = static_cast<CollectChoice>(choice_->currentIndex());
    sel.onlyCurrentOperator = session_.onlyCurrentOperator;
    sel.currentOperator = station_.operatorName;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const CollectResult r = CollectPrintList(station_.logs(), station_.fs(), station_.worked(), sel, session_.printList);
    QGuiApplication::restoreOverrideCursor();
    if (!r.message.empty()) station_.messages().information(r.message);
    showList();
    if (list_->count() > 0) list_->setCurrentRow(0);
}

// The calls are gathered before anything is removed, so the scan checks against the lines the
// widget shows. A set means a call with several matching lines is removed only once. With selected
// false, every call that has an unselected line goes.
void TQslPrintForm::removeLines(bool selected) {
    std::set<std::string> calls;
    const std::vector<PrintListLine> lines = session_.printList.lines();
    for (int i = 0; i < list_->count() && i < static_cast<int>(lines.size()); ++i)
        if (list_->item(i)->isSelected() == selected) calls.insert(lines[static_cast<std::size_t>(i)].call);
    for (const std::string& call : calls) session_.printList.removeCall(call);
    showList();
}

// The signals are blocked while clearing and refilling, so currentRowChanged does not run
// showCallQsos at each step; it runs once at the end. The old row is kept, capped at the last
// line, so row 7 with 5 lines becomes row 4. No current row (-1) stays none.
void TQslPrintForm::showList() {
    const int keep = list_->currentRow();
    {
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const PrintListLine& line : session_.printList.lines()) list_->addItem(FromCoreText(line.text));
        if (list_->count() > 0 && keep >= 0) list_->setCurrentRow(std::min(keep, list_->count() - 1));
    }
    count_->setText(QStringLiteral("%1 QSOs, %2 cards")
                        .arg(session_.printList.entries().size())
                        .arg(session_.printList.cards(q_)));
    showCallQsos();
}

// The call is trimmed of blanks first, so a line whose call carries padding still finds its QSOs;
// the operator filter follows the session setting.
CallQsos TQslPrintForm::qsosOfCall(const std::string& call) const {
    return FindCallQsos(station_.logs(), station_.worked(), TrimBlanks(call),
                        {session_.onlyCurrentOperator, station_.operatorName});
}

// shown_ is emptied when no line is current. Its order is the table's row order, which
// toggleNowPrint relies on when it indexes shown_ by table row.
void TQslPrintForm::showCallQsos() {
    const std::vector<PrintListLine> lines = session_.printList.lines();
    const int line = list_->currentRow();
    shown_ = line >= 0 && line < static_cast<int>(lines.size()) ? qsosOfCall(lines[static_cast<std::size_t>(line)].call)
                                                                 : CallQsos{};
    const int keep = qsos_->currentRow();
    qsos_->setRowCount(static_cast<int>(shown_.qsos.size()));
    for (int i = 0; i < static_cast<int>(shown_.qsos.size()); ++i) {
        const CallQsoRow r = CallQsoRowOf(shown_.qsos[static_cast<std::size_t>(i)], session_.printList);
        int c = 0;
        for (const std::string* text : {&r.now, &r.qsl, &r.state, &r.date, &r.utc, &r.mhz, &r.mode, &r.remarks})
            qsos_->setItem(i, c++, new QTableWidgetItem(FromCoreText(*text)));
    }
    // The table row is kept and clamped, so -1 (none) becomes row 0 whenever rows exist.
    if (qsos_->rowCount() > 0) qsos_->setCurrentCell(std::clamp(keep, 0, qsos_->rowCount() - 1), 0);
}

// A QSO already on the list is taken off, and any other is added; a full list brings a warning
// instead.
void TQslPrintForm::toggleNowPrint() {
    const int row = qsos_->currentRow();
    if (row < 0 || row >= static_cast<int>(shown_.qsos.size())) return;
    const LoggedQso& q = shown_.qsos[static_cast<std::size_t>(row)];
    if (session_.printList.contains(q.fileIndex, q.recordIndex)) {
        (void)session_.printList.remove(q.record.callSign.view(), q.fileIndex, q.recordIndex);
    } else if (!session_.printList.add(PrintRequestOf(q.record, q.fileIndex, q.recordIndex))) {
        station_.messages().warning("Print list full: " + std::to_string(kPrintListCapacity) + " cards.");
    }
    // The line of the call may have gone or moved: stay with the call.
    const std::string call(TrimBlanks(q.record.callSign.view()));
    showList();
    const std::vector<PrintListLine> lines = session_.printList.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].call == call) {
            // Blocked, so selecting the line does not run showCallQsos a second time before the
            // explicit call below.
            const QSignalBlocker quiet(list_);
            list_->setCurrentRow(static_cast<int>(i));
            break;
        }
    const int keepRow = row;
    showCallQsos();
    // The table row chosen before the toggle is set again if it still exists.
    if (keepRow < qsos_->rowCount()) qsos_->setCurrentCell(keepRow, 0);
}

// Sets the selection of every line: selected where any card of that call was sent, deselected
// otherwise. Each line queries its call's QSOs again, even when the call repeats.
void TQslPrintForm::markAnySent() {
    const std::vector<PrintListLine> lines = session_.printList.lines();
    for (int i = 0; i < list_->count() && i < static_cast<int>(lines.size()); ++i)
        list_->item(i)->setSelected(AnyCardSent(qsosOfCall(lines[static_cast<std::size_t>(i)].call).qsos));
}

// The same pass as markAnySent, but selecting a line only when AllBandModesSent holds, judged
// against the current print list.
void TQslPrintForm::markAllBandModesSent() {
    const std::vector<PrintListLine> lines = session_.printList.lines();
    for (int i = 0; i < list_->count() && i < static_cast<int>(lines.size()); ++i)
        list_->item(i)->setSelected(
            AllBandModesSent(qsosOfCall(lines[static_cast<std::size_t>(i)].call).qsos, session_.printList));
}

// Delete on the list is consumed after removing the selected lines; every other event goes on to
// QDialog.
bool TQslPrintForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeLines(true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
