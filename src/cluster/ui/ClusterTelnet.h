// The telnet connection of the cluster on the main thread: a QTcpSocket driven by the core
// telnet session. It logs in with the own call, hands every complete line to the intake in
// slices (so that a flood of spots never holds the window for long), and connects again
// after the node dropped it, until the operator disconnects.
#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <memory>
#include <string>

#include "cluster/TelnetSession.h"

namespace orvane {

class ClusterModule;

class ClusterTelnet final : public QObject {
    Q_OBJECT
public:
    explicit ClusterTelnet(ClusterModule& module, QObject* parent = nullptr);
    ~ClusterTelnet() override;

    // Connects (again) to host and port, logging in with the call when autoLogin is set.
    void connectTo(const QString& host, quint16 port, const std::string& ownCall, bool autoLogin,
                   const std::string& terminalType = "ANSI");
    // Ends the connection and the reconnecting.
    void disconnectFromNode();
    bool isConnected() const;
    bool isConnecting() const;
    // A typed line, sent with CR LF; false while not connected.
    bool sendLine(const std::string& line);
    // Raw bytes (typed characters); false while not connected.
    bool sendBytes(const std::string& bytes);
    // Milliseconds before a new attempt after a drop (tests shorten it).
    void setReconnectDelay(int ms) { reconnectDelayMs_ = ms; }
    // Lines taken per slice of the event loop.
    static constexpr int kLinesPerSlice = 200;

signals:
    void connectedChanged(bool connected);
    // The node's text, for the terminal.
    void textReceived(const QString& text);
    void statusText(const QString& text);

private:
    void readBytes();
    void takeLines();
    void dropped();

    ClusterModule& module_;
    QTcpSocket socket_;
    QTimer reconnect_;
    QTimer slice_;
    std::unique_ptr<TelnetSession> session_;
    std::deque<std::string> lines_;
    QString host_;
    quint16 port_ = 0;
    bool wanted_ = false;  // the operator asked for the connection
    int reconnectDelayMs_ = 10000;
};

}  // namespace orvane
