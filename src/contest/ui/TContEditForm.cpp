/*
 * Edits one contest log file (the stem plus .ORV) in a grid with one row per QSO index, plus one
 * empty row at the end for a new QSO. An edit only marks editedRow_. The row is stored through
 * StoreContestRow when the cursor leaves it, or on Enter, Escape, S, Find, recalculation, cross
 * check and Edit Full. A failed store keeps the cursor in that row. loading_ keeps cell changes
 * made by the code from counting as edits, and continents_ holds each row's continent beside its
 * cells.
 */
#include "contest/ui/TContEditForm.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QRadioButton>
#include <QGridLayout>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Station.h"
#include "app/StationServices.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "edit/ShortEditorRow.h"
#include "base/ui/ListCellDelegate.h"
#include "base/ui/QtMessages.h"
#include "contest/CheckLogRename.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "contest/ui/TSelectContestForm.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "edit/EditorLookups.h"
#include "edit/EditServices.h"
#include "log/LogFiles.h"

namespace orvane {

namespace {
// The headers are indexed by ContestColumn value, so their order must follow the enum.
constexpr std::array<const char*, kContestColumnCount> kHeaders{
    "Month", "Day", "UTC", "MHz", "Mode", "Call", "RST", "Number", "RST", "Number", "Multi 1", "Multi 2", "Points", "S",
    "R", "Country"};
int Col(ContestColumn c) { return static_cast<int>(c); }

// Month and mode are chosen from their lists; the other cells take what their fields hold, day,
// time and points in digits, and are written upper case.
QStringList ListOf(int column) {
    QStringList items;
    if (column == Col(ContestColumn::Month)) {
        for (int m = 1; m <= 12; ++m) items << FromCoreText(MonthName(m));
    } else if (column == Col(ContestColumn::Mode)) {
        for (const ModeInfo& m : kModes)
            if (!TrimBlanks(m.display).empty()) items << FromCoreText(TrimBlanks(m.display));
    }
    return items;
}

class CellDelegate final : public ListCellDelegate {
public:
    explicit CellDelegate(QObject* parent) : ListCellDelegate(ListOf, parent) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = ListCellDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) return editor;
        // The maximum lengths follow the column order of kHeaders; e.g. Call takes 15 characters,
        // Points 6, and S and R one each.
        static constexpr std::array<int, kContestColumnCount> kLimits{0, 2, 4, 3, 0, 15, 3, 19, 3, 19, 11, 11, 6, 1, 1, 7};
        const int column = index.column();
        line->setMaxLength(kLimits[static_cast<std::size_t>(column)]);
        if (column == Col(ContestColumn::Day) || column == Col(ContestColumn::Utc) || column == Col(ContestColumn::Points))
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        // setText moves the cursor to the end, so its position is saved and restored, and typing
        // can go on in the middle of the text.
        QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
            const int cursor = line->cursorPosition();
            line->setText(text.toUpper());
            line->setCursorPosition(cursor);
        });
        return editor;
    }
};

}  // namespace

TContEditForm::TContEditForm(Station& station, const std::string& stem, int position, QWidget* parent)
    : QDialog(parent), station_(station), stem_(UpperStem(stem)), fileName_(stem_ + ".ORV"),
      contest_(&ContestOfStem(stem_)) {
    // year_ keeps its default when the stem does not decode. It is passed to every store and to
    // the scored-contest choice.
    if (const auto f = DecodeStem(stem_)) year_ = f->year;
    setWindowTitle(QString::fromStdString("Edit contest log " + stem_));
    grid_ = new QTableWidget(0, kContestColumnCount);
    QStringList headers;
    for (const char* h : kHeaders) headers << QString::fromLatin1(h);
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* text, auto f) {
        auto* b = new QPushButton(QString::fromLatin1(text));
        // With autoDefault off, no button becomes the dialog's default, and Enter reaches
        // keyPressEvent.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, f);
        buttons->addWidget(b);
        return b;
    };
    button("&Undo", [this] { undoRow(); });
    button("&Delete QSO", [this] { deleteRow(); });
    button("&S", [this] { toggleSentQsl(); });
    button("&Find", [this] {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Call"), QLineEdit::Normal, {}, &ok);
        if (ok) find(ToCoreText(text));
    });
    // Only Selected recalculates the current row; All (further) goes on through the later rows and
    // may first offer to rename a check log.
    button("Only Selected", [this] { recalculate(false); });
    button("All (further)", [this] { recalculate(true); });
    // Start cross-checks from the first QSO, and Continue goes on from the row after the last hit.
    button("Start", [this] { crossCheck(true); });
    button("Continue", [this] { crossCheck(false); });
    button("&Edit Full", [this] { editFull(); });
    button("E&xit && Save", [this] { exitAndSave(); });
    layout->addLayout(buttons);
    resize(1100, 24 * (grid_->fontMetrics().height() + 4) + 120);

    // renameCheckLog uses this. The form is fixed to the file's year and starts on 1 January in
    // past mode when that year is not the current one. An empty list or a cancel gives no stem.
    chooseScoredContest = [this](int year) -> std::optional<std::string> {
        // "Select Contest" as for past work in the file's year, which stays fixed.
        const QDate today = QDate::currentDate();
        TSelectContestForm form(ContestMenuFilter::All, today, station_.contest().existingStems(),
                                station_.contest().runningStems(), station_.messages(), this);
        if (year != today.year()) {
            form.pastButton()->setChecked(true);
            form.pastDate()->setDate(QDate(year, 1, 1));
        }
        form.pastDate()->setEnabled(false);
        form.pastButton()->setEnabled(false);
        if (form.model().empty() || form.exec() != QDialog::Accepted || !form.selection()) return std::nullopt;
        return form.selection()->stem;
    };
    // Offers the hit's lines and returns the index of the one picked; crossCheck maps that index
    // to a row through hit.places.
    chooseLine = [this](const CrossCheckHit& hit) -> std::optional<int> {
        QStringList items;
        for (const std::string& line : hit.lines) items << FromCoreText(line);
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, FromCoreText(hit.title), QString(), items, 0, false, &ok);
        if (!ok) return std::nullopt;
        return static_cast<int>(items.indexOf(chosen));
    };
    grid_->setItemDelegate(new CellDelegate(grid_));
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Cells set by load, showRow or the recalculation arrive here too; loading_ keeps them
        // from marking the row as edited.
        if (loading_) return;
        editedRow_ = item->row();
        // A corrected call brings the country that goes with it.
        if (item->column() == Col(ContestColumn::Call)) fillCountry(item->row());
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == Col(ContestColumn::Country)) chooseCountry();
        if (column == Col(ContestColumn::Call)) showFurtherQsos();
        if (column == Col(ContestColumn::QslSent) || column == Col(ContestColumn::QslRcvd)) toggleQsl(column);
    });
    // A double click is not an edit trigger, so double clicks on the country, call and QSL cells
    // reach the handler above instead of opening an editor.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int previousColumn) {
        // The row is stored only when the cursor leaves the edited row. A failed store puts the
        // cursor back into that row, with loading_ set so that this handler ignores the move.
        if (loading_ || previousRow < 0 || row == previousRow || editedRow_ != previousRow) return;
        if (!storeRowAt(previousRow)) {
            loading_ = true;
            grid_->setCurrentCell(previousRow, previousColumn);
            loading_ = false;
        }
    });
    grid_->installEventFilter(this);
    load();
    // last is the last QSO row, the one before the empty row. A negative position, or one beyond
    // the empty row, selects it, or row 0 for an empty file; e.g. with 10 QSOs, position 10
    // selects the empty row and 11 selects row 9.
    const int last = grid_->rowCount() - 2;
    select(position < 0 || position > last + 1 ? std::max(last, 0) : position);
}

void TContEditForm::showRow(int row, const QsoRecord* record) {
    const ContestCells cells = record ? ContestRowCells(*record) : ContestCells{};
    for (int c = 0; c < kContestColumnCount; ++c) {
        auto* item = new QTableWidgetItem(FromCoreText(cells[static_cast<std::size_t>(c)]));
        grid_->setItem(row, c, item);
    }
    // continents_ grows with the grid, so every row shown has an entry; the entry of an empty row
    // is 0.
    if (static_cast<std::size_t>(row) >= continents_.size()) continents_.resize(static_cast<std::size_t>(row) + 1, 0);
    continents_[static_cast<std::size_t>(row)] = record ? record->continent : 0;
}

std::vector<QsoRecord> TContEditForm::readAll() {
    std::vector<QsoRecord> records;
    const int last = station_.logs().LastQsoIndexQuiet(fileName_);
    for (int i = 0; i <= last; ++i) {
        QsoRecord r;
        bool present = false;
        // A QSO that cannot be read, or is not present, becomes a record with an empty call, so
        // the indices still match the rows.
        if (!station_.logs().ReadQsoQuiet(r, fileName_, i, present) || !present) r.callSign.assign("");
        records.push_back(r);
    }
    return records;
}

void TContEditForm::load() {
    loading_ = true;
    // A missing file is reported, but loading goes on, and the grid then holds what readAll
    // returns.
    if (station_.logs().FindLogFile(fileName_) <= 0) station_.messages().error(conteditmsg::kOpenFailed);
    const std::vector<QsoRecord> records = readAll();
    grid_->setRowCount(static_cast<int>(records.size()) + 1);
    continents_.assign(records.size() + 1, 0);
    for (std::size_t i = 0; i < records.size(); ++i) showRow(static_cast<int>(i), &records[i]);
    showRow(static_cast<int>(records.size()), nullptr);
    editedRow_ = -1;
    loading_ = false;
}

void TContEditForm::select(int row) {
    // The row is clamped into the grid, the empty last row included, and the cursor goes to the
    // Call cell.
    row = std::clamp(row, 0, grid_->rowCount() - 1);
    grid_->setCurrentCell(row, static_cast<int>(ContestColumn::Call));
    grid_->scrollToItem(grid_->item(row, 0));
}

int TContEditForm::position() const { return grid_->currentRow(); }

ContestCells TContEditForm::cellsOf(int row) const {
    ContestCells cells;
    for (int c = 0; c < kContestColumnCount; ++c)
        if (const QTableWidgetItem* item = grid_->item(row, c)) cells[static_cast<std::size_t>(c)] = ToCoreText(item->text());
    return cells;
}

bool TContEditForm::storeRowAt(int row) {
    LogEditServices s = LogEditServicesOf(station_);
    const ContestStoreResult r = StoreContestRow(s, fileName_, year_, row, cellsOf(row), continents_[static_cast<std::size_t>(row)]);
    if (r.restored) {
        restoreRow(row);  // the stored QSO again: nothing is left to write
        return true;
    }
    if (!r.ok) {
        // On failure the cursor goes to the cell that StoreContestRow names, and loading_ keeps
        // that move from counting as leaving the row.
        loading_ = true;
        grid_->setCurrentCell(row, static_cast<int>(r.focus));
        loading_ = false;
        return false;
    }
    editedRow_ = -1;
    // Only a write into the last, empty row adds a row; storing an existing QSO keeps the row
    // count.
    if (r.written && row == grid_->rowCount() - 1) {
        // The new QSO is in the file: a new empty row follows it.
        loading_ = true;
        grid_->setRowCount(grid_->rowCount() + 1);
        showRow(grid_->rowCount() - 1, nullptr);
        loading_ = false;
    }
    return true;
}

bool TContEditForm::storeRow() {
    const int row = grid_->currentRow();
    // A current row with nothing edited counts as stored, so the callers go on.
    if (row < 0 || editedRow_ != row) return true;
    return storeRowAt(row);
}

void TContEditForm::undoRow() {
    if (grid_->currentRow() >= 0) restoreRow(grid_->currentRow());
}

void TContEditForm::restoreRow(int row) {
    QsoRecord r;
    bool present = false;
    loading_ = true;
    // Reads the stored QSO at this index again; a row the file cannot give, such as the empty row,
    // is cleared instead.
    if (station_.logs().ReadQsoQuiet(r, fileName_, row, present) && present) showRow(row, &r);
    else showRow(row, nullptr);
    loading_ = false;
    editedRow_ = -1;
}

void TContEditForm::deleteRow() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    // Deleting clears every cell and marks the row as edited; what the store makes of an empty row
    // is up to StoreContestRow.
    for (int c = 0; c < kContestColumnCount; ++c) grid_->item(row, c)->setText(QString());
    editedRow_ = row;
}

void TContEditForm::toggleSentQsl() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    QTableWidgetItem* item = grid_->item(row, static_cast<int>(ContestColumn::QslSent));
    item->setText(item->text().isEmpty() ? QStringLiteral("X") : QString());
    editedRow_ = row;
    // The toggle is stored at once and the cursor moves down, so pressing S again and again marks
    // one row after the next.
    if (storeRow()) select(row + 1);
}

void TContEditForm::find(const std::string& text, bool forward) {
    if (!storeRow()) return;
    const std::vector<QsoRecord> records = readAll();
    const int row = grid_->currentRow();
    // Forward searches start after the current row and backward ones before it, at row 0 at the
    // least; e.g. current row 5 gives 6 or 4.
    const std::size_t from = forward ? static_cast<std::size_t>(row + 1) : static_cast<std::size_t>(std::max(row - 1, 0));
    // A forward search that starts past the last QSO finds nothing.
    if (from >= records.size() && forward) return;
    if (const auto hit = FindCall(records, from, text, forward)) select(static_cast<int>(*hit));
}

bool TContEditForm::renameCheckLog() {
    // Only a check log is renamed, and only after a Yes to the question and a chosen scored
    // contest.
    if (!contest_->isCheckLog() ||
        station_.messages().ask(MessageKind::Confirmation, conteditmsg::kRenameQuestion, Buttons::YesNo) != Answer::Yes)
        return false;
    const std::optional<std::string> target = chooseScoredContest ? chooseScoredContest(year_) : std::nullopt;
    if (!target) return false;
    std::string warning;
    const CheckLogRenameResult r = RenameCheckLog(station_.logs(), station_.fs(), stem_, *target, warning);
    // A warning is shown even when the rename then succeeds.
    if (!warning.empty()) station_.messages().error(warning);
    if (!r.ok) {
        station_.messages().error(r.message);
        return false;
    }
    // After a rename the form works on the new file, while the rows of the grid stay as they were.
    stem_ = UpperStem(*target);
    fileName_ = stem_ + ".ORV";
    contest_ = &ContestOfStem(stem_);
    setWindowTitle(QString::fromStdString("Edit contest log " + stem_));
    return true;
}

int TContEditForm::recalculate(bool allFurther) {
    // Without a stored row or loaded country data, nothing is recalculated and 0 is returned.
    if (!storeRow() || !station_.countryData || !station_.countryData->loaded()) return 0;
    if (allFurther) (void)renameCheckLog();
    CheckContext context{contest_, {}};
    context.own.call = station_.ownCall;
    const CountryTables& tables = *station_.countryData->tables();
    // The own call is resolved with the contest's country list, as fillCountry does for the QSO
    // calls.
    ResolveCall(tables, context.own.call, "", context.own.country, contest_->countryList, nullptr);
    std::vector<QsoRecord> records = readAll();
    int row = grid_->currentRow();
    // All (further) started from the empty row or beyond begins at the first QSO.
    if (allFurther && row >= static_cast<int>(records.size())) row = 0;
    int done = 0;
    // The count returned is the number of rows stored. A deleted QSO ends Only Selected, and All
    // (further) skips it.
    for (; row >= 0 && row < static_cast<int>(records.size()); ++row) {
        if (records[static_cast<std::size_t>(row)].deleted()) {
            if (!allFurther) break;
            continue;
        }
        const RecalcResult r = RecalculateRecord(records, static_cast<std::size_t>(row), context, tables, station_.messages());
        // The row is marked as edited, so leaving it stores the entity shown.
        if (r.stop == RecalcStop::Country) {
            // The cell shows the resolved entity; the row is not written.
            loading_ = true;
            grid_->item(row, static_cast<int>(ContestColumn::Country))->setText(FromCoreText(records[static_cast<std::size_t>(row)].country.view()));
            loading_ = false;
            editedRow_ = row;
            select(row);
            return done;
        }
        loading_ = true;
        showRow(row, &records[static_cast<std::size_t>(row)]);
        loading_ = false;
        editedRow_ = row;
        // The cursor sits on Points while the row is stored; a failed store moves it to the
        // failing cell and ends the run.
        grid_->setCurrentCell(row, static_cast<int>(ContestColumn::Points));
        if (!storeRowAt(row)) return done;
        ++done;
        // A message or duplicate stop stays on its row; Only Selected with no stop moves on to the
        // next row.
        if (r.stop == RecalcStop::Message || r.stop == RecalcStop::Duplicate || !allFurther) {
            select(r.stop == RecalcStop::None ? row + 1 : row);
            return done;
        }
    }
    // When the loop runs out, row is the empty row, or the deleted QSO that ended Only Selected.
    select(row);
    return done;
}

std::optional<CrossCheckHit> TContEditForm::crossCheck(bool fromStart) {
    if (!storeRow()) return std::nullopt;
    const std::vector<QsoRecord> records = readAll();
    // crossFrom_ is where Continue resumes: the row after the last hit, or 0 again when no hit is
    // left.
    std::optional<CrossCheckHit> hit = NextCrossCheck(records, fromStart ? 0 : crossFrom_);
    if (!hit) {
        crossFrom_ = 0;
        return hit;
    }
    crossFrom_ = hit->row + 1;
    if (const std::optional<int> line = chooseLine ? chooseLine(*hit) : std::nullopt)
        select(static_cast<int>(hit->places[static_cast<std::size_t>(*line)]));
    return hit;
}

void TContEditForm::editFull() {
    if (!storeRow()) return;
    // switched_ is set before accept, so Edit Full can be told apart from Exit & Save, which
    // accepts as well.
    switched_ = true;
    accept();
}

void TContEditForm::exitAndSave() {
    if (storeRow()) accept();
}

void TContEditForm::fillCountry(int row) {
    std::shared_ptr<const CountryData> data = station_.countryData;
    const QTableWidgetItem* call = grid_->item(row, Col(ContestColumn::Call));
    // Nothing happens without a call cell or loaded country data, and an empty call leaves the
    // Country cell as it is.
    if (!call || !data || !data->loaded()) return;
    const std::string text(TrimBlanks(ToCoreText(call->text())));
    if (text.empty()) return;
    CountryResult result;
    ResolveCall(*data->tables(), UpperText(text), "", result, contest_->countryList, nullptr);
    loading_ = true;
    // With loading_ set, this change does not pass through the itemChanged handler again; the
    // change of the call has already marked the row as edited.
    grid_->item(row, Col(ContestColumn::Country))->setText(FromCoreText(result.prefix));
    loading_ = false;
    continents_[static_cast<std::size_t>(row)] = result.continent;
}

void TContEditForm::chooseCountry() {
    const int row = grid_->currentRow();
    std::shared_ptr<const CountryData> data = station_.countryData;
    const QTableWidgetItem* callItem = row >= 0 ? grid_->item(row, Col(ContestColumn::Call)) : nullptr;
    if (!countryChoice || !callItem || !data || !data->loaded()) return;
    const std::string call = UpperText(TrimBlanks(ToCoreText(callItem->text())));
    if (call.empty()) return;
    CountryResult result;
    ResolveCall(*data->tables(), call, "", result, contest_->countryList, nullptr);
    bool deleted = false;
    // countryChoice may change result; false leaves the row as it was.
    if (!countryChoice(this, result, call, deleted)) return;
    grid_->item(row, Col(ContestColumn::Country))->setText(FromCoreText(result.prefix));
    continents_[static_cast<std::size_t>(row)] = result.continent;
    editedRow_ = row;
}

void TContEditForm::showFurtherQsos() {
    const int row = grid_->currentRow();
    const LogEditServices s = LogEditServicesOf(station_);
    const QTableWidgetItem* callItem = row >= 0 ? grid_->item(row, Col(ContestColumn::Call)) : nullptr;
    if (!showWorkedAlso || !s.worked || !callItem) return;
    const std::string call = UpperText(TrimBlanks(ToCoreText(callItem->text())));
    if (call.empty()) return;
    std::vector<std::pair<int, int>> places;
    // Lines for every logged QSO with this call, each with its place, for showWorkedAlso.
    std::vector<std::string> lines = CallQsoLines(*s.worked, station_.logs(), call, &places);
    showWorkedAlso(CallQsosTitle(call), std::move(lines), std::move(places));
}

void TContEditForm::toggleQsl(int column) {
    const int row = grid_->currentRow();
    QTableWidgetItem* item = row >= 0 ? grid_->item(row, column) : nullptr;
    // Only the S and R columns toggle: X marks a set flag, and an empty cell an unset one.
    if (!item || (column != Col(ContestColumn::QslSent) && column != Col(ContestColumn::QslRcvd))) return;
    item->setText(item->text().isEmpty() ? QStringLiteral("X") : QString());
    editedRow_ = row;
}

bool TContEditForm::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is edited its editor has the keys; these reach the grid between edits.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Any key in a QSL cell toggles its mark; in the country cell it opens the choice.
        const int column = grid_->currentColumn();
        // A printable key without Ctrl or Alt counts as typed; e.g. Ctrl+F does not, and it
        // reaches the check below.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed && (column == Col(ContestColumn::QslSent) || column == Col(ContestColumn::QslRcvd))) {
            toggleQsl(column);
            return true;
        }
        if (typed && column == Col(ContestColumn::Country)) {
            chooseCountry();
            return true;
        }
        // Return, Enter, Escape and Ctrl+F go to keyPressEvent, so the grid's own handling of
        // these keys never runs.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
            (key->key() == Qt::Key_F && (key->modifiers() & Qt::ControlModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TContEditForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Escape saves and closes instead of rejecting the dialog.
    case Qt::Key_Escape: exitAndSave(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter stores the row and moves down; after a new QSO is written, the empty row just
        // added becomes current.
        if (storeRow()) select(grid_->currentRow() + 1);
        return;
    case Qt::Key_F:
        if (event->modifiers() & Qt::ControlModifier) {
            bool ok = false;
            const QString text = QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Call"), QLineEdit::Normal, {}, &ok);
            if (ok) find(ToCoreText(text));
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvane
