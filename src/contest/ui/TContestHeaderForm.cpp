/*
 * Builds the contest header dialog and reads it back. The constructor creates one named editor per
 * header value, filled from the given values, and disables the ones the contest's field rules
 * leave out. values() starts from a copy of those values and overwrites each field by finding its
 * editor again by object name, so the names used in the constructor and in values() must match
 * exactly. Disabled editors read back as empty strings, and off-time rows read back only when
 * complete.
 */
#include "contest/ui/TContestHeaderForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cstdio>

#include "base/ui/QtMessages.h"

namespace orvane {

namespace {

QString Text(const std::string& s) { return FromCoreText(s); }

}  // namespace

// The text is set before the maximum length, so Qt cuts a longer stored value down to `max`
// characters when the dialog opens.
QLineEdit* TContestHeaderForm::line(const QString& name, const std::string& value, int max) {
    auto* e = new QLineEdit(Text(value), this);
    e->setObjectName(name);
    e->setMaxLength(max);
    return e;
}

// The combo is editable, so setCurrentText shows a value even if it is not among the offered
// items. With `withEmpty`, a blank first item lets the user clear the choice.
QComboBox* TContestHeaderForm::combo(const QString& name, std::span<const std::string_view> offered,
                                     const std::string& value, bool withEmpty) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setEditable(true);
    if (withEmpty) c->addItem(QString());
    for (std::string_view v : offered) c->addItem(FromCoreText(v));
    c->setCurrentText(Text(value));
    return c;
}

TContestHeaderForm::TContestHeaderForm(const ContestDescriptor& contest, const ContestHeaderValues& v, QWidget* parent)
    : QDialog(parent), base_(v) {
    setObjectName(QStringLiteral("ContestHeaderForm"));
    setWindowTitle(FromCoreText(kHeaderWindowTitle));
    // The rules decide which of mode, overlay, the two IOTA combos and the specific field are
    // enabled. values() relies on those enabled states.
    const HeaderFieldRules rules = HeaderFieldsOf(contest);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Contest"), line(QStringLiteral("HeaderContest"), v.contest, 40));
    form->addRow(QStringLiteral("ARRL-Section"), line(QStringLiteral("HeaderSection"), v.section, 20));
    form->addRow(QStringLiteral("Call"), line(QStringLiteral("HeaderCall"), v.call, 15));
    form->addRow(QStringLiteral("Operator Calls (separated by blanks)"),
                 line(QStringLiteral("HeaderOperators"), v.operators, 250));
    form->addRow(QStringLiteral("Club"), line(QStringLiteral("HeaderClub"), v.club, 60));

    auto* category = new QHBoxLayout;
    category->addWidget(combo(QStringLiteral("CategoryOperator"), kOperatorCategories, v.categoryOperator, false));
    category->addWidget(combo(QStringLiteral("CategoryBand"), kBandCategories, v.categoryBand, false));
    category->addWidget(combo(QStringLiteral("CategoryPower"), kPowerCategories, v.categoryPower, false));
    // When mode is not enabled, the combo starts blank and disabled. values() then stores an empty
    // mode, whatever the stored value was.
    QComboBox* mode = combo(QStringLiteral("CategoryMode"), kModeCategories, rules.modeEnabled ? v.categoryMode : "", true);
    mode->setEnabled(rules.modeEnabled);
    category->addWidget(mode);
    form->addRow(QStringLiteral("Category"), category);
    QLineEdit* overlay = line(QStringLiteral("HeaderOverlay"), v.overlay, 20);
    overlay->setEnabled(rules.overlayEnabled);
    form->addRow(QStringLiteral("Overlay"), overlay);
    form->addRow(QStringLiteral("Assisted"), combo(QStringLiteral("CategoryAssisted"), kAssistedCategories, v.assisted, true));
    // An empty stored DXpedition or time category opens on a default choice rather than on blank.
    QComboBox* dx = combo(QStringLiteral("CategoryDxpedition"), kDxpeditionCategories,
                          v.dxpedition.empty() ? "NON-DXPEDITION" : v.dxpedition, false);
    QComboBox* time = combo(QStringLiteral("CategoryTime"), kTimeCategories, v.time.empty() ? "24-HOURS" : v.time, false);
    dx->setEnabled(rules.iotaFields);
    time->setEnabled(rules.iotaFields);
    auto* iota = new QHBoxLayout;
    iota->addWidget(dx);
    iota->addWidget(time);
    form->addRow(QStringLiteral("DXpedition, Time"), iota);
    QLineEdit* specific = line(QStringLiteral("HeaderSpecific"), v.specific, 40);
    // The specific field is usable only when the contest supplies a label, and that label replaces
    // "Specific" in the row caption.
    specific->setEnabled(!rules.specificLabel.empty());
    form->addRow(rules.specificLabel.empty() ? QStringLiteral("Specific") : Text(rules.specificLabel), specific);
    form->addRow(QStringLiteral("Name"), line(QStringLiteral("HeaderName"), v.name, contestarea::kTextMax));
    form->addRow(QStringLiteral("E-mail"), line(QStringLiteral("HeaderEmail"), v.email, contestarea::kTextMax));
    // One row per element of the address and soapbox arrays. The first row is captioned and the
    // rest are left blank, and the numbered object names start at 1.
    for (std::size_t i = 0; i < v.address.size(); ++i)
        form->addRow(i == 0 ? QStringLiteral("Address") : QString(),
                     line(QStringLiteral("HeaderAddress%1").arg(i + 1), v.address[i], contestarea::kTextMax));
    for (std::size_t i = 0; i < v.soapbox.size(); ++i)
        form->addRow(i == 0 ? QStringLiteral("Soap text") : QString(),
                     line(QStringLiteral("HeaderSoapbox%1").arg(i + 1), v.soapbox[i], contestarea::kSoapboxMax));

    auto* off = new QGroupBox(QStringLiteral("Offtimes ---  WAE Single OP"), this);
    auto* offLayout = new QFormLayout(off);
    // The trailing empty alternative lets the field be cleared. Otherwise only the four-two-two
    // digit shape is accepted.
    const auto dateValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}|")), this);
    // Times are four digits, hour 00–23 and minute 00–59, so "2359" passes and "2400" is refused;
    // an empty field is also allowed.
    const auto timeValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([01]\\d|2[0-3])[0-5]\\d|")), this);
    // Each row of offTimes_ reads the entry of v.offTimes at the same index. One validator of each
    // kind is shared by all rows.
    for (std::size_t i = 0; i < offTimes_.size(); ++i) {
        const OffTime& t = v.offTimes[i];
        char date[16] = "", begin[8] = "", end[8] = "";
        // A zero year marks an unused off time, so its three fields stay empty.
        if (t.year) {
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.year, t.month, t.day);
            // Only the last four digits of begin and end are kept and zero-padded: 830 becomes
            // "0830".
            std::snprintf(begin, sizeof begin, "%04d", t.begin % 10000);
            std::snprintf(end, sizeof end, "%04d", t.end % 10000);
        }
        OffTimeRow& row = offTimes_[i];
        row.date = line(QStringLiteral("OffDate%1").arg(i + 1), date, 10);
        row.begin = line(QStringLiteral("OffBegin%1").arg(i + 1), begin, 4);
        row.end = line(QStringLiteral("OffEnd%1").arg(i + 1), end, 4);
        row.date->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
        row.date->setValidator(dateValidator);
        row.begin->setValidator(timeValidator);
        row.end->setValidator(timeValidator);
        auto* r = new QHBoxLayout;
        r->addWidget(row.date);
        r->addWidget(row.begin);
        r->addWidget(row.end);
        offLayout->addRow(QStringLiteral("Date, begin, end"), r);
    }

    auto* log = new QGroupBox(QStringLiteral("Log"), this);
    auto* logLayout = new QHBoxLayout(log);
    band_ = new QRadioButton(QStringLiteral("Band"), log);
    kHz_ = new QRadioButton(QStringLiteral("kHz"), log);
    (v.kHz ? kHz_ : band_)->setChecked(true);
    logLayout->addWidget(band_);
    logLayout->addWidget(kHz_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(off);
    layout->addWidget(log);
    layout->addWidget(buttons);
}

TContestHeaderForm::~TContestHeaderForm() = default;

// Both lookups return the child with that object name, as set by line() and combo().
QLineEdit* TContestHeaderForm::field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
QComboBox* TContestHeaderForm::choice(const char* name) const { return findChild<QComboBox*>(QString::fromLatin1(name)); }

ContestHeaderValues TContestHeaderForm::values() const {
    ContestHeaderValues v = base_;
    // Plain text fields are trimmed but keep their case.
    const auto text = [this](const char* name) { return ToCoreText(field(name)->text().trimmed()); };
    // Combo choices are trimmed and uppercased. A disabled combo yields an empty string, which is
    // how the rules clear values the contest does not use.
    const auto chosen = [this](const char* name) {
        QComboBox* c = choice(name);
        return c->isEnabled() ? ToCoreText(c->currentText().trimmed().toUpper()) : std::string();
    };
    v.contest = text("HeaderContest");
    v.section = text("HeaderSection");
    // The call and operator list are uppercased as well as trimmed, unlike the other text fields.
    v.call = ToCoreText(field("HeaderCall")->text().trimmed().toUpper());
    v.operators = ToCoreText(field("HeaderOperators")->text().trimmed().toUpper());
    v.club = text("HeaderClub");
    v.categoryOperator = chosen("CategoryOperator");
    v.categoryBand = chosen("CategoryBand");
    v.categoryPower = chosen("CategoryPower");
    v.categoryMode = chosen("CategoryMode");
    // As with the combos, a disabled overlay or specific field clears its value instead of keeping
    // the stored one.
    v.overlay = field("HeaderOverlay")->isEnabled() ? text("HeaderOverlay") : std::string();
    v.assisted = chosen("CategoryAssisted");
    v.dxpedition = chosen("CategoryDxpedition");
    v.time = chosen("CategoryTime");
    v.specific = field("HeaderSpecific")->isEnabled() ? text("HeaderSpecific") : std::string();
    v.name = text("HeaderName");
    v.email = text("HeaderEmail");
    for (std::size_t i = 0; i < v.address.size(); ++i)
        v.address[i] = ToCoreText(findChild<QLineEdit*>(QStringLiteral("HeaderAddress%1").arg(i + 1))->text().trimmed());
    for (std::size_t i = 0; i < v.soapbox.size(); ++i)
        v.soapbox[i] = ToCoreText(findChild<QLineEdit*>(QStringLiteral("HeaderSoapbox%1").arg(i + 1))->text().trimmed());
    // Each off-time row becomes a default OffTime unless it is complete.
    for (std::size_t i = 0; i < offTimes_.size(); ++i) {
        OffTime t;
        const OffTimeRow& row = offTimes_[i];
        int y = 0, m = 0, d = 0;
        // The row counts only when the date parses as three numbers and both times have exactly
        // four characters. With begin "0830", the stored begin is 830.
        if (std::sscanf(row.date->text().toLatin1().constData(), "%4d-%2d-%2d", &y, &m, &d) == 3 &&
            row.begin->text().size() == 4 && row.end->text().size() == 4)
            t = {y, m, d, row.begin->text().toInt(), row.end->text().toInt()};
        v.offTimes[i] = t;
    }
    // The band/kHz choice is read from the kHz button alone, since the two buttons are exclusive.
    v.kHz = kHz_->isChecked();
    return v;
}

}  // namespace orvane
