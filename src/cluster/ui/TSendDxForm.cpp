/*
 * Builds the "Send DX Message" dialog and routes its three buttons: "&Send" hands call, frequency
 * and remark to SendDxSpot with the senders given at construction and closes only when that
 * reports Sent, "Send &Intern" adds the spot to the own list through keepIntern and then closes,
 * and "&Abort" rejects. SendDxMessage fills the three fields first. Called with intern, it skips
 * the window and keeps the spot at once, so the fields must be filled before keepIntern reads them
 * back.
 */
#include "cluster/ui/TSendDxForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Station.h"
#include "base/Clock.h"
#include "base/Messages.h"
#include "base/ui/QtMessages.h"
#include "cluster/ClusterModule.h"
#include "cluster/SpotLine.h"

namespace orvane {

TSendDxForm::TSendDxForm(Station& station, SpotSenders senders, QWidget* parent)
    : QDialog(parent), station_(station), senders_(std::move(senders)) {
    setWindowTitle(QStringLiteral("Send DX Message"));
    setObjectName(QStringLiteral("TSendDxForm"));
    call_ = new QLineEdit(this);
    call_->setObjectName(QStringLiteral("CallField"));
    // The call field takes no more characters than kSpotCallUsed, the same limit SendDxMessage
    // cuts a handed-over call to, so typed and prefilled calls fit alike.
    call_->setMaxLength(static_cast<int>(kSpotCallUsed));
    frequency_ = new QLineEdit(this);
    frequency_->setObjectName(QStringLiteral("FrequencyField"));
    remark_ = new QLineEdit(this);
    remark_->setObjectName(QStringLiteral("RemarkField"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Call sign"), call_);
    form->addRow(QStringLiteral("Frequency"), frequency_);
    form->addRow(QStringLiteral("Remarks"), remark_);
    auto* send = new QPushButton(QStringLiteral("&Send"), this);
    send->setObjectName(QStringLiteral("SendButton"));
    send->setDefault(true);
    auto* abort = new QPushButton(QStringLiteral("&Abort"), this);
    abort->setObjectName(QStringLiteral("AbortButton"));
    auto* intern = new QPushButton(QStringLiteral("Send &Intern"), this);
    intern->setObjectName(QStringLiteral("InternButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(send);
    buttons->addWidget(abort);
    buttons->addWidget(intern);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(send, &QPushButton::clicked, this, &TSendDxForm::SendClick);
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
    connect(intern, &QPushButton::clicked, this, &TSendDxForm::InternClick);
}

// The frequency arrives in hertz and is shown as text through SpotKHzText; SendClick and
// keepIntern later read that text back, not the number.
void TSendDxForm::SendDxMessage(const std::string& call, std::int64_t frequencyHz, const std::string& remark, bool intern) {
    call_->setText(FromCoreText(call.substr(0, kSpotCallUsed)));
    frequency_->setText(QString::fromStdString(SpotKHzText(frequencyHz)));
    remark_->setText(FromCoreText(remark));
    if (intern) {
        keepIntern();
        return;
    }
    // The dialog is brought forward without being modal, and focus goes to the remark because call
    // and frequency come filled.
    show();
    raise();
    activateWindow();
    remark_->setFocus();
}

void TSendDxForm::SendClick() {
    // The cluster type from the settings picks how SendDxSpot sends, and only its outcome decides
    // whether the dialog closes.
    const int type = static_cast<int>(station_.cluster().settings().type);
    switch (SendDxSpot(type, ToCoreText(call_->text()), ToCoreText(frequency_->text()), ToCoreText(remark_->text()),
                       senders_)) {
    case SendOutcome::Sent:
        accept();
        break;
    // A call that is too short leaves the dialog open with focus on the call field for correction,
    // without a message.
    case SendOutcome::CallTooShort:
        call_->setFocus();
        break;
    // NotSupported and NotConnected each show a warning and keep the dialog open, so the spot can
    // still be kept intern or aborted.
    case SendOutcome::NotSupported:
        station_.messages().warning(std::string(sendmsg::kNotSupported));
        break;
    case SendOutcome::NotConnected:
        station_.messages().warning(std::string(sendmsg::kNotConnected));
        break;
    }
}

void TSendDxForm::InternClick() {
    keepIntern();
    accept();
}

void TSendDxForm::keepIntern() {
    // The spot's time is the station clock's current hour and minute, and the own call goes in as
    // the spotter.
    UtcTime now = station_.clock().now();
    AddOwnSpot(station_.cluster(), station_.ownCall, ToCoreText(frequency_->text()), ToCoreText(call_->text()),
               ToCoreText(remark_->text()), now.time.hour, now.time.minute);
}

}  // namespace orvane
