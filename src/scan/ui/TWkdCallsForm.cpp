/*
 * A modal window that pages through the worked index kCallListRows rows at a time, with the scroll
 * bar value as the page position. refill() rebuilds rows_ with FillCallListPage and mirrors rows_
 * into the grid. Selections and double clicks map grid rows to rows_ by index, so rows_ must match
 * what the grid shows. open() picks one of two modes: all calls with a search field, or only QSOs
 * with undefined countries with the complete country change. Edits leave the form as signals, and
 * each one is followed by refill().
 */
#include "scan/ui/TWkdCallsForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Station.h"
#include "awards/WorkedStatistics.h"
#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {
// Caps the number of QSOs that showCountry() collects.
constexpr int kWorkedCountryLines = 500;
}

TWkdCallsForm::TWkdCallsForm(Station& station, QWidget* parent) : QWidget(parent, Qt::Window), station_(station) {
    setWindowModality(Qt::ApplicationModal);
    // The grid has 12 columns. cells[0] is the call and cells[11] the country, as used by
    // showCountry() and changeCountry().
    grid_ = new QTableWidget(kCallListRows, 12, this);
    QStringList heads;
    for (std::string_view h : kCallListHeadings) heads << QString::fromLatin1(h.data(), static_cast<int>(h.size()));
    grid_->setHorizontalHeaderLabels(heads);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    search_ = new QLineEdit(this);
    // The validator accepts any text without spaces.
    search_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^ ]*")), search_));
    auto* edit = new QPushButton(QStringLiteral("&Edit selected QSO(s)"), this);
    showCountry_ = new QPushButton(QStringLiteral("&Show Country wkd"), this);
    change_ = new QPushButton(QStringLiteral("&Change selected country complete"), this);
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(grid_, 1);
    top->addWidget(scroll_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(search_);
    for (QPushButton* b : {edit, showCountry_, change_, exit}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(980, 470);
    // Every scroll bar value change refills the page. open() and refill() block this signal while
    // they adjust the range.
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { refill(); });
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) { search(t); });
    // After the edit the page is refilled and the same grid row is selected again.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row < 0 || row >= static_cast<int>(rows_.size())) return;
        const WorkedEntry e = rows_[static_cast<std::size_t>(row)].entry;
        emit editQso(e.fileIndex, e.recordIndex);
        refill();
        grid_->selectRow(row);
    });
    connect(edit, &QPushButton::clicked, this, [this] { editSelected(); });
    connect(showCountry_, &QPushButton::clicked, this, [this] { showCountry(); });
    connect(change_, &QPushButton::clicked, this, [this] { changeCountry(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// The scroll range depends on the mode. Signals are blocked so that setting the value to 1 does
// not refill before the mode and buttons are set; one explicit refill() follows at the end.
void TWkdCallsForm::open(bool undefinedOnly) {
    undefined_ = undefinedOnly;
    setWindowTitle(QString::fromLatin1(undefinedOnly ? kUndefinedCallsCaption.data() : kWorkedCallsCaption.data()));
    const std::size_t entries = undefinedOnly ? CountUndefined(station_.worked()) : station_.worked().count();
    const QSignalBlocker block(scroll_);
    scroll_->setRange(1, static_cast<int>(CallListMaximum(entries, kCallListRows)));
    scroll_->setPageStep(kCallListRows);
    scroll_->setValue(1);
    search_->setVisible(!undefinedOnly);
    search_->clear();
    showCountry_->setVisible(!undefinedOnly);
    change_->setVisible(undefinedOnly);
    refill();
    if (!undefinedOnly) search_->setFocus();
}

void TWkdCallsForm::refill() {
    // Blocking prevents a clamp of the value by setMaximum from re-entering refill(); the clamped
    // value is then used below.
    if (undefined_) {
        // A change of countries empties the list: the maximum follows.
        const QSignalBlocker block(scroll_);
        scroll_->setMaximum(static_cast<int>(CallListMaximum(CountUndefined(station_.worked()), kCallListRows)));
    }
    rows_ = FillCallListPage(station_.worked(), station_.logs(), undefined_, static_cast<std::size_t>(scroll_->value()));
    grid_->clearContents();
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (int c = 0; c < 12; ++c)
            grid_->setItem(static_cast<int>(r), c, new QTableWidgetItem(QString::fromLatin1(rows_[r].cells[static_cast<std::size_t>(c)].c_str())));
    grid_->resizeColumnsToContents();
    // The first row is selected after every refill.
    grid_->selectRow(0);
}

// An empty text leaves the position unchanged. The value is clamped to the maximum, and the row
// offset is chosen to match. For example, a match at 1000 with a maximum of 990 gives page 990 and
// selects row 10.
void TWkdCallsForm::search(const QString& text) {
    if (text.isEmpty()) return;
    const std::size_t at = CallListSearch(station_.worked(), text.toStdString());
    const int value = static_cast<int>(std::min<std::size_t>(at, static_cast<std::size_t>(scroll_->maximum())));
    scroll_->setValue(value);
    refill();
    grid_->selectRow(static_cast<int>(at) - value);
}

// Only rows present both in the grid and in rows_ are considered.
std::vector<CallListRow> TWkdCallsForm::selected() const {
    std::vector<CallListRow> out;
    for (int r = 0; r < grid_->rowCount() && r < static_cast<int>(rows_.size()); ++r)
        if (grid_->selectionModel()->isRowSelected(r, {})) out.push_back(rows_[static_cast<std::size_t>(r)]);
    return out;
}

// One row is edited directly. Several rows of one call go to Group Modify. Rows with different
// calls only produce a message and do not refill.
void TWkdCallsForm::editSelected() {
    const std::vector<CallListRow> rows = selected();
    if (rows.empty()) return;
    if (rows.size() == 1) {
        emit editQso(rows[0].entry.fileIndex, rows[0].entry.recordIndex);
    } else if (!SameCall(rows)) {
        station_.messages().information(callmsg::kDifferentCalls);
        return;
    } else {
        emit groupModify(PlacesOf(rows));
    }
    refill();
}

// Country 0 collects nothing. Collection stops at kWorkedCountryLines entries, and the signal is
// emitted only for more than one QSO, titled with the first selected row's country column.
void TWkdCallsForm::showCountry() {
    const std::vector<CallListRow> rows = selected();
    if (rows.empty()) return;
    const int country = rows[0].entry.country;
    std::vector<WorkedEntry> entries;
    if (country != 0)
        station_.worked().ForEachWorked([&](const WorkedEntry& e) {
            if (e.country == country) entries.push_back(e);
            return entries.size() < kWorkedCountryLines;
        });
    if (entries.size() > 1) emit qsosWanted("QSOs with country " + rows[0].cells[11], entries);
}

// Only the first selected row counts. Its trimmed country column is the old value, shown padded or
// cut to 5 characters in the question.
void TWkdCallsForm::changeCountry() {
    const std::vector<CallListRow> rows = selected();
    if (rows.empty()) return;
    const std::string old(TrimBlanks(rows[0].cells[11]));
    if (old.empty()) {
        station_.messages().error(callmsg::kEmptyCountry);
        return;
    }
    if (station_.messages().ask(MessageKind::Warning, callmsg::ChangeQuestion(PadOrCut(old, 5)), Buttons::YesAbort) != Answer::Yes)
        return;
    std::string prefix;
    // Stops when there is no chooser or the operator gives up.
    if (!chooseCountry || !chooseCountry(rows[0].cells[0], prefix)) return;
    CountryChange change{prefix, 0, ""};
    std::shared_ptr<const CountryTables> tables;
    if (station_.countryData) tables = station_.countryData->tables();
    // The continent is taken only for a valid entry; otherwise it keeps the 0 set just above.
    if (const int e = station_.statistics().EntryOfCountry(prefix); e > 0 && tables && e <= tables->entryCount())
        change.continent = tables->entry(e).continent;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    (void)ChangeCountryComplete(station_.worked(), station_.logs(), old, change);
    QApplication::restoreOverrideCursor();
    refill();
}

// Escape first clears a non-empty search field and closes the window only on the next press.
void TWkdCallsForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (search_->isVisible() && !search_->text().isEmpty()) {
            search_->clear();
            return;
        }
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orvane
