// "Telnet": the cluster node to connect to (the five most recent hosts and their ports), the
// "auto" login, the node's text (the last 500 lines) and a line to type to the node.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

class ClusterTelnet;
class Station;

class TTelnetForm final : public QWidget {
    Q_OBJECT
public:
    TTelnetForm(Station& station, ClusterTelnet& telnet, QWidget* parent = nullptr);

    // "Connect" (or "Disconnect" while connected).
    void ConnectClick();
    // The stored hosts and ports into the lists.
    void fillHosts();
    QComboBox* hostBox() const { return host_; }
    QComboBox* portBox() const { return port_; }
    QPushButton* connectButton() const { return connect_; }
    QPlainTextEdit* terminal() const { return terminal_; }
    QLineEdit* input() const { return input_; }
    QCheckBox* autoBox() const { return auto_; }
    QCheckBox* logFileBox() const { return logFile_; }

signals:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void appendText(const QString& text);

    Station& station_;
    ClusterTelnet& telnet_;
    QComboBox* host_ = nullptr;
    QComboBox* port_ = nullptr;
    QComboBox* terminalType_ = nullptr;
    QCheckBox* auto_ = nullptr;
    QCheckBox* logFile_ = nullptr;
    QPushButton* connect_ = nullptr;
    QPlainTextEdit* terminal_ = nullptr;
    QLineEdit* input_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace orvane
