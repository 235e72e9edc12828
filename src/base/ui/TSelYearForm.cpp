/*
 * Runs the modal choice of one year, a run of years or a date range and writes it into a
 * PeriodRequest. SelectPeriod sets the title, the pages and the year list for the request's kind,
 * keeps a pointer to the request and runs exec(). accept() reads that pointer, writes the result
 * only when the input holds, and otherwise leaves the dialog open. SelectPeriodOpCont shows the
 * contest box and the operator list around one SelectPeriod call, reads both back into
 * PeriodOpCont and then hides them again. keepOneRun trims a multi-selection of years to one run,
 * and adjusting_ keeps it from acting on selection changes the code itself makes.
 */
#include "base/ui/TSelYearForm.h"

#include "base/ui/DateField.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/Messages.h"
#include "base/Clock.h"

namespace orvane {

namespace {

// Converts through DecodeDate's year, month and day parts; FromQDate below goes the other way
// through EncodeDate.
QDate ToQDate(DateTimeValue value) {
    CivilDate d = DecodeDate(value);
    return QDate(d.year, d.month, d.day);
}

DateTimeValue FromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

}  // namespace

TSelYearForm::TSelYearForm(PeriodDialogServices services, QWidget* parent)
    : QDialog(parent),
      s_(std::move(services)),
      pages_(new QTabWidget(this)),
      yearsPage_(new QWidget),
      periodPage_(new QWidget),
      years_(new QListWidget(yearsPage_)),
      from_(new DateField(periodPage_)),
      to_(new DateField(periodPage_)),
      contests_(new QCheckBox(QStringLiteral("incl. Contests"), this)),
      operators_(new QListWidget(this)),
      ok_(new QPushButton(QStringLiteral("Ok"), this)),
      escape_(new QPushButton(QStringLiteral("Escape"), this)) {
    setObjectName(QStringLiteral("TSelYearForm"));
    setWindowTitle(QStringLiteral("Select Period"));
    setModal(true);

    auto* yearsLayout = new QVBoxLayout(yearsPage_);
    yearsLayout->addWidget(years_);
    years_->setObjectName(QStringLiteral("YearList"));
    // Every selection change, including one made by setSelected in code, comes back to keepOneRun.
    connect(years_, &QListWidget::itemSelectionChanged, this, &TSelYearForm::keepOneRun);

    auto* periodLayout = new QVBoxLayout(periodPage_);
    for (auto [caption, edit] : {std::pair{"From", from_}, std::pair{"To", to_}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromLatin1(caption), periodPage_));
        // Dates before 1 January 1900 cannot be picked in either field.
        edit->setMinimumDate(QDate(1900, 1, 1));
        row->addWidget(edit, 1);
        periodLayout->addLayout(row);
    }
    periodLayout->addStretch(1);
    from_->setObjectName(QStringLiteral("From"));
    to_->setObjectName(QStringLiteral("To"));

    pages_->addTab(yearsPage_, QStringLiteral("Year(s)"));
    pages_->addTab(periodPage_, QStringLiteral("Period"));

    contests_->setObjectName(QStringLiteral("InclContests"));
    operators_->setObjectName(QStringLiteral("OperatorList"));
    contests_->hide();
    operators_->hide();

    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &TSelYearForm::accept);
    connect(escape_, &QPushButton::clicked, this, &TSelYearForm::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(escape_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(contests_);
    layout->addWidget(operators_);
    layout->addLayout(buttons);
    resize(300, 320);

    // A public member, so a caller may replace the list of further operators after construction.
    listOperators = s_.operators;
}

void TSelYearForm::keepOneRun() {
    // In single selection one row is already a run; while adjusting_ is set, the selection changes
    // come from this code itself.
    if (adjusting_ || years_->selectionMode() == QAbstractItemView::SingleSelection) return;
    std::vector<bool> selected;
    for (int i = 0; i < years_->count(); ++i) selected.push_back(years_->item(i)->isSelected());
    // The list is left alone when ContiguousRun returns the selection unchanged; otherwise every
    // row takes its new state with adjusting_ set, so the signals fired by setSelected do not
    // start this method again.
    std::vector<bool> run = ContiguousRun(selected);
    if (run == selected) return;
    adjusting_ = true;
    for (int i = 0; i < years_->count(); ++i) years_->item(i)->setSelected(run[static_cast<std::size_t>(i)]);
    adjusting_ = false;
}

bool TSelYearForm::SelectPeriod(PeriodRequest& request) {
    const bool oneYear = request.kind == PeriodKind::OneYear;
    setWindowTitle(oneYear ? QStringLiteral("Select year") : QStringLiteral("Select years/period"));
    years_->setSelectionMode(oneYear ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    // The Period tab (index 1) is hidden when a single year is asked for.
    pages_->setTabVisible(1, !oneYear);
    // PeriodFirst opens on the Period tab, every other kind on the years.
    pages_->setCurrentIndex(request.kind == PeriodKind::PeriodFirst ? 1 : 0);

    // The current UTC value is rounded down before it becomes a date, and neither field may go
    // past that day.
    const DateTimeValue today = std::floor(UtcNow(s_.clock));
    from_->setMaximumDate(ToQDate(today));
    to_->setMaximumDate(ToQDate(today));
    // InitialPickerDates picks the starting dates from the request's begin and end, bounded by
    // today.
    PickerDates dates = InitialPickerDates(request.begin, request.end, today);
    from_->setDate(ToQDate(dates.from));
    to_->setDate(ToQDate(dates.to));

    // adjusting_ is set while the list is cleared and refilled, so keepOneRun ignores the changes
    // on the half-built list.
    adjusting_ = true;
    years_->clear();
    for (int year : PeriodYears(s_.fileNames(), request.yearlyLogsOnly))
        years_->addItem(QString::number(year));
    adjusting_ = false;
    // With no year to offer, the error is shown and false returned without the dialog ever
    // opening.
    if (years_->count() == 0) {
        s_.messages.ask(MessageKind::Error, periodmsg::kNoQsoData, Buttons::AbortOnly);
        return false;
    }
    // The last row, the last year PeriodYears gave, starts current and selected.
    years_->setCurrentRow(years_->count() - 1);
    years_->item(years_->count() - 1)->setSelected(true);

    // request_ is set only for the length of exec(); once cleared, accept() falls through to a
    // plain close.
    request_ = &request;
    // The keyboard starts where the choice is made: the years, or the "From" date.
    if (pages_->currentIndex() == 1) {
        from_->setFocus();
        from_->lineEdit()->selectAll();
    } else {
        years_->setFocus();
    }
    const bool ok = exec() == QDialog::Accepted;
    request_ = nullptr;
    return ok;
}

void TSelYearForm::accept() {
    // Without a running request there is nothing to check or fill.
    if (!request_) return QDialog::accept();
    PeriodRequest& r = *request_;
    // The date fields count only when the Period tab is showing and the kind allows a range.
    if (pages_->currentIndex() == 1 && r.kind != PeriodKind::OneYear) {
        // A text that is no date keeps the dialog open with that text chosen for typing again.
        for (DateField* field : {from_, to_})
            if (!field->date().isValid()) {
                field->setFocus();
                field->lineEdit()->selectAll();
                return;
            }
        const DateTimeValue from = FromQDate(from_->date()), to = FromQDate(to_->date());
        // A range that begins after it ends shows the error and keeps the dialog open.
        if (BeginAfterEnd(from, to)) {
            s_.messages.error(periodmsg::kBeginAfterEnd);
            return;
        }
        r.begin = from;
        r.end = to;
        return QDialog::accept();
    }
    // Selected years are gathered in list order.
    std::vector<int> chosen;
    for (int i = 0; i < years_->count(); ++i)
        if (years_->item(i)->isSelected()) chosen.push_back(years_->item(i)->text().toInt());
    if (chosen.empty()) return;  // nothing to work on: the dialog stays
    if (r.kind == PeriodKind::OneYear) {
        // For one year the last selected row is taken, written as text; in single selection it is
        // the only one.
        r.year = std::to_string(chosen.back());
    } else {
        // The span runs from the first to the last selected year; with rows 2019, 2020 and 2021
        // selected that is YearsPeriod(2019, 2021).
        Period p = YearsPeriod(chosen.front(), chosen.back());
        r.begin = p.from;
        r.end = p.to;
    }
    QDialog::accept();
}

bool TSelYearForm::SelectPeriodOpCont(PeriodRequest& request, PeriodOpCont& extra) {
    contests_->show();
    contests_->setEnabled(extra.contestsOffered);
    // When contests are not offered the box is also unticked, so includeContests reads false
    // afterwards.
    if (!extra.contestsOffered) contests_->setChecked(false);
    operators_->clear();
    std::vector<std::string> names = listOperators ? listOperators() : std::vector<std::string>{};
    // Row 0 is the chief operator line; row i after it stands for names[i - 1].
    operators_->addItem(QString::fromLatin1(kChiefOperatorLine.data(), static_cast<int>(kChiefOperatorLine.size())));
    for (const std::string& n : names) operators_->addItem(QString::fromStdString(n));
    const std::string current = s_.currentOperator ? s_.currentOperator() : std::string();
    for (int i = 0; i < operators_->count(); ++i) {
        QListWidgetItem* item = operators_->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Row 0 is ticked when there is no current operator; any other row when SameOperator
        // matches it to the current one.
        const bool isCurrent = i == 0 ? current.empty() : SameOperator(names[static_cast<std::size_t>(i - 1)], current);
        item->setCheckState(isCurrent ? Qt::Checked : Qt::Unchecked);
    }
    // The list is shown only when at least one further operator follows the chief line.
    operators_->setVisible(operators_->count() > 1);

    // The answers are read back whether the dialog was confirmed or escaped; only the return value
    // tells the two apart.
    const bool ok = SelectPeriod(request);

    extra.includeContests = contests_->isChecked();
    std::vector<std::string> entries;
    for (int i = 0; i < operators_->count(); ++i) {
        // A single line is never shown, so it is never ticked.
        const bool ticked = operators_->count() > 1 && operators_->item(i)->checkState() == Qt::Checked;
        // One entry per row in row order: kUntickedOperator for an unticked row, an empty string
        // for the ticked chief line, else that operator's name.
        entries.push_back(!ticked ? std::string(kUntickedOperator) : i == 0 ? std::string() : names[static_cast<std::size_t>(i - 1)]);
    }
    extra.operators = OperatorFilter(std::move(entries));
    // The extras are hidden and re-enabled, so a later plain SelectPeriod shows neither.
    contests_->hide();
    contests_->setEnabled(true);
    operators_->hide();
    return ok;
}

}  // namespace orvane
