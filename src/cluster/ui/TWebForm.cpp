/*
 * Polls a web cluster page. start fetches at once and then on every timer tick, while stop only
 * halts the timer. Each fetch requests the address field's URL, and when the reply ends without
 * error, WebPageSpots turns the page into the lines not seen before. Every such line is shown and
 * offered to the cluster as a spot, and the number accepted is added to taken_ and shown in the
 * status.
 */
#include "cluster/ui/TWebForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Station.h"
#include "base/ui/QtMessages.h"
#include "cluster/ClusterModule.h"

namespace orvane {

namespace {
constexpr int kFetchMs = 60000;  // a web server is not asked every second
// A page whose download grows past this size is aborted.
constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;
}  // namespace

TWebForm::TWebForm(Station& station, QWidget* parent) : QWidget(parent, Qt::Window), station_(station) {
    setWindowTitle(QStringLiteral("Web Browser"));
    setObjectName(QStringLiteral("TWebForm"));
    address_ = new QLineEdit(FromCoreText(station.settings.webAddress), this);
    address_->setObjectName(QStringLiteral("AddressField"));
    auto* load = new QPushButton(QStringLiteral("&Load"), this);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setMaximumBlockCount(500);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    status_ = new QLabel(this);
    auto* top = new QHBoxLayout;
    top->addWidget(address_, 1);
    top->addWidget(load);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(text_, 1);
    layout->addWidget(status_);
    resize(600, 400);
    timer_.setInterval(kFetchMs);
    connect(&timer_, &QTimer::timeout, this, &TWebForm::fetch);
    connect(load, &QPushButton::clicked, this, [this] {
        // The address is stored trimmed and cut to 255 bytes before the first fetch.
        station_.settings.webAddress = ToCoreText(address_->text().trimmed()).substr(0, 255);
        station_.settingsChanged = true;
        start();
    });
}

void TWebForm::start() {
    timer_.start();
    fetch();
}

void TWebForm::stop() { timer_.stop(); }

void TWebForm::fetch() {
    const QUrl url = QUrl::fromUserInput(address_->text().trimmed());
    // busy_ lets only one request run at a time. A tick that arrives during a fetch is dropped
    // silently, while an unusable address or a scheme other than http or https shows the hint.
    if (busy_ || !url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        if (!busy_) status_->setText(QStringLiteral("An http:// or https:// address is needed."));
        return;
    }
    busy_ = true;
    QNetworkReply* reply = network_.get(QNetworkRequest(url));
    // downloadProgress reports the bytes received so far. Past 4 MiB the reply is aborted, which
    // ends in finished with an error shown as the status.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64) {
        if (got > kMaxPageBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // deleteLater frees the reply after this slot returns. busy_ is cleared before the error
        // check, so the next tick can fetch again after a failure.
        reply->deleteLater();
        busy_ = false;
        if (reply->error() != QNetworkReply::NoError) {
            status_->setText(reply->errorString());
            return;
        }
        const QByteArray html = reply->readAll();
        std::vector<std::string> lines = page_.newLines(std::string_view(html.constData(), static_cast<std::size_t>(html.size())));
        int added = 0;
        for (const std::string& line : lines) {
            text_->appendPlainText(FromCoreText(line));
            if (station_.cluster().AddSpotLine(line)) ++added;
        }
        taken_ += added;
        status_->setText(QStringLiteral("%1 new spots").arg(added));
        emit pageRead();
    });
}

void TWebForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void TWebForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

}  // namespace orvane
