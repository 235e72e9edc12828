#include "qsl/ui/TQslPrintForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <set>

#include "app/Station.h"
#include "base/DateTime.h"
#include "base/ui/DateField.h"
#include "base/ui/QtMessages.h"

namespace orvane {

namespace {

QDate ToQDate(double value) {
    const CivilDate d = DecodeDate(value);
    return QDate(d.year, d.month, d.day);
}

double FromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

}  // namespace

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
    list_->setFont(QFont(QStringLiteral("Monospace")));
    layout->addWidget(list_, 1);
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
    auto* exportButton = new QPushButton(QStringLiteral("Export"), this);
    bottom->addWidget(exportButton);
    auto* printButton = new QPushButton(QStringLiteral("Print"), this);
    bottom->addWidget(printButton);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (exportList && !session_.printList.empty()) exportList();
    });
    layout->addLayout(bottom);

    connect(collect_, &QPushButton::clicked, this, [this] { collect(); });
    connect(removeSelected, &QPushButton::clicked, this, [this] { removeLines(true); });
    connect(removeOthers, &QPushButton::clicked, this, [this] { removeLines(false); });
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (session_.printList.empty()) return;
        if (print && print(startColumn(), startRow())) accept();
    });
    resize(700, 500);
}

void TQslPrintForm::setSelectionEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{begin_, end_, normal_, contest_, choice_, collect_}) w->setEnabled(on);
}

void TQslPrintForm::OpenFilled(int perRow, int perColumn, int qsosPerCard) {
    q_ = std::max(qsosPerCard, 1);
    setSelectionEnabled(false);
    startColumn_->setRange(1, std::max(perRow, 1));
    startRow_->setRange(1, std::max(perColumn, 1));
    startColumn_->setEnabled(perRow > 1);
    startRow_->setEnabled(perColumn > 1);
    showList();
    if (list_->count() > 0) list_->setCurrentRow(0);
}

void TQslPrintForm::Open(double lastPrint, int perRow, int perColumn, int qsosPerCard) {
    q_ = std::max(qsosPerCard, 1);
    setSelectionEnabled(true);
    session_.printList.clear();
    const double today = std::floor(UtcNow(station_.clock()));
    end_->setDate(ToQDate(today));
    begin_->setDate(ToQDate(std::min(std::floor(lastPrint) + 1, today)));
    startColumn_->setRange(1, std::max(perRow, 1));
    startRow_->setRange(1, std::max(perColumn, 1));
    startColumn_->setEnabled(perRow > 1);
    startRow_->setEnabled(perColumn > 1);
    showList();
}

int TQslPrintForm::startColumn() const { return startColumn_->value(); }
int TQslPrintForm::startRow() const { return startRow_->value(); }
double TQslPrintForm::endDate() const { return end_->date().isValid() ? FromQDate(end_->date()) : 0; }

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

void TQslPrintForm::removeLines(bool selected) {
    std::set<std::string> calls;
    const std::vector<PrintListLine> lines = session_.printList.lines();
    for (int i = 0; i < list_->count() && i < static_cast<int>(lines.size()); ++i)
        if (list_->item(i)->isSelected() == selected) calls.insert(lines[static_cast<std::size_t>(i)].call);
    for (const std::string& call : calls) session_.printList.removeCall(call);
    showList();
}

void TQslPrintForm::showList() {
    list_->clear();
    for (const PrintListLine& line : session_.printList.lines()) list_->addItem(FromCoreText(line.text));
    count_->setText(QStringLiteral("%1 QSOs, %2 cards")
                        .arg(session_.printList.entries().size())
                        .arg(session_.printList.cards(q_)));
}

}  // namespace orvane
