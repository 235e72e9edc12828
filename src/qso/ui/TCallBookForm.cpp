/*
 * A window that shows the callbook's answer for a call as read-only text, with an auto-copy box
 * that starts ticked and that callers read through autoCopy. lookUp upper-cases and trims the call
 * and returns empty at once for a repeat of the last call. Only calls longer than two characters
 * are sent to the provider, and only while it is available. Show and hide events are passed on as
 * visibilityChanged.
 */
#include "qso/ui/TCallBookForm.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/TextHelpers.h"
#include "base/ui/QtMessages.h"
#include "qso/Callbook.h"

namespace orvane {

TCallBookForm::TCallBookForm(std::unique_ptr<CallbookProvider> provider, QWidget* parent)
    : QWidget(parent, Qt::Window), provider_(std::move(provider)) {
    setObjectName(QStringLiteral("TCallBookForm"));
    setWindowTitle(FromCoreText(kCallbookCaption));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    autoCopy_ = new QCheckBox(FromCoreText(kCallbookAutoCopy), this);
    autoCopy_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(autoCopy_);
    resize(360, 220);
}

TCallBookForm::~TCallBookForm() = default;

bool TCallBookForm::autoCopy() const { return autoCopy_->isChecked(); }

CallbookPerson TCallBookForm::lookUp(const std::string& callIn) {
    const std::string call = UpperText(TrimBlanks(callIn));
    // A repeat returns an empty person and leaves the shown text as it is, so one call's answer is
    // handed out only once. A short call is still remembered and clears the text.
    if (call == lastCall_) return {};
    lastCall_ = call;
    text_->clear();
    if (call.size() <= 2 || !provider_->available()) return {};
    const CallbookAnswer answer = provider_->lookup(call);
    if (!answer.found) return {};
    QStringList lines;
    for (const std::string& line : CallbookLines(answer.fields)) lines << FromCoreText(line);
    text_->setPlainText(lines.join(QLatin1Char('\n')));
    return CallbookPersonOf(answer.fields);
}

void TCallBookForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void TCallBookForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

}  // namespace orvane
