/*
 * Shows the "Import add. data" dialog. A list file's lines go into an editor, where the user can
 * change them before Start Import sends whatever the editor holds to ImportAddData, together with
 * the mask, target field, country and award title. After a run that is not refused, the lines
 * ImportAddData leaves in the vector replace the editor's text. Start Import is enabled only while
 * there are lines.
 */
#include "exchange/ui/TAddDataForm.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "base/Messages.h"
#include "platform/TextFiles.h"

namespace orvane {

TAddDataForm::TAddDataForm(AddDataServices services, QWidget* parent) : QDialog(parent), s_(services) {
    setObjectName(QStringLiteral("TAddDataForm"));
    setWindowTitle(QStringLiteral("Import add. data"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    mask_ = new QLineEdit(QString::fromLatin1(kDefaultAddDataMask.data(), static_cast<int>(kDefaultAddDataMask.size())), this);
    mask_->setMaxLength(static_cast<int>(kAddDataMaskLength));
    mask_->setFont(fixed);
    form->addRow(QStringLiteral("Mask (C call, blank skip, other data)"), mask_);
    // The item order is the numeric value cast to AddDataField in startImport. Indices 2 and 3 are
    // the two award counts, and only those enable the award title.
    field_ = new QComboBox(this);
    field_->addItems({QStringLiteral("QSL Manager"), QStringLiteral("District"), QStringLiteral("Award 1 Count"),
                      QStringLiteral("Award 2 Count"), QStringLiteral("Remarks")});
    form->addRow(QStringLiteral("To data field"), field_);
    country_ = new QLineEdit(this);
    country_->setMaxLength(5);
    form->addRow(QStringLiteral("Only for country"), country_);
    title_ = new QLineEdit(this);
    title_->setMaxLength(11);
    form->addRow(QStringLiteral("Award title"), title_);
    layout->addLayout(form);
    // Upper case as typed; the award title only for the two award choices.
    for (QLineEdit* e : {country_, title_})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            // setText moves the cursor to the end, so it is called only when the typed text
            // actually changes under upper-casing. setText does not emit textEdited, so this does
            // not call itself again.
            if (t != t.toUpper()) e->setText(t.toUpper());
        });
    auto awards = [this] {
        title_->setEnabled(field_->currentIndex() == 2 || field_->currentIndex() == 3);
    };
    connect(field_, &QComboBox::currentIndexChanged, this, awards);
    // Sets the initial state: index 0 is QSL Manager, so the title starts disabled.
    awards();
    input_ = new QPlainTextEdit(this);
    input_->setFont(fixed);
    input_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(input_, 1);
    auto* buttons = new QHBoxLayout;
    count_ = new QLabel(this);
    buttons->addWidget(count_);
    buttons->addStretch();
    start_ = new QPushButton(QStringLiteral("Start Import"), this);
    start_->setEnabled(false);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    buttons->addWidget(start_);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(start_, &QPushButton::clicked, this, &TAddDataForm::startImport);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(input_, &QPlainTextEdit::textChanged, this, &TAddDataForm::showCount);
    showCount();
    resize(640, 480);
}

void TAddDataForm::showCount() {
    const QString text = input_->toPlainText();
    // Counts newlines plus one, so "a\nb" gives 2 and empty text gives 0. A trailing newline would
    // count one extra line, which is why loadFile strips them.
    const int lines = text.isEmpty() ? 0 : static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    count_->setText(QStringLiteral("Lines: %1").arg(lines));
}

bool TAddDataForm::loadFile(const std::string& path) {
    IoResult<std::string> read = ReadWholeFile(s_.fs, path);
    if (!read.ok()) {
        s_.messages.error("Error reading file " + path + ".");
        return false;
    }
    std::string text = read.value;
    // Carriage returns are removed anywhere in the text, and trailing newlines are removed, so the
    // count and the split in startImport see no empty last line.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    input_->setPlainText(FromCoreText(text));
    start_->setEnabled(!text.empty());
    return true;
}

void TAddDataForm::startImport() {
    std::vector<std::string> lines;
    for (const QString& l : input_->toPlainText().split(QLatin1Char('\n'))) lines.push_back(ToCoreText(l));
    AddDataOptions o;
    // Clamps the index -1, which means no selection, to 0, which is QSL Manager.
    o.field = static_cast<AddDataField>(std::max(0, field_->currentIndex()));
    o.mask = ToCoreText(mask_->text());
    o.onlyCountry = ToCoreText(country_->text());
    o.awardTitle = ToCoreText(title_->text());
    const AddDataResult r = ImportAddData(s_, lines, o);
    // A refused run leaves the editor and the Start button as they were.
    if (r.refused) return;
    // What is left (after Abort) stays for another run; a finished run empties the editor.
    QStringList rest;
    for (const std::string& l : lines) rest << FromCoreText(l);
    input_->setPlainText(rest.join(QLatin1Char('\n')));
    start_->setEnabled(!lines.empty());
}

}  // namespace orvane
