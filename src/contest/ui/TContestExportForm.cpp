/*
 * Builds the export dialog from a ContestExportChoices and a destination folder, and reads the
 * user's settings back through choices() and destination(). Radio buttons pick the log form, and
 * formChanged() enables the duplicate list and the score extension only for plain text and X-QSO
 * only for Cabrillo 3.0. choices() reports a disabled box as unchecked, uppercases the extensions
 * and fills empty ones with defaults.
 */
#include "contest/ui/TContestExportForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "contest/ContestExportFiles.h"
#include "base/ui/QtMessages.h"

namespace orvane {

TContestExportForm::TContestExportForm(const QString& title, const ContestExportChoices& c, const QString& destination,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ContestExportForm"));
    setWindowTitle(FromCoreText(kExportWindowTitle) + title);
    auto* forms = new QGroupBox(QStringLiteral("Log form"), this);
    auto* formLayout = new QVBoxLayout(forms);
    cabrillo3_ = new QRadioButton(QStringLiteral("Cabrillo 3.0"), forms);
    cabrillo2_ = new QRadioButton(QStringLiteral("Cabrillo"), forms);
    text_ = new QRadioButton(QStringLiteral("Plain text"), forms);
    stf1_ = new QRadioButton(QStringLiteral("Stuetzerbach"), forms);
    edi_ = new QRadioButton(QStringLiteral("REG1TEST (EDI)"), forms);
    // Each button's toggled signal runs formChanged(); it fires on the button turned off and on
    // the one turned on, and both runs see the final state.
    for (QRadioButton* b : {cabrillo3_, cabrillo2_, text_, stf1_, edi_}) {
        formLayout->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this] { formChanged(); });
    }
    // formButton() returns null for a form it has no button for, and Cabrillo 3.0 is checked
    // instead. This setChecked already fires formChanged() before the boxes below exist, which is
    // why formChanged() checks for null.
    QRadioButton* initial = formButton(c.form);
    (initial ? initial : cabrillo3_)->setChecked(true);

    checkLog_ = new QCheckBox(QStringLiteral("Only checklog"), this);
    checkLog_->setChecked(c.onlyCheckLog);
    auto* separate = new QGroupBox(QStringLiteral("Separate logs per"), this);
    auto* sepLayout = new QHBoxLayout(separate);
    perBand_ = new QCheckBox(QStringLiteral("Band"), separate);
    perMode_ = new QCheckBox(QStringLiteral("Mode"), separate);
    perBand_->setChecked(c.perBand);
    perMode_->setChecked(c.perMode);
    sepLayout->addWidget(perBand_);
    sepLayout->addWidget(perMode_);

    auto* ext = new QGroupBox(QStringLiteral("File extension"), this);
    auto* extLayout = new QFormLayout(ext);
    // Three characters of a file name, nothing of a path.
    auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]{0,3}")), this);
    logExt_ = new QLineEdit(QString::fromStdString(c.logExtension), ext);
    scoreExt_ = new QLineEdit(QString::fromStdString(c.scoreExtension), ext);
    logExt_->setValidator(validator);
    scoreExt_->setValidator(validator);
    extLayout->addRow(QStringLiteral("Log"), logExt_);
    extLayout->addRow(QStringLiteral("Score"), scoreExt_);

    dupList_ = new QCheckBox(QStringLiteral("Duplicate check list"), this);
    dupList_->setChecked(c.dupList);
    xQso_ = new QCheckBox(QStringLiteral("Duplicates as X-QSO"), this);
    xQso_->setChecked(c.dupesAsXQso);

    destination_ = new QLineEdit(destination, this);
    destination_->setObjectName(QStringLiteral("ExportDestination"));
    // Wide enough for about forty of the widest capital letters in the field's own font.
    destination_->setMinimumWidth(destination_->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))));
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Destination file"), destination_->text());
        // A cancelled chooser returns an empty string and leaves the field unchanged; a chosen
        // folder always ends in a slash.
        if (!dir.isEmpty()) destination_->setText(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'));
    });
    auto* destRow = new QHBoxLayout;
    destRow->addWidget(destination_, 1);
    destRow->addWidget(choose);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(forms);
    layout->addWidget(checkLog_);
    layout->addWidget(separate);
    layout->addWidget(ext);
    layout->addWidget(dupList_);
    layout->addWidget(xQso_);
    auto* destForm = new QFormLayout;
    destForm->addRow(QStringLiteral("Destination file"), destRow);
    layout->addLayout(destForm);
    layout->addWidget(buttons);
    // Sets the enabled states once more now that every widget exists, because the call made during
    // the initial setChecked returned early.
    formChanged();
}

TContestExportForm::~TContestExportForm() = default;

QRadioButton* TContestExportForm::formButton(ContestExportForm form) const {
    switch (form) {
    case ContestExportForm::Cabrillo3: return cabrillo3_;
    case ContestExportForm::Cabrillo2: return cabrillo2_;
    case ContestExportForm::Text: return text_;
    case ContestExportForm::Stf1: return stf1_;
    case ContestExportForm::Edi: return edi_;
    default: return nullptr;
    }
}

void TContestExportForm::formChanged() {
    // The duplicate list and the score file go with the plain text, X-QSO lines with 3.0.
    if (!dupList_ || !xQso_ || !scoreExt_) return;  // still being built
    dupList_->setEnabled(text_->isChecked());
    scoreExt_->setEnabled(text_->isChecked());
    xQso_->setEnabled(cabrillo3_->isChecked());
}

ContestExportChoices TContestExportForm::choices() const {
    ContestExportChoices c;
    // Cabrillo 2.0, plain text and STF1 are tested in turn; when none of them is checked the
    // result is Cabrillo3.
    c.form = cabrillo2_->isChecked() ? ContestExportForm::Cabrillo2
             : text_->isChecked()    ? ContestExportForm::Text
             : stf1_->isChecked()    ? ContestExportForm::Stf1
                                     : ContestExportForm::Cabrillo3;
    c.onlyCheckLog = checkLog_->isChecked();
    c.perBand = perBand_->isChecked();
    c.perMode = perMode_->isChecked();
    // A box that formChanged() disabled counts as off even when it still shows a check from an
    // earlier form.
    c.dupList = dupList_->isEnabled() && dupList_->isChecked();
    c.dupesAsXQso = xQso_->isEnabled() && xQso_->isChecked();
    // Uppercased as typed, so "log" becomes "LOG". An empty log extension becomes "CBR" and an
    // empty score extension "SUM".
    c.logExtension = logExt_->text().toUpper().toStdString();
    c.scoreExtension = scoreExt_->text().toUpper().toStdString();
    if (c.logExtension.empty()) c.logExtension = "CBR";
    if (c.scoreExtension.empty()) c.scoreExtension = "SUM";
    return c;
}

// Leading and trailing blanks of the typed folder are dropped.
QString TContestExportForm::destination() const { return destination_->text().trimmed(); }

}  // namespace orvane
