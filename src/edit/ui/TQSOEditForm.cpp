/*
 * The short log editor: a table of kShortPageRows QSO rows of one yearly log, beside its own
 * scroll bar over positions 0..last+1, the extra position being the empty row for a new QSO. page_
 * holds the window's top, bottom, current position and last index; fillRows redraws the rows, the
 * scroll bar and the counters from it. Cell edits set modified_. Every move (row click, scroll
 * bar, keys, Find, year change, Edit Full, closing) first stores the current row through storeRow
 * and stays put if that fails. filling_ marks redraws so that the table's own signals are ignored
 * meanwhile. continents_ keeps a continent per row next to the visible cells, for storing.
 */
#include "edit/ui/TQSOEditForm.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "base/Clock.h"
#include "base/ui/ListCellDelegate.h"
#include "base/ui/QtMessages.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "edit/EditorLookups.h"
#include "edit/FullEditor.h"
#include "log/LogFiles.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

constexpr std::array<const char*, kShortColumnCount> kHeadings{
    "Mon.", "Day", "UTC", "MHz/kHz", "Mode", "Call", "RST Sent", "Rcvd", "Name", "QTH", "Remarks", "Manager", "QSL",
    "R",    "Country"};
// Maximum lengths per column; cellEdited cuts typed text to these.
constexpr std::array<int, kShortColumnCount> kLimits{3, 2, 4, 12, 6, 15, kReportCellLength, kReportCellLength, 12,
                                                     22, 39, 8, 1, 1, 7};
// Initial column widths in pixels, in column order.
constexpr std::array<int, kShortColumnCount> kWidths{44, 34, 44, 70, 54, 100, 80, 80, 90, 140, 200, 70, 34, 24, 60};


// Converts a column to the table index used by the arrays above.
int Col(ShortColumn c) { return static_cast<int>(c); }

// Month and mode are chosen from their lists.
QStringList ListOf(int column) {
    // Gives the delegate its choices: 12 month names for Month, every mode with a display text for
    // Mode, an empty list for the others.
    QStringList items;
    if (column == Col(ShortColumn::Month)) {
        for (int m = 1; m <= 12; ++m) items << FromCoreText(MonthName(m));
    } else if (column == Col(ShortColumn::Mode)) {
        for (const ModeInfo& m : kModes)
            if (!m.display.empty()) items << FromCoreText(m.display);
    }
    return items;
}

}  // namespace

TQSOEditForm::TQSOEditForm(LogEditServices services, const std::string& ownCall, QWidget* parent)
    : QDialog(parent), s_(services), ownCall_(ownCall) {
    setObjectName(QStringLiteral("QSOEditForm"));
    setWindowTitle(QStringLiteral("Edit Log - Short"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    year_ = new QComboBox(this);
    year_->setEditable(true);
    year_->setObjectName(QStringLiteral("Year"));
    number_ = new QLabel(this);
    of_ = new QLabel(this);
    top->addWidget(new QLabel(QStringLiteral("Year"), this));
    top->addWidget(year_);
    top->addWidget(new QLabel(QStringLiteral("QSO No."), this));
    top->addWidget(number_);
    top->addWidget(new QLabel(QStringLiteral("of"), this));
    top->addWidget(of_);
    top->addStretch();
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    grid_ = new QTableWidget(kShortPageRows, kShortColumnCount, this);
    grid_->setObjectName(QStringLiteral("Rows"));
    for (int c = 0; c < kShortColumnCount; ++c) {
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(kHeadings[static_cast<std::size_t>(c)])));
        grid_->setColumnWidth(c, kWidths[static_cast<std::size_t>(c)]);
    }
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    // The table's own scroll bar is off; the separate scroll_ covers the whole log rather than one
    // page.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setItemDelegate(new ListCellDelegate(ListOf, grid_));
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->installEventFilter(this);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    // Paging moves one row less than a page, so the last row of one page shows again at the top of
    // the next.
    scroll_->setPageStep(kShortPageRows - 1);
    middle->addWidget(grid_, 1);
    middle->addWidget(scroll_);
    layout->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(QStringLiteral("&Delete QSO"), this);
    undo_ = new QPushButton(QStringLiteral("&Undo"), this);
    auto* sent = new QPushButton(QStringLiteral("&S"), this);
    auto* findButton = new QPushButton(QStringLiteral("Find"), this);
    auto* full = new QPushButton(QStringLiteral("Edit Full"), this);
    auto* exit = new QPushButton(QStringLiteral("E&xit && Save"), this);
    auto* check = new QPushButton(QStringLiteral("Check countries"), this);
    auto* further = new QPushButton(QStringLiteral("Show further &QSOs"), this);
    // With autoDefault off, Enter reaches the event filter as a key rather than pressing one of
    // these buttons.
    for (QPushButton* b : {remove, undo_, sent, findButton, check, further, full, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(1220, 600);

    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) { cellEdited(row, column); });
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { rowChanged(row, previousRow); });
    // fillRows sets the value to page_.position while filling_ is set, so only the operator's
    // dragging or clicking moves the editor.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!filling_ && value != page_.position) moveTo(value);
    });
    connect(year_, &QComboBox::textActivated, this, [this](const QString& text) { takeYear(text); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteRow(); });
    connect(undo_, &QPushButton::clicked, this, [this] { undo(); });
    connect(sent, &QPushButton::clicked, this, [this] { toggleSent(); });
    connect(findButton, &QPushButton::clicked, this, [this] { find(); });
    connect(exit, &QPushButton::clicked, this, [this] { (void)exitAndSave(); });
    connect(check, &QPushButton::clicked, this, [this] { checkCountries(); });
    connect(further, &QPushButton::clicked, this, [this] { showFurtherQsos(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == Col(ShortColumn::Country)) chooseCountry();
        if (column == Col(ShortColumn::Call)) showFurtherQsos();
    });
    // Edit Full leaves only after the current row is stored; switched_ tells the caller to open
    // the full editor instead.
    connect(full, &QPushButton::clicked, this, [this] {
        if (!storeRow()) return;
        switched_ = true;
        accept();
    });
}

// Returns the position at closing so the caller can continue there.
int TQSOEditForm::Edit(const std::string& fileName, int position) {
    prepare(fileName, position);
    exec();
    return page_.position;
}

void TQSOEditForm::prepare(const std::string& fileName, int position) {
    switched_ = false;
    // The caption shows at most 25 characters of the station's call.
    setWindowTitle(QStringLiteral("Edit Log  ") + FromCoreText(std::string_view(ownCall_).substr(0, 25)));
    std::set<int> years;
    const LogFileTable& table = s_.logs.table();
    // Years come from the log file table: a name starting with "LOG_" followed by four digits,
    // such as "LOG_2023", gives 2023.
    for (int i = 1; i <= table.count(); ++i) {
        const std::string name = UpperName(table.at(i).name);
        if (name.rfind("LOG_", 0) == 0 && name.size() >= 8) {
            const std::string y = name.substr(4, 4);
            if (std::all_of(y.begin(), y.end(), IsAsciiDigit)) years.insert(std::stoi(y));
        }
    }
    int year = 0;
    // The requested file's year is read from characters 4 to 7 of its name; anything else leaves
    // year 0.
    if (fileName.size() >= 8 && std::all_of(fileName.begin() + 4, fileName.begin() + 8, IsAsciiDigit))
        year = std::stoi(fileName.substr(4, 4));
    // With no yearly log at all, the current year is offered and the editor starts on position 0.
    if (years.empty()) {
        year = s_.clock.now().date.year;
        position = 0;
    } else if (year == 0 || !years.count(year)) {
        year = *years.rbegin();
    }
    // The chosen year always appears in the list, even when it had no log yet.
    years.insert(year);
    {
        const QSignalBlocker block(year_);
        year_->clear();
        for (int y : years) year_->addItem(QString::number(y));
        year_->setCurrentText(QString::number(year));
    }
    year_number_ = year;
    // The file opened is always the yearly log name built from the year, not the name passed in.
    fileName_ = LogFiles::LogFileName(year);
    page_ = OpenShortPage(s_.logs.LastQsoIndexQuiet(fileName_), position);
    modified_ = false;
    fillRows();
}

void TQSOEditForm::fillRow(int row, const QsoRecord* rec) {
    const ShortCells cells = rec ? ShortRowCells(*rec) : ShortCells{};
    for (int c = 0; c < kShortColumnCount; ++c) {
        auto* item = new QTableWidgetItem(FromCoreText(cells[static_cast<std::size_t>(c)]));
        grid_->setItem(row, c, item);
    }
    // An empty row gets continent 0.
    continents_[static_cast<std::size_t>(row)] = rec ? rec->continent : 0;
}

void TQSOEditForm::fillRows() {
    filling_ = true;
    const QSignalBlocker block(grid_);
    for (int row = 0; row < kShortPageRows; ++row) {
        const int index = page_.top + row;
        QsoRecord rec;
        bool present = false;
        // A row is filled only inside the page and the log and when the record exists; everything
        // else shows blank cells.
        const bool shown = index <= page_.bottom && index <= page_.last &&
                           s_.logs.ReadQsoQuiet(rec, fileName_, index, present) && present;
        fillRow(row, shown ? &rec : nullptr);
    }
    // The range ends at last+1, the empty row: with last 41 (42 QSOs) it runs 0..42 and the
    // caption reads "of 42".
    scroll_->setRange(0, page_.last + 1);
    scroll_->setValue(page_.position);
    selectCurrent();
    showCounts();
    undo_->setEnabled(modified_);
    filling_ = false;
}

void TQSOEditForm::showCounts() {
    // Both counters are 1-based, so on the empty row of that log the caption reads "QSO No. 43 of
    // 42".
    number_->setText(QString::number(page_.position + 1) + QLatin1Char(' '));
    of_->setText(QString::number(page_.last + 1) + QLatin1Char(' '));
}

void TQSOEditForm::selectCurrent() {
    const QSignalBlocker block(grid_);
    // The cursor column is never left of Call: a cursor in Month, Day, UTC, frequency or Mode, or
    // none at all, moves to Call.
    const int column = std::max(grid_->currentColumn(), Col(ShortColumn::Call));
    grid_->setCurrentCell(page_.row(), column);
}

ShortCells TQSOEditForm::rowCells(int row) const {
    ShortCells cells;
    for (int c = 0; c < kShortColumnCount; ++c)
        if (const QTableWidgetItem* item = grid_->item(row, c)) cells[static_cast<std::size_t>(c)] = ToCoreText(item->text());
    return cells;
}

void TQSOEditForm::cellEdited(int row, int column) {
    if (filling_) return;
    QTableWidgetItem* item = grid_->item(row, column);
    if (!item) return;
    // The grid is not blocked here, so setText below raises cellChanged again; filling_ makes that
    // second call return at once.
    filling_ = true;
    std::string text = ToCoreText(item->text());
    const auto c = static_cast<ShortColumn>(column);
    // Text columns are kept in upper case.
    const bool upper = c == ShortColumn::Call || c == ShortColumn::Sent || c == ShortColumn::Rcvd ||
                       c == ShortColumn::Name || c == ShortColumn::Qth || c == ShortColumn::Remarks ||
                       c == ShortColumn::Manager || c == ShortColumn::Country;
    if (upper) UpperTextInPlace(text);
    // A QSL mark holds "X" for any non-blank entry, otherwise nothing.
    if (c == ShortColumn::QslSent || c == ShortColumn::QslReceived) text = TrimBlanks(text).empty() ? "" : "X";
    // A 16-character call is cut to 15, the Call limit.
    text = text.substr(0, static_cast<std::size_t>(kLimits[static_cast<std::size_t>(column)]));
    item->setText(FromCoreText(text));
    // A call typed anew takes the country it resolves to.
    if (c == ShortColumn::Call) {
        // Without loaded country data, the Country cell and continent are left as they were.
        std::shared_ptr<const CountryData> data = s_.countryData;
        if (data && data->loaded()) {
            CountryResult result;
            ResolveCall(*data->tables(), TrimBlanks(text), {}, result, 0);
            grid_->setItem(row, Col(ShortColumn::Country), new QTableWidgetItem(FromCoreText(result.prefix)));
            continents_[static_cast<std::size_t>(row)] = result.continent;
        }
    }
    modified_ = true;
    undo_->setEnabled(true);
    filling_ = false;
}

void TQSOEditForm::rowChanged(int row, int previousRow) {
    // Redraws (filling_), re-selecting the same row and clearing the selection (-1) are ignored.
    if (filling_ || row == previousRow || row < 0) return;
    const int target = page_.top + row;
    // Rows below the empty row cannot be chosen, and an unsaved row that fails to store keeps the
    // cursor; both put the selection back without signals.
    if (target > page_.last + 1 || (modified_ && !storeRow())) {
        const QSignalBlocker block(grid_);
        grid_->setCurrentCell(page_.row(), grid_->currentColumn());
        return;
    }
    // The "Worked also" list belongs to the QSO it was opened for, so it closes when the position
    // changes.
    if (target != page_.position) closeWorkedAlso();
    page_ = ScrollShortPage(page_, target);
    fillRows();
}

bool TQSOEditForm::storeRow() {
    // Nothing edited means nothing to store and the move may go on.
    if (!modified_) return true;
    const ShortStoreResult r =
        StoreShortRow(s_, fileName_, year_number_, page_.position, rowCells(page_.row()), continents_[static_cast<std::size_t>(page_.row())]);
    if (!r.ok) {
        // When the store put the record back, the edits are dropped and the row shows the file's
        // contents again.
        if (r.restored) {
            modified_ = false;
            fillRows();
            return false;
        }
        // Otherwise the cursor goes to the column the store rejected, opening its choice list when
        // asked, and the edits stay for correction.
        const QSignalBlocker block(grid_);
        grid_->setCurrentCell(page_.row(), Col(r.focus));
        if (r.openList) grid_->editItem(grid_->item(page_.row(), Col(r.focus)));
        return false;
    }
    modified_ = false;
    // Storing on the empty row adds a QSO, so the last index is read again.
    page_.last = s_.logs.LastQsoIndexQuiet(fileName_);
    // The page bottom never passes last+1, the new empty row.
    page_.bottom = std::min(page_.top + kShortPageRows - 1, page_.last + 1);
    fillRows();
    return true;
}

void TQSOEditForm::moveTo(int position) {
    if (!storeRow()) {
        // The scroll bar goes back to the current position without emitting, so valueChanged does
        // not call moveTo again.
        const QSignalBlocker block(scroll_);
        scroll_->setValue(page_.position);
        return;
    }
    if (position != page_.position) closeWorkedAlso();
    page_ = ScrollShortPage(page_, position);
    fillRows();
}

void TQSOEditForm::closeWorkedAlso() {
    // The hook is called only when this form opened the list.
    if (workedShown_ && hideWorkedAlso) hideWorkedAlso();
    workedShown_ = false;
}

// Every way of closing the dialog passes through done, so the list is closed in each case.
void TQSOEditForm::done(int result) {
    closeWorkedAlso();
    QDialog::done(result);
}

bool TQSOEditForm::exitAndSave() {
    // While the country check runs, Exit only asks it to stop; the check loop sees stopChecking_
    // at its next pause.
    if (checking_) {
        stopChecking_ = true;
        return false;
    }
    if (!storeRow()) return false;
    accept();
    return true;
}

void TQSOEditForm::reject() {
    // Escape and the close button store first; a failed store keeps the dialog open.
    if (storeRow()) QDialog::reject();
}

void TQSOEditForm::toggleSent() {
    QTableWidgetItem* item = grid_->item(page_.row(), Col(ShortColumn::QslSent));
    // A row without a call is left alone.
    if (!item || TrimBlanks(ToCoreText(grid_->item(page_.row(), Col(ShortColumn::Call))->text())).empty()) return;
    {
        // Blocked, so cellEdited does not run for this change; modified_ is set by hand below.
        const QSignalBlocker block(grid_);
        item->setText(item->text().isEmpty() ? QStringLiteral("X") : QString());
    }
    modified_ = true;
    // The next QSO comes up after storing, ready for the next mark; at the last QSO or on the
    // empty row the row is only stored.
    if (page_.position < page_.last) moveTo(page_.position + 1);
    else (void)storeRow();
}

void TQSOEditForm::deleteRow() {
    // The cells are blanked without cellEdited, so no country is resolved; the blank row is what
    // storeRow hands on when the row is next stored.
    const QSignalBlocker block(grid_);
    for (int c = 0; c < kShortColumnCount; ++c) grid_->item(page_.row(), c)->setText(QString());
    modified_ = true;
    undo_->setEnabled(true);
}

void TQSOEditForm::undo() {
    // Dropping modified_ lets fillRows read the row back from the file unchanged.
    modified_ = false;
    fillRows();
}

void TQSOEditForm::takeYear(const QString& text) {
    // A failed store puts the previous year back into the box without signals.
    if (!storeRow()) {
        const QSignalBlocker block(year_);
        year_->setCurrentText(QString::number(year_number_));
        return;
    }
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // Text that is not a year from 1950 to 2050 is ignored and the current log stays open.
    if (!ok || year < 1950 || year > 2050) return;
    const std::string name = LogFiles::LogFileName(year);
    // Only a year with neither QSOs nor an entry in the log table asks before a new log is opened;
    // answering No restores the previous year.
    if (s_.logs.LastQsoIndexQuiet(name) < 0 && s_.logs.FindLogFile(name) == 0) {
        const std::string question = "Open new QSO log for " + std::to_string(year) + " ?";
        if (s_.messages.ask(MessageKind::Confirmation, question, Buttons::YesNo) != Answer::Yes) {
            const QSignalBlocker block(year_);
            year_->setCurrentText(QString::number(year_number_));
            return;
        }
        // The year is added to the list once.
        if (year_->findText(QString::number(year)) < 0) year_->addItem(QString::number(year));
    }
    year_number_ = year;
    fileName_ = name;
    // The new year's log opens at its first position.
    page_ = OpenShortPage(s_.logs.LastQsoIndexQuiet(fileName_), 0);
    fillRows();
}

void TQSOEditForm::find() {
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Call"), QLineEdit::Normal,
                                               QString(), &ok);
    if (!ok) return;
    // The search goes down from the current QSO, but upward from the last QSO or the empty row.
    const bool down = page_.position < page_.last;
    const int hit = FindCallInLog(s_.logs, fileName_, page_.position, down, ToCoreText(text));
    if (hit >= 0) moveTo(hit);
}

void TQSOEditForm::showFurtherQsos() {
    if (!showWorkedAlso || !s_.worked) return;
    QsoRecord rec;
    bool present = false;
    // The record is read from the file, so an unsaved change of the call is not used; on the empty
    // row nothing is shown.
    if (!s_.logs.ReadQsoQuiet(rec, fileName_, page_.position, present) || !present) return;
    std::vector<std::pair<int, int>> places;
    std::vector<std::string> lines = CallQsoLines(*s_.worked, s_.logs, rec.callSign.view(), &places);
    showWorkedAlso(CallQsosTitle(rec.callSign.view()), std::move(lines), std::move(places));
    workedShown_ = true;
}

void TQSOEditForm::chooseCountry() {
    const int row = page_.row();
    const QTableWidgetItem* callItem = grid_->item(row, Col(ShortColumn::Call));
    std::shared_ptr<const CountryData> data = s_.countryData;
    if (!countryChoice || !callItem || TrimBlanks(ToCoreText(callItem->text())).empty() || !data || !data->loaded()) return;
    const std::string call(TrimBlanks(ToCoreText(callItem->text())));
    CountryResult result;
    ResolveCall(*data->tables(), call, {}, result, 0);
    bool deleted = false;
    if (!countryChoice(this, result, call, deleted)) return;
    // The grid is not blocked, so filling_ keeps cellEdited from treating the new Country cell as
    // a typed edit.
    filling_ = true;
    grid_->setItem(row, Col(ShortColumn::Country), new QTableWidgetItem(FromCoreText(result.prefix)));
    filling_ = false;
    continents_[static_cast<std::size_t>(row)] = result.continent;
    modified_ = true;
    undo_->setEnabled(true);
}

void TQSOEditForm::checkCountries() {
    std::shared_ptr<const CountryData> data = s_.countryData;
    if (!countryChoice || checking_ || !data || !data->loaded()) return;
    checking_ = true;
    stopChecking_ = false;
    // These guards reset checking_ and the wait cursor on every way out of the loop, including the
    // breaks.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checking_};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // From the empty row the check starts at the first QSO.
    int position = page_.position > page_.last ? 0 : page_.position;
    for (int passed = 1; position <= page_.last; ++position, ++passed) {
        moveTo(position);
        if (page_.position != position) break;  // the row before could not be stored
        const int row = page_.row();
        QsoRecord rec;
        // Call and country are taken from the visible cells, which match the file after the store
        // done by moveTo.
        if (const QTableWidgetItem* item = grid_->item(row, Col(ShortColumn::Call))) rec.callSign.assign(TrimBlanks(ToCoreText(item->text())));
        if (const QTableWidgetItem* item = grid_->item(row, Col(ShortColumn::Country))) rec.country.assign(TrimBlanks(ToCoreText(item->text())));
        CountryResult result;
        // Rows without a call are skipped; the dialog appears only where CountryNeedsDecision asks
        // for one.
        if (rec.callSign.length != 0 && CountryNeedsDecision(*data->tables(), rec, result)) {
            bool deleted = false;
            // The wait cursor is lifted while the operator decides, then set again.
            QApplication::restoreOverrideCursor();
            const bool decided = countryChoice(this, result, rec.callSign.str(), deleted);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (!decided) break;
            filling_ = true;
            grid_->setItem(row, Col(ShortColumn::Country), new QTableWidgetItem(FromCoreText(result.prefix)));
            filling_ = false;
            continents_[static_cast<std::size_t>(row)] = result.continent;
            modified_ = true;
            // Each decision is stored at once; a failed store ends the check on that row.
            if (!storeRow()) break;
        }
        // After every kShortPageRows QSOs, pending events are handled, so an Exit press can be
        // seen.
        if (passed % kShortPageRows == 0) {
            QApplication::processEvents();
            if (stopChecking_) break;
        }
    }
    if (stopChecking_) (void)exitAndSave();
}

bool TQSOEditForm::eventFilter(QObject* watched, QEvent* event) {
    // Keys of an open cell editor go to the editor, not here.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A printable key without Ctrl in the Country column opens the country dialog instead of
        // typing into the cell.
        if (grid_->currentColumn() == Col(ShortColumn::Country) && !key->text().isEmpty() &&
            key->text().at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            chooseCountry();
            return true;
        }
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // On the empty row of a log with last 41 (position 42), storing a new QSO makes
                // last 42, so the cursor moves on to the new empty row at 43; a failed store keeps
                // it where it is.
                if (storeRow() && page_.position <= page_.last) moveTo(page_.position + 1);
                return true;
            // Escape stores and closes through exitAndSave, including the stop request during a
            // country check.
            case Qt::Key_Escape: (void)exitAndSave(); return true;
            case Qt::Key_Down: moveTo(page_.position + 1); return true;
            case Qt::Key_Up: moveTo(page_.position - 1); return true;
            case Qt::Key_PageDown: moveTo(page_.position + scroll_->pageStep()); return true;
            case Qt::Key_PageUp: moveTo(page_.position - scroll_->pageStep()); return true;
            // Only Ctrl+F searches; a plain F goes on to the base handling.
            case Qt::Key_F:
                if (key->modifiers() & Qt::ControlModifier) {
                    find();
                    return true;
                }
                break;
            default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
