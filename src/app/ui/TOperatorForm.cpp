/*
 * Lets the user pick or type the operator in an editable combo box and switches the station to
 * that operator. prepare fills the list from the operators found in the working directory, sorts
 * it, and shows the current operator. "Ok" accepts the typed text, and "Chief OP" empties the text
 * before accepting. apply converts the text to core text and returns what the free function
 * SelectOperator makes of it, while a rejected dialog changes nothing.
 */
#include "app/ui/TOperatorForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Station.h"
#include "base/ui/QtMessages.h"

namespace orvane {

TOperatorForm::TOperatorForm(Station& station, QWidget* parent)
    : QDialog(parent), station_(station), box_(new QComboBox(this)), ok_(new QPushButton("Ok", this)),
      chief_(new QPushButton("Chief OP", this)) {
    setWindowTitle("Operator");
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::InsertAlphabetically);
    // Names typed into the edit are cut at 8 characters.
    box_->lineEdit()->setMaxLength(8);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(chief_);
    auto* label = new QLabel("&Operator (empty for the chief operator):", this);
    label->setBuddy(box_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(box_);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // The empty text is what selects the chief operator, as the label says.
    connect(chief_, &QPushButton::clicked, this, [this] {
        box_->setEditText(QString());
        accept();
    });
}

void TOperatorForm::prepare() {
    box_->clear();
    for (const std::string& name : ListOperators(station_.fs(), station_.workingDirectory))
        box_->addItem(FromCoreText(name));
    // addItem appends in list order, so the list is sorted once after filling.
    box_->model()->sort(0);
    // The edit shows the current operator even when that name is not in the list.
    box_->setEditText(FromCoreText(station_.operatorName));
}

// The orvane:: qualifier picks the free function; written unqualified inside the class, the name
// would find this member.
OperatorSwitch TOperatorForm::apply() { return orvane::SelectOperator(station_, ToCoreText(box_->currentText())); }

OperatorSwitch TOperatorForm::SelectOperator() {
    prepare();
    // A rejected dialog returns Unchanged without calling apply.
    if (exec() != QDialog::Accepted) return OperatorSwitch::Unchanged;
    return apply();
}

}  // namespace orvane
