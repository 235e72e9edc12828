/*
 * A dialog that rewrites one chosen field across every log record of a group selection. The window
 * keeps a copy of the selection whose QSO and Contest flags follow the two check boxes. Choosing a
 * field sets the input's limits and append option. refill() then counts the concerned records and
 * lists the values the field holds now, through ScanGroupContents. Typing is filtered character by
 * character against the field's rules. OK hands field, text and overwrite/append mode to
 * GroupModify, and after success resets the window for the next field.
 */
#include "edit/ui/TGroupModifyForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "base/Messages.h"
#include "edit/GroupFields.h"

namespace orvane {

TGroupModifyForm::TGroupModifyForm(GroupModifyServices services, QWidget* parent)
    : QDialog(parent), s_(services) {
    setWindowTitle(QStringLiteral("Group Modify"));
    setObjectName(QStringLiteral("GroupModifyForm"));
    auto* layout = new QVBoxLayout(this);

    auto* warning = new QLabel(this);
    QStringList lines;
    // The warning is built from the lines of groupmsg::kCareful, joined one per row.
    for (std::string_view line : groupmsg::kCareful) lines << QString::fromLatin1(line.data(), static_cast<int>(line.size()));
    warning->setText(lines.join(QLatin1Char('\n')));
    warning->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    layout->addWidget(warning);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Log Field"), this), 0, 0);
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("LogField"));
    for (const GroupField& f : kGroupFields)
        field_->addItem(QString::fromLatin1(f.caption.data(), static_cast<int>(f.caption.size())));
    // No field is chosen at the start, so refill() keeps OK disabled until the operator picks one.
    field_->setCurrentIndex(-1);
    grid->addWidget(field_, 0, 1);
    qso_ = new QCheckBox(QStringLiteral("QSO"), this);
    contest_ = new QCheckBox(QStringLiteral("Contest"), this);
    grid->addWidget(qso_, 0, 2);
    grid->addWidget(contest_, 0, 3);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("ConcernedRecords"));
    grid->addWidget(count_, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Existing contents:"), this), 2, 0, 1, 4);
    list_ = new QListWidget(this);
    grid->addWidget(list_, 3, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("New Content"), this), 4, 0);
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("NewContent"));
    grid->addWidget(input_, 4, 1);
    overwrite_ = new QRadioButton(QStringLiteral("Overwrite"), this);
    append_ = new QRadioButton(QStringLiteral("Append"), this);
    overwrite_->setChecked(true);
    grid->addWidget(overwrite_, 4, 2);
    grid->addWidget(append_, 4, 3);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK - Modify all log records"), this);
    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    buttons->addWidget(ok_);
    buttons->addStretch();
    buttons->addWidget(exit_);
    layout->addLayout(buttons);

    // chooseField is also public for direct calls; it guards against the signal this connection
    // would otherwise re-enter with.
    connect(field_, &QComboBox::currentIndexChanged, this, [this](int index) { chooseField(index); });
    connect(qso_, &QCheckBox::toggled, this, [this] { refill(); });
    connect(contest_, &QCheckBox::toggled, this, [this] { refill(); });
    // textEdited fires only on the operator's typing, so the setText inside filterInput does not
    // call it again.
    connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) { filterInput(text); });
    connect(ok_, &QPushButton::clicked, this, [this] { (void)modify(); });
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
}

void TGroupModifyForm::prepare(const GroupSelection& selection) {
    selection_ = selection;
    // The blockers keep each of the following changes from running chooseField or refill on its
    // own; a single refill at the end recounts with the final state.
    const QSignalBlocker b1(qso_), b2(contest_), b3(field_);
    // Without a period both boxes are forced on and disabled below, so refill copies true into the
    // selection for both.
    qso_->setChecked(selection.byPeriod ? selection.qso : true);
    contest_->setChecked(selection.byPeriod ? selection.contest : true);
    qso_->setEnabled(selection.byPeriod);
    contest_->setEnabled(selection.byPeriod);
    field_->setCurrentIndex(-1);
    input_->clear();
    overwrite_->setChecked(true);
    refill();
}

void TGroupModifyForm::Open(const GroupSelection& selection) {
    prepare(selection);
    exec();
}

void TGroupModifyForm::chooseField(int field) {
    // A direct call leaves the combo box behind; setting it with signals blocked keeps
    // currentIndexChanged from calling chooseField a second time.
    if (field_->currentIndex() != field) {
        const QSignalBlocker block(field_);
        field_->setCurrentIndex(field);
    }
    // An index outside 0..kGroupFieldCount-1 (such as -1 for no field) counts as not appendable,
    // and Overwrite is then forced.
    const bool appendable = field >= 0 && field < kGroupFieldCount && kGroupFields[static_cast<std::size_t>(field)].appendable;
    append_->setEnabled(appendable);
    if (!appendable) overwrite_->setChecked(true);
    if (field >= 0 && field < kGroupFieldCount) input_->setMaxLength(kGroupFields[static_cast<std::size_t>(field)].length);
    input_->clear();
    refill();
}

void TGroupModifyForm::filterInput(const QString& typed) {
    const int field = field_->currentIndex();
    // filtering_ stops re-entry while the text is being replaced; with no field chosen there are
    // no rules to apply.
    if (filtering_ || field < 0) return;
    filtering_ = true;
    const std::string bytes = ToCoreText(typed);
    std::string kept;
    for (char c : bytes) {
        // A flag field holds only empty or "X": typing a first key gives "X", and typing onto an
        // existing "X" (two characters) clears it.
        if (kGroupFields[static_cast<std::size_t>(field)].input == GroupInput::Flag) {
            // Any key toggles the flag's input between empty and "X".
            kept = typed.size() > 1 || bytes.empty() ? std::string() : std::string("X");
            break;
        }
        // Each character is tested against its position in the text kept so far, so a rejected
        // character does not shift the positions that later characters are checked at.
        if (GroupCharAllowed(field, kept.size(), c)) kept.push_back(c);
    }
    const int cursor = input_->cursorPosition();
    input_->setText(FromCoreText(GroupInputText(field, kept)));
    // The cursor is clamped to the new length: typing a rejected character at position 5 of a
    // 4-character result leaves the cursor at 4.
    input_->setCursorPosition(std::min(cursor, static_cast<int>(input_->text().size())));
    filtering_ = false;
}

void TGroupModifyForm::refill() {
    // Reading the boxes here keeps selection_ in step after every toggle, before the scan uses it.
    selection_.qso = qso_->isChecked();
    selection_.contest = contest_->isChecked();
    list_->clear();
    const int field = field_->currentIndex();
    long records = 0;
    // With no field chosen the count reads 0 and the contents list stays empty.
    if (field >= 0) {
        const GroupContents c = ScanGroupContents(s_, selection_, field);
        records = c.records;
        for (const std::string& v : c.values) list_->addItem(FromCoreText(v));
    }
    count_->setText(QStringLiteral("Concerned log records: ") + QString::number(records));
    ok_->setEnabled(field >= 0);
}

GroupModifyResult TGroupModifyForm::modify() {
    const int field = field_->currentIndex();
    if (field < 0) return {};
    const GroupModifyResult r =
        GroupModify(s_, selection_, field, ToCoreText(input_->text()), append_->isChecked() && append_->isEnabled());
    if (r.done) {
        // Ready for the next field: nothing chosen, nothing typed.
        const QSignalBlocker block(field_);
        field_->setCurrentIndex(-1);
        input_->clear();
        overwrite_->setChecked(true);
        refill();
    }
    return r;
}

}  // namespace orvane
