// "Web Browser": the spot page of a web cluster, fetched again every minute (no embedded
// browser: the page's table is read as text); its new spot rows go into the spot list.
#pragma once

#include <QWidget>
#include <QNetworkAccessManager>
#include <QTimer>

#include "cluster/WebPageSpots.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orvane {

class Station;

class TWebForm final : public QWidget {
    Q_OBJECT
public:
    explicit TWebForm(Station& station, QWidget* parent = nullptr);

    // Fetches the stored address now and then every interval.
    void start();
    void stop();
    void setInterval(int ms) { timer_.setInterval(ms); }
    QLineEdit* addressField() const { return address_; }
    QPlainTextEdit* pageText() const { return text_; }
    int spotsTaken() const { return taken_; }

signals:
    void visibilityChanged(bool visible);
    void pageRead();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fetch();

    Station& station_;
    QNetworkAccessManager network_;
    QTimer timer_;
    WebPageSpots page_;
    QLineEdit* address_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLabel* status_ = nullptr;
    int taken_ = 0;
    bool busy_ = false;
};

}  // namespace orvane
