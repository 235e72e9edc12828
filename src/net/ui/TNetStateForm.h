// "Network State": the other stations of the network with their frequency, rate, last text and
// clock difference, the gauges of faults, data and log deficit, and the operator texts.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace orvane {

class NetModule;

class TNetStateForm final : public QWidget {
    Q_OBJECT
public:
    explicit TNetStateForm(NetModule& net, QWidget* parent = nullptr);

    // Shows what the network holds now.
    void refresh();
    QTableWidget* grid() const { return grid_; }
    QLineEdit* textField() const { return text_; }
    QRadioButton* selectedButton() const { return selected_; }
    QPushButton* sendButton() const { return send_; }
    QProgressBar* deficitGauge() const { return deficit_; }

private:
    void sendText();

    NetModule& net_;
    QTableWidget* grid_;
    QProgressBar* faults_;
    QProgressBar* data_;
    QProgressBar* deficit_;
    QLabel* unkeyed_;
    QLineEdit* text_;
    QRadioButton* all_;
    QRadioButton* selected_;
    QPushButton* send_;
};

}  // namespace orvane
