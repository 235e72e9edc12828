/*
 * Shows a ChooseCountryModel in a Qt dialog. Rows come from the model's rowText, every change of
 * the current row is passed to model.select, and the OK, Undefined and Deleted buttons call the
 * matching model decision, closing the dialog only when it returns true. The Find button or key
 * opens a non-modal FindDialog that calls findText, which asks the model for the next matching row
 * and selects it. ChooseCountry runs the dialog modally and copies back whether Deleted was
 * pressed.
 */
#include "country/ui/TCountryForm.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "base/ui/QtMessages.h"
#include "country/CountryMessages.h"

namespace orvane {

namespace {

QString Text(std::string_view s) { return FromCoreText(s); }

// The search window: a text and a direction; "Find next" searches from the selected row.
class FindDialog final : public QDialog {
public:
    // Parented to the form, so it goes with the form; each opening makes a new one, deleted on
    // close.
    FindDialog(TCountryForm* form) : QDialog(form) {
        setWindowTitle(QStringLiteral("Find"));
        auto* text = new QLineEdit(this);
        auto* up = new QRadioButton(QStringLiteral("&Up"), this);
        auto* down = new QRadioButton(QStringLiteral("&Down"), this);
        down->setChecked(true);
        auto* next = new QPushButton(QStringLiteral("&Find next"), this);
        next->setDefault(true);
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        auto* directions = new QHBoxLayout;
        directions->addWidget(up);
        directions->addWidget(down);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(next);
        buttons->addWidget(close);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(text);
        layout->addLayout(directions);
        layout->addLayout(buttons);
        // The direction is read at each click; a failed search shows nothing and leaves the
        // selection as it was.
        connect(next, &QPushButton::clicked, this, [form, text, down] { form->findText(text->text(), down->isChecked()); });
        connect(close, &QPushButton::clicked, this, &QDialog::close);
    }
};

}  // namespace

TCountryForm::TCountryForm(ChooseCountryModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(Text(countrymsg::kChooseCaption));
    list_ = new QListWidget(this);
    // The rows line up in columns only in a fixed-pitch font; where the platform names none
    // (a bare or offscreen session), the font matcher is asked for one.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Tried in order of the families, with the typewriter hint as a last resort.
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"), QStringLiteral("monospace")});
        font.setStyleHint(QFont::TypeWriter);
    }
    list_->setFont(font);
    for (int row = 0; row < model_.rowCount(); ++row) list_->addItem(Text(model_.rowText(row)));
    // Room for 70 wide characters and 20 rows.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QString(70, QLatin1Char('M'))));
    list_->setMinimumHeight(list_->fontMetrics().height() * 20);

    auto* ok = new QPushButton(Text(countrymsg::kOk), this);
    ok->setDefault(true);
    auto* abort = new QPushButton(Text(countrymsg::kAbort), this);
    auto* undefined = new QPushButton(Text(countrymsg::kUndefined), this);
    deleted_ = new QPushButton(Text(countrymsg::kDeleted), this);
    deleted_->setVisible(model_.deletedButtonVisible());
    auto* find = new QPushButton(Text(countrymsg::kFindText), this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok, abort, undefined, deleted_, find}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    // OK and an activated row (double click or Enter) take the same decision.
    connect(ok, &QPushButton::clicked, this, [this] { decide(&ChooseCountryModel::ok); });
    connect(list_, &QListWidget::itemActivated, this, [this] { decide(&ChooseCountryModel::ok); });
    // Abort closes without asking the model.
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
    connect(undefined, &QPushButton::clicked, this, [this] { decide(&ChooseCountryModel::undefined); });
    connect(deleted_, &QPushButton::clicked, this, [this] { decide(&ChooseCountryModel::deleted); });
    connect(find, &QPushButton::clicked, this, &TCountryForm::openFind);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &TCountryForm::openFind);
    // Connected before the initial selection below, so that selection reaches the model too, as do
    // the rows picked by findText.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { model_.select(row); });

    if (model_.selectedRow() >= 0) {
        int row = model_.selectedRow();
        // Nine rows below come into view first, so that the row does not sit at the bottom.
        list_->scrollToItem(list_->item(std::min(row + 9, model_.rowCount() - 1)));
        list_->setCurrentRow(row);
        list_->scrollToItem(list_->item(row));
    }
    list_->setFocus();
}

void TCountryForm::decide(bool (ChooseCountryModel::*decision)()) {
    // When the model refuses, the dialog stays open.
    if ((model_.*decision)()) accept();
}

bool TCountryForm::findText(const QString& text, bool down) {
    int row = model_.find(ToCoreText(text), down);
    // A negative row means no match.
    if (row < 0) return false;
    list_->setCurrentRow(row);
    return true;
}

void TCountryForm::openFind() {
    auto* dialog = new FindDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

bool ChooseCountry(QWidget* parent, CountryData& data, CountryResult& result, int countryList, bool offerStore,
                   const std::string& call, bool& deletedFlag, ResolveContext* context) {
    ChooseCountryModel model(data, result, countryList, offerStore, call, deletedFlag, context);
    TCountryForm form(model, parent);
    // Accepted only comes through decide; Abort and closing give false.
    bool decided = form.exec() == QDialog::Accepted;
    // Written on every outcome, so after an abort it still tells whether Deleted was pressed.
    deletedFlag = model.deletedPressed();
    return decided;
}

}  // namespace orvane
