/*
 * The "QSL Receive" dialog, which works through incoming cards call by call. refresh() looks up
 * the typed call's QSOs into shown_, and fillGrid shows them with the first unreceived one
 * current, then redraws the print list beside the grid with its card count. The buttons mark QSOs
 * received or sent in the logs, or put them onto session_.printList, and most of them end in
 * fillGrid. nextQsl stores the cash entry on the shown QSOs and clears the fields for the next
 * card. A typed SWL call switches off the buttons that work on one QSO, and "Add to print list"
 * then makes a listener card instead.
 */
#include "qsl/ui/TQslReceiveForm.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Station.h"
#include "awards/WorkedStatistics.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "base/ui/QtMessages.h"
#include "log/LogFiles.h"

namespace orvane {

namespace {

// Ten columns, matching the ten header labels and the ten texts fillGrid writes. Column 2 is the
// unlabelled one that fillGrid makes current.
constexpr int kColumns = 10;
constexpr int kReceivedColumn = 2;

}  // namespace

TQslReceiveForm::TQslReceiveForm(Station& station, QslSession& session, QWidget* parent)
    : QDialog(parent), station_(station), session_(session) {
    setObjectName(QStringLiteral("TQslReceiveForm"));
    setWindowTitle(QStringLiteral("QSL Receive"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Call"), this));
    call_ = new QLineEdit(this);
    call_->setObjectName(QStringLiteral("CallField"));
    top->addWidget(call_);
    top->addWidget(new QLabel(QStringLiteral("Cash"), this));
    cash_ = new QLineEdit(this);
    cash_->setObjectName(QStringLiteral("CashField"));
    // Five characters, which hold each text keyPressEvent writes for Ctrl+D, Ctrl+E and Ctrl+I.
    cash_->setMaxLength(5);
    top->addWidget(cash_);
    top->addWidget(new QLabel(QStringLiteral("SWL call"), this));
    swlCall_ = new QLineEdit(this);
    swlCall_->setObjectName(QStringLiteral("SwlCallField"));
    top->addWidget(swlCall_);
    top->addWidget(new QLabel(QStringLiteral("Rcvd RST"), this));
    swlReport_ = new QLineEdit(this);
    swlReport_->setObjectName(QStringLiteral("SwlReportField"));
    // Three characters; the field stays disabled until swlChanged sees an SWL call.
    swlReport_->setMaxLength(3);
    swlReport_->setEnabled(false);
    top->addWidget(swlReport_);
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("OtherOpHint"));
    top->addWidget(hint_);
    top->addStretch();
    cards_ = new QLabel(this);
    cards_->setObjectName(QStringLiteral("CardCount"));
    top->addWidget(cards_);
    layout->addLayout(top);

    grid_ = new QTableWidget(0, kColumns, this);
    grid_->setObjectName(QStringLiteral("QsoGrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Now"), QStringLiteral("QSL"), QString(), QStringLiteral("Date"),
                                      QStringLiteral("UTC"), QStringLiteral("MHz"), QStringLiteral("Mode"),
                                      QStringLiteral("Sent"), QStringLiteral("Rcvd"),
                                      QStringLiteral("Name, QTH, Remarks")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Print list"), this));
    printView_ = new QListWidget(this);
    printView_->setObjectName(QStringLiteral("PrintListView"));
    printView_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    printView_->installEventFilter(this);
    side->addWidget(printView_, 1);
    auto* start = new QHBoxLayout;
    start->addWidget(new QLabel(QStringLiteral("Start label"), this));
    startColumn_ = new QSpinBox(this);
    startColumn_->setObjectName(QStringLiteral("StartColumn"));
    startColumn_->setPrefix(QStringLiteral("H "));
    start->addWidget(startColumn_);
    startRow_ = new QSpinBox(this);
    startRow_->setObjectName(QStringLiteral("StartRow"));
    startRow_->setPrefix(QStringLiteral("V "));
    start->addWidget(startRow_);
    side->addLayout(start);
    middle->addLayout(side, 1);
    layout->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    // Every button made here has autoDefault off, so no button becomes the dialog's default for
    // Return. The buttons put into perQso_ are the ones swlChanged disables.
    auto button = [&](const char* text, auto slot) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    perQso_.push_back(button("Toggle \"&Rcvd\"", [this] { toggleReceived(); }));
    perQso_.push_back(button("Toggle \"&Sent\"", [this] { toggleSent(); }));
    button("Add to &print list", [this] { addToPrintList(); });
    perQso_.push_back(button("QSL rcvd + Add to print list if not yet sent", [this] { receivedAndAdd(); }));
    layout->addLayout(buttons);
    buttons = new QHBoxLayout;
    perQso_.push_back(button("&QSL rcvd + Add all unsent to print list", [this] { receivedAndAddAllUnsent(); }));
    perQso_.push_back(button("&All QSL rcvd + Add unsent to print list", [this] { allReceivedAndAddUnsent(); }));
    perQso_.push_back(button("Extra print", [this] { extraPrint(); }));
    perQso_.push_back(button("&Edit QSO", [this] { editQsoClicked(); }));
    button("Edit Contest", [this] { editContestClicked(); });
    button("&Next QSL", [this] { nextQsl(); });
    // The print view is redrawn after the layout dialog returns.
    button("Show Layout", [this] {
        if (showLayout) showLayout();
        fillPrintView();
    });
    button("Export", [this] {
        if (exportList && !session_.printList.empty()) exportList();
    });
    // Print passes the start label to print and then always closes as Accepted, which does not go
    // through reject's question.
    auto* printButton = button("Print", [this] {
        if (print) print(startColumn_->value(), startRow_->value());
        accept();
    });
    printButton->setObjectName(QStringLiteral("PrintButton"));
    layout->addLayout(buttons);

    // textEdited fires only on typing, not on setText, so the setText below does not run this
    // handler again. For example "DL1ABC." becomes "DL1ABC/P".
    connect(call_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // "." and "," append "/P".
        QString t = text;
        if (t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char(','))) {
            t.chop(1);
            t += QStringLiteral("/P");
            call_->setText(t);
        }
        refresh();
    });
    // textChanged also fires on clear(), so clearing the SWL call in code switches the per-QSO
    // buttons back on.
    connect(swlCall_, &QLineEdit::textChanged, this, [this] { swlChanged(); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { colourCall(); });
    // A double click does the same as Return: received, and added when not yet sent.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { receivedAndAdd(); });
    setLabelGrid(1, 1, qsosPerCard_);
    resize(1100, 420);
}

// Starts a fresh session: the print list and the call and cash fields are emptied, and the start
// label returns to 1/1. refresh with the empty call then shows that call's result.
void TQslReceiveForm::Open(int perRow, int perColumn, int qsosPerCard) {
    session_.printList.clear();
    call_->clear();
    cash_->clear();
    setLabelGrid(perRow, perColumn, qsosPerCard);
    startColumn_->setValue(1);
    startRow_->setValue(1);
    refresh();
    call_->setFocus();
}

// Each value is at least 1; a spin box is enabled only when more than one position exists.
// fillPrintView recounts the cards with the new QSOs per card.
void TQslReceiveForm::setLabelGrid(int perRow, int perColumn, int qsosPerCard) {
    startColumn_->setRange(1, std::max(1, perRow));
    startRow_->setRange(1, std::max(1, perColumn));
    startColumn_->setEnabled(perRow > 1);
    startRow_->setEnabled(perColumn > 1);
    qsosPerCard_ = std::max(1, qsosPerCard);
    fillPrintView();
}

// The current row is kept but clamped, so -1 becomes 0 and a non-empty view always has a current
// line.
void TQslReceiveForm::fillPrintView() {
    const int keep = printView_->currentRow();
    printView_->clear();
    for (const PrintListLine& line : session_.printList.lines()) printView_->addItem(FromCoreText(line.text));
    if (printView_->count() > 0) printView_->setCurrentRow(std::clamp(keep, 0, printView_->count() - 1));
    cards_->setText(QStringLiteral("Cards: %1").arg(session_.printList.cards(qsosPerCard_)));
}

// Removes every line of that line's call; fillGrid follows, so the grid and the view show the
// change.
void TQslReceiveForm::removePrintLine(int line) {
    const std::vector<PrintListLine> lines = session_.printList.lines();
    if (line < 0 || line >= static_cast<int>(lines.size())) return;
    session_.printList.removeCall(lines[static_cast<std::size_t>(line)].call);
    fillGrid();
}

// With no QSO current, the callback gets file 0 and record -1. refresh then looks the call up
// again, since the edit may change its QSOs.
void TQslReceiveForm::editQsoClicked() {
    if (!editQso) return;
    const int row = currentRow();
    if (row < 0) editQso(0, -1);
    else editQso(shown_.qsos[static_cast<std::size_t>(row)].fileIndex, shown_.qsos[static_cast<std::size_t>(row)].recordIndex);
    refresh();
}

// With a QSO current this does the same as "&Edit QSO"; only without one does the contest callback
// run.
void TQslReceiveForm::editContestClicked() {
    if (currentRow() >= 0) {
        editQsoClicked();
        return;
    }
    if (editContest) editContest();
    refresh();
}

// setText does not fire textEdited, so the lookup is started here directly.
void TQslReceiveForm::setCall(const QString& call) {
    call_->setText(call);
    refresh();
}

QString TQslReceiveForm::hintText() const { return hint_->text(); }

// The hint joins the other-operator hint and the not-shown count, with two spaces between them
// only when both are present.
void TQslReceiveForm::refresh() {
    const std::string call = ToCoreText(call_->text());
    shown_ = FindCallQsos(station_.logs(), station_.worked(), call,
                          {session_.onlyCurrentOperator, station_.operatorName});
    QString hint = FromCoreText(OtherOperatorHint(shown_.otherOperator));
    if (shown_.notShown > 0) hint += (hint.isEmpty() ? QString() : QStringLiteral("  ")) + FromCoreText(NotShownHint(shown_.notShown));
    hint_->setText(hint);
    fillGrid();
}

// setCurrentCell also fires currentCellChanged, but colourCall is called directly as well, so the
// colour is reset when there are no QSOs and no cell can be current.
void TQslReceiveForm::fillGrid() {
    const std::string typed = ToCoreText(call_->text());
    grid_->setRowCount(static_cast<int>(shown_.qsos.size()));
    for (int i = 0; i < static_cast<int>(shown_.qsos.size()); ++i) {
        const LoggedQso& q = shown_.qsos[static_cast<std::size_t>(i)];
        const QslRowTexts t = RowTexts(q.record, typed, session_.printList.contains(q.fileIndex, q.recordIndex));
        int c = 0;
        for (const std::string* s : {&t.now, &t.qsl, &t.state, &t.date, &t.utc, &t.mhz, &t.mode, &t.sent, &t.rcvd, &t.summary})
            grid_->setItem(i, c++, new QTableWidgetItem(FromCoreText(*s)));
    }
    grid_->setEnabled(!shown_.qsos.empty());
    if (!shown_.qsos.empty()) grid_->setCurrentCell(FirstUnreceivedRow(shown_.qsos), kReceivedColumn);
    colourCall();
    fillPrintView();
}

// Checked against shown_ as well as the grid, so callers can index shown_.qsos with any result
// that is not -1.
int TQslReceiveForm::currentRow() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < static_cast<int>(shown_.qsos.size()) ? row : -1;
}

// Returns false after warning that the list is full; most callers here ignore the result.
bool TQslReceiveForm::add(const LoggedQso& q, bool extra) {
    PrintRequest r = PrintRequestOf(q.record, q.fileIndex, q.recordIndex);
    if (extra) r.call += " ";  // a card of its own
    if (!session_.printList.add(r)) {
        // A full list is said, not silently passed over.
        station_.messages().warning("Print list full: " + std::to_string(kPrintListCapacity) + " cards.");
        return false;
    }
    return true;
}

// fillGrid redraws from shown_ without looking the call up again.
void TQslReceiveForm::toggleReceived() {
    const int row = currentRow();
    if (row < 0) return;
    MarkReceived(station_.logs(), shown_.qsos[static_cast<std::size_t>(row)], ReceivedChange::Toggle);
    fillGrid();
}

void TQslReceiveForm::toggleSent() {
    const int row = currentRow();
    if (row < 0) return;
    ToggleSent(station_.logs(), shown_.qsos[static_cast<std::size_t>(row)]);
    fillGrid();
}

// Blanks alone do not count as an SWL call. Clearing the call also clears the report, so a stale
// report is not reused.
void TQslReceiveForm::swlChanged() {
    const bool swl = !swlCall_->text().trimmed().isEmpty();
    for (QPushButton* b : perQso_) b->setEnabled(!swl);
    swlReport_->setEnabled(swl);
    if (!swl) swlReport_->clear();
}

// The colour comes from the statistics entry of the country of the first QSO, and entry 0 gives no
// colour. all sums the worked counts of that entry over every band and class. If the sum is 0 the
// stronger colour is used; if it is not, but the current QSO's band and mode class cell is
// unworked, the lighter one is used. A band at or beyond kStatBands counts as the last band.
QColor TQslReceiveForm::callColour() const {
    const int row = currentRow() >= 0 ? currentRow() : 0;
    if (shown_.qsos.empty()) return {};
    const QsoRecord& first = shown_.qsos.front().record;
    const QsoRecord& at = shown_.qsos[static_cast<std::size_t>(row)].record;
    const WorkedStatistics& stats = station_.statistics();
    const int entry = stats.EntryOfCountry(first.country.view());
    if (entry == 0) return {};
    long all = 0;
    for (int b = 0; b < kStatBands; ++b)
        for (int c = 0; c < kStatClasses; ++c) all += stats.cell(entry, b, c).worked;
    if (all == 0) return QColor(0xFF, 0x60, 0xFF);
    if (stats.cell(entry, at.band < kStatBands ? at.band : kStatBands - 1, RstClass(at.mode)).worked == 0)
        return QColor(0xFF, 0xC0, 0xFF);
    return {};
}

// An invalid colour sets an empty style sheet, which removes any earlier background.
void TQslReceiveForm::colourCall() {
    const QColor c = callColour();
    call_->setStyleSheet(c.isValid() ? QStringLiteral("background-color: %1").arg(c.name()) : QString());
}

// The SWL call is trimmed and upper-cased and the report cut to at most three characters. After
// that the SWL, report and call fields are emptied and the grid refreshed.
void TQslReceiveForm::addToPrintList() {
    if (!swlCall_->text().trimmed().isEmpty()) {
        // A listener's card: no QSO behind it, none is marked.
        PrintRequest r;
        r.call = UpperText(TrimBlanks(ToCoreText(swlCall_->text())));
        r.report = ToCoreText(swlReport_->text()).substr(0, 3);
        r.swl = true;
        if (!session_.printList.add(r))
            station_.messages().warning("Print list full: " + std::to_string(kPrintListCapacity) + " cards.");
        swlCall_->clear();
        swlReport_->clear();
        call_->clear();
        refresh();
        return;
    }
    const int row = currentRow();
    if (row < 0) return;
    const LoggedQso& q = shown_.qsos[static_cast<std::size_t>(row)];
    // With no askSendAgain callback the answer is No. YesToAll is remembered in the session, so
    // later adds skip the question; NoToAll only ends this add, like No.
    if ((q.record.qslFlags & qsl::kSent) && !session_.sendSentWithoutAsking) {
        const AllAnswer a = askSendAgain ? askSendAgain("QSL already sent. Send nevertheless ?", false) : AllAnswer::No;
        if (a == AllAnswer::No || a == AllAnswer::NoToAll) return;
        if (a == AllAnswer::YesToAll) session_.sendSentWithoutAsking = true;
    }
    add(q);
    fillGrid();
}

// The QSO is added only when no card was sent. The all-received check reads the flags in shown_
// after MarkReceived and fillGrid; when every shown QSO is received, nextQsl stores the cash and
// moves on.
void TQslReceiveForm::receivedAndAdd() {
    const int row = currentRow();
    if (row < 0) return;
    LoggedQso& q = shown_.qsos[static_cast<std::size_t>(row)];
    if (!(q.record.qslFlags & qsl::kSent)) add(q);
    MarkReceived(station_.logs(), q, ReceivedChange::Set);
    fillGrid();
    const bool allReceived = std::all_of(shown_.qsos.begin(), shown_.qsos.end(),
                                         [](const LoggedQso& x) { return x.record.qslFlags & qsl::kReceived; });
    if (allReceived) nextQsl();
}

// Needs a current QSO, but only that one is marked received, while every unsent QSO of the call
// goes onto the list. setCall({}) then empties the call and refreshes.
void TQslReceiveForm::receivedAndAddAllUnsent() {
    const int row = currentRow();
    if (row < 0) return;
    for (const LoggedQso& q : shown_.qsos)
        if (!(q.record.qslFlags & qsl::kSent)) add(q);
    MarkReceived(station_.logs(), shown_.qsos[static_cast<std::size_t>(row)], ReceivedChange::Set);
    setCall({});
    call_->setFocus();
}

// Needs no current row. Every shown QSO is marked received and every unsent one is added; with no
// QSOs, only the call is cleared.
void TQslReceiveForm::allReceivedAndAddUnsent() {
    for (LoggedQso& q : shown_.qsos) {
        if (!(q.record.qslFlags & qsl::kSent)) add(q);
        MarkReceived(station_.logs(), q, ReceivedChange::Set);
    }
    setCall({});
    call_->setFocus();
}

// Adds the current QSO as a card of its own whatever its sent flag, without asking.
void TQslReceiveForm::extraPrint() {
    const int row = currentRow();
    if (row < 0) return;
    add(shown_.qsos[static_cast<std::size_t>(row)], true);
    fillGrid();
}

// The cash is stored on the shown QSOs only when no SWL call is typed, then the call and cash
// fields are emptied for the next card.
void TQslReceiveForm::nextQsl() {
    if (swlCall_->text().trimmed().isEmpty()) StoreCash(station_.logs(), shown_.qsos, ToCoreText(cash_->text()));
    call_->clear();
    cash_->clear();
    refresh();
    call_->setFocus();
}

void TQslReceiveForm::keyPressEvent(QKeyEvent* e) {
    if ((e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_D || e->key() == Qt::Key_E || e->key() == Qt::Key_I)) {
        cash_->setText(e->key() == Qt::Key_D ? QStringLiteral("$") : e->key() == Qt::Key_E ? QStringLiteral("EUR") : QStringLiteral("IRC"));
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        receivedAndAdd();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        nextQsl();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Lets a call be typed while the grid has focus. Only Shift or Keypad may be held, and the key
// must give one character. An ASCII letter or digit is appended upper-cased, so "k" adds "K", and
// '-' or '/' adds "/". Anything else returns false, so the grid keeps its own keys such as the
// arrows.
bool TQslReceiveForm::typedIntoGrid(const QKeyEvent& key) {
    if (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    const QString text = key.text();
    if (text.size() != 1) return false;
    const QChar c = text[0];
    QString add;
    if (c.isLetterOrNumber() && c.unicode() < 0x80) add = c.toUpper();
    else if (c == QLatin1Char('-') || c == QLatin1Char('/')) add = QStringLiteral("/");
    else return false;
    call_->setText(call_->text() + add);
    refresh();
    return true;
}

// On the print view, Delete removes every line of the current line's call and is consumed.
bool TQslReceiveForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == grid_ && typedIntoGrid(key)) return true;
        if (watched == printView_ && key.key() == Qt::Key_Delete) {
            removePrintLine(printView_->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Any answer but Yes keeps the dialog open; closing empties the print list.
void TQslReceiveForm::reject() {
    // Closed without "Print" while cards wait: asked first.
    if (!session_.printList.empty() &&
        station_.messages().ask(MessageKind::Confirmation, "Already cards in print list !\r\nDo you really want to abort ?",
                                Buttons::YesNo) != Answer::Yes)
        return;
    session_.printList.clear();
    QDialog::reject();
}

}  // namespace orvane
