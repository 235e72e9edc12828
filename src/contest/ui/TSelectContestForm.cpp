/*
 * Chooses a contest and its band, mode, period, numbering, time and check-log name, with every
 * choice held by SelectContestModel. Each widget signal passes its choice to the model and then
 * calls showContest(), which re-reads the model to set the check states and the file status line.
 * Picking a contest calls rebuildChoices(), which recreates the band, mode and period buttons from
 * the model's current items. existing_ and running_ feed both the status shown and the refusal
 * check. accept() stores the model's selection only when no refusal comes back.
 */
#include "contest/ui/TSelectContestForm.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Messages.h"
#include "contest/ContestCatalogue.h"

namespace orvane {

namespace {

// The oldest date past work may have: about 48 years back.
constexpr int kPastDays = 17750;

// Each button leaves both the group and the layout before it is deleted, so neither keeps a
// dangling pointer to it.
void ClearGroup(QButtonGroup* group, QVBoxLayout* layout) {
    for (QAbstractButton* b : group->buttons()) {
        group->removeButton(b);
        layout->removeWidget(b);
        delete b;
    }
}

}  // namespace

TSelectContestForm::TSelectContestForm(ContestMenuFilter filter, QDate today, std::set<std::string> existing,
                                       std::set<std::string> running, Messages& messages, QWidget* parent)
    : QDialog(parent),
      model_(std::make_unique<SelectContestModel>(filter, today.year(), today.month())),
      existing_(std::move(existing)),
      running_(std::move(running)),
      messages_(messages),
      today_(today) {
    setWindowTitle(QStringLiteral("Select Contest"));
    setObjectName(QStringLiteral("SelectContestForm"));

    contests_ = new QListWidget(this);
    contests_->setObjectName(QStringLiteral("ContestList"));
    // List rows follow the model's order, so a row index is what selectContest receives.
    for (const ContestDescriptor* d : model_->contests()) contests_->addItem(QString::fromLatin1(d->name.data(), d->name.size()));
    contests_->setMinimumWidth(260);

    bandBox_ = new QGroupBox(QStringLiteral("Band"), this);
    bandLayout_ = new QVBoxLayout(bandBox_);
    bands_ = new QButtonGroup(this);
    modeBox_ = new QGroupBox(QStringLiteral("Mode"), this);
    modeLayout_ = new QVBoxLayout(modeBox_);
    modes_ = new QButtonGroup(this);
    periodBox_ = new QGroupBox(QStringLiteral("Contest Periode"), this);
    periodLayout_ = new QVBoxLayout(periodBox_);
    periods_ = new QButtonGroup(this);

    auto* numberingBox = new QGroupBox(QStringLiteral("Numbering"), this);
    auto* numberingLayout = new QVBoxLayout(numberingBox);
    numberingGroup_ = new QButtonGroup(this);
    // Four numbering kinds: the button id, the index into numbering_ and the index into
    // kNumberingNames are the same number.
    for (int kind = 0; kind < 4; ++kind) {
        const std::string_view name = selectmsg::kNumberingNames[kind];
        numbering_[kind] = new QRadioButton(QString::fromLatin1(name.data(), name.size()), numberingBox);
        numberingGroup_->addButton(numbering_[kind], kind);
        numberingLayout->addWidget(numbering_[kind]);
    }

    auto* timeBox = new QGroupBox(QStringLiteral("Time"), this);
    auto* timeLayout = new QVBoxLayout(timeBox);
    now_ = new QRadioButton(QStringLiteral("Now (real-time work)"), timeBox);
    past_ = new QRadioButton(QStringLiteral("Past (off-line late data collection)"), timeBox);
    date_ = new QDateEdit(today, timeBox);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Past dates reach back kPastDays days before today and no later than today. The field stays
    // disabled until Past is chosen.
    date_->setDateRange(today.addDays(-kPastDays), today);
    date_->setCalendarPopup(true);
    date_->setEnabled(false);
    now_->setChecked(true);
    timeLayout->addWidget(now_);
    timeLayout->addWidget(past_);
    timeLayout->addWidget(date_);

    auto* nameRow = new QHBoxLayout;
    checkLog_ = new QLineEdit(QStringLiteral("XXXX"), this);
    checkLog_->setObjectName(QStringLiteral("CheckLogName"));
    checkLog_->setFixedWidth(70);
    // The validator allows five characters, one more than the name holds, so an overtyped
    // character gets in before the textEdited handler cuts the text back to four.
    checkLog_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]{0,5}")), checkLog_));
    checkLog_->installEventFilter(this);
    fileName_ = new QLabel(this);
    fileName_->setObjectName(QStringLiteral("ContestFileName"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("ContestFileStatus"));
    status_->setAutoFillBackground(true);
    nameRow->addWidget(new QLabel(QStringLiteral("Check log name:"), this));
    nameRow->addWidget(checkLog_);
    nameRow->addSpacing(16);
    nameRow->addWidget(new QLabel(QStringLiteral("File:"), this));
    nameRow->addWidget(fileName_);
    nameRow->addWidget(status_);
    nameRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSelectContestForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* choices = new QGridLayout;
    choices->addWidget(bandBox_, 0, 0, 2, 1);
    choices->addWidget(modeBox_, 0, 1);
    choices->addWidget(periodBox_, 1, 1);
    choices->addWidget(numberingBox, 2, 0, 1, 2);
    choices->addWidget(timeBox, 3, 0, 1, 2);
    auto* top = new QHBoxLayout;
    top->addWidget(contests_, 1);
    top->addLayout(choices);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(nameRow);
    layout->addWidget(buttons);

    connect(contests_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        // A row of -1, meaning no current item, is ignored.
        model_->selectContest(static_cast<std::size_t>(row));
        rebuildChoices();
    });
    connect(bands_, &QButtonGroup::idClicked, this, [this](int item) {
        // A band id is the index into bandItems assigned in rebuildChoices().
        model_->chooseBand(static_cast<std::size_t>(item));
        showContest();
    });
    connect(modes_, &QButtonGroup::idClicked, this, [this](int mode) {
        // Mode button ids are the mode values themselves.
        model_->chooseMode(mode);
        showContest();
    });
    connect(periods_, &QButtonGroup::idClicked, this, [this](int slot) {
        model_->choosePeriod(slot);
        showContest();
    });
    connect(numberingGroup_, &QButtonGroup::idClicked, this, [this](int kind) {
        model_->chooseNumbering(kind);
        showContest();
    });
    connect(now_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        // Back to Now the date returns to today, which also brings the model's year back through
        // dateChanged if the date had moved.
        date_->setDate(today_);
        date_->setEnabled(false);
        model_->setRealTime(true);
        showContest();
    });
    connect(past_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        date_->setEnabled(true);
        model_->setRealTime(false);
        showContest();
    });
    connect(date_, &QDateEdit::dateChanged, this, [this](QDate d) {
        // Only the year reaches the model; the day and the month are not used.
        model_->setYear(d.year());
        showContest();
    });
    connect(checkLog_, &QLineEdit::textEdited, this, [this](const QString& edited) {
        // Overwrite mode: a typed character replaces the one after it.
        const int cursor = checkLog_->cursorPosition();
        QString typed = edited;
        // Overwrite: with "ABCD" and the cursor at 0, typing "Z" gives "ZABCD" with the cursor at
        // 1. Removing 1 character at the cursor drops the "A", leaving "ZBCD".
        if (typed.size() > 4) typed.remove(cursor, typed.size() - 4);
        model_->typeCheckLogName(typed.left(4).toStdString());
        // The field shows the model's version of the name, with the cursor clamped to at most 4.
        checkLog_->setText(QString::fromStdString(model_->checkLogName()));
        checkLog_->setCursorPosition(std::min(cursor, 4));
        showContest();
    });

    // With an empty catalogue no contest is selected and the choice boxes stay empty.
    if (!model_->empty()) {
        contests_->setCurrentRow(0);
        rebuildChoices();
    }
}

TSelectContestForm::~TSelectContestForm() = default;

void TSelectContestForm::presetImport(const QString& key, QDate firstQso) {
    setWindowTitle(QStringLiteral("Select Contest for import of \"%1\"").arg(key));
    // An invalid date or today's date keeps real-time work. Any other date switches to Past, and
    // the toggled and dateChanged handlers pass both changes to the model.
    if (!firstQso.isValid() || firstQso == today_) return;
    past_->setChecked(true);
    date_->setDate(firstQso);
}

bool TSelectContestForm::eventFilter(QObject* watched, QEvent* event) {
    // The placeholder "XXXX" is typed over whole; a real name from its first character on.
    if (watched == checkLog_ && event->type() == QEvent::FocusIn) {
        // Deferred to run after the focus change has been handled, so the line edit's own focus
        // handling does not undo the selection or cursor set here.
        QTimer::singleShot(0, checkLog_, [this] {
            if (checkLog_->text() == QStringLiteral("XXXX")) checkLog_->selectAll();
            else checkLog_->setCursorPosition(0);
        });
    }
    return QDialog::eventFilter(watched, event);
}

void TSelectContestForm::rebuildChoices() {
    ClearGroup(bands_, bandLayout_);
    const auto& bandItems = model_->bandItems();
    for (std::size_t i = 0; i < bandItems.size(); ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(ContestBandLabel(bandItems[i]).data()), bandBox_);
        bands_->addButton(b, static_cast<int>(i));
        bandLayout_->addWidget(b);
    }
    // A fixed band leaves the box disabled, so its buttons cannot be clicked.
    bandBox_->setEnabled(model_->bandsEnabled());
    // A fixed band is drawn in green.
    bandBox_->setStyleSheet(model_->bandsEnabled() ? QString() : QStringLiteral("QRadioButton { color: green; }"));

    ClearGroup(modes_, modeLayout_);
    for (int mode : model_->modeItems()) {
        auto* b = new QRadioButton(QString::fromLatin1(ContestModeLabel(mode).data()), modeBox_);
        modes_->addButton(b, mode);
        modeLayout_->addWidget(b);
    }

    ClearGroup(periods_, periodLayout_);
    for (const PeriodItem& p : model_->periodItems()) {
        auto* b = new QRadioButton(QString::fromLatin1(p.name.data(), p.name.size()), periodBox_);
        periods_->addButton(b, p.slot);
        periodLayout_->addWidget(b);
    }
    // Contests without periods hide the period box.
    periodBox_->setVisible(!model_->periodItems().empty());

    // The check-log field is editable only for a check-log contest, but its text always comes from
    // the model.
    const bool checkLog = model_->contest().isCheckLog();
    checkLog_->setEnabled(checkLog);
    checkLog_->setText(QString::fromStdString(model_->checkLogName()));
    showContest();
}

void TSelectContestForm::showContest() {
    const auto chosen = model_->chosenBandItem();
    // Each band button is set with auto-exclusivity lifted while it is set, so that it can also be
    // unchecked.
    for (QAbstractButton* b : bands_->buttons()) {
        const bool on = chosen && bands_->id(b) == static_cast<int>(*chosen);
        b->setAutoExclusive(false);
        b->setChecked(on);
        b->setAutoExclusive(true);
    }
    // A mode or period without a matching button leaves its box's check state as it was.
    if (QAbstractButton* b = modes_->button(model_->mode())) b->setChecked(true);
    if (QAbstractButton* b = periods_->button(model_->periodSlot())) b->setChecked(true);
    // The model's numbering indexes numbering_ directly and must be 0 to 3.
    numbering_[model_->numbering()]->setChecked(true);
    showStatus();
}

void TSelectContestForm::showStatus() {
    fileName_->setText(QString::fromStdString(model_->stem() + ".ORV"));
    const ContestFileStatus st = model_->status(existing_, running_);
    const std::string_view text = ContestFileStatusText(st);
    status_->setText(QString::fromLatin1(text.data(), text.size()));
    // Existing shows lime, WillBeCreated yellow, and any other status magenta.
    const char* colour = st == ContestFileStatus::Existing        ? "lime"
                         : st == ContestFileStatus::WillBeCreated ? "yellow"
                                                                  : "magenta";
    status_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: black; }").arg(QLatin1String(colour)));
}

void TSelectContestForm::accept() {
    // With no contests at all, Ok acts as Cancel.
    if (model_->empty()) return QDialog::reject();
    // The status line is brought up to date with the state that the refusal check judges.
    showStatus();
    // On a refusal the error is shown and the dialog stays open; selection_ is set only when there
    // is none.
    if (const auto refusal = model_->refusal(existing_, running_)) {
        messages_.error(*refusal);
        return;
    }
    selection_ = model_->selection();
    QDialog::accept();
}

}  // namespace orvane
