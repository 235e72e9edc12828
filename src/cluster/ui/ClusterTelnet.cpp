/*
 * Runs the cluster's telnet link on a QTcpSocket. connectTo builds a fresh TelnetSession and
 * connects, and the session's opening bytes go out once connected. Each read passes through the
 * session: its answer is written back, its text goes to the terminal, and its complete lines queue
 * in lines_. A zero-interval single-shot timer feeds the queue to the module in slices, and a
 * second single-shot timer reconnects after a drop while wanted_ stays set.
 */
#include "cluster/ui/ClusterTelnet.h"

#include "base/ui/QtMessages.h"
#include "cluster/ClusterModule.h"

namespace orvane {

ClusterTelnet::ClusterTelnet(ClusterModule& module, QObject* parent) : QObject(parent), module_(module) {
    reconnect_.setSingleShot(true);
    // The state check keeps a late timeout from starting a second attempt while the socket is
    // already connecting or connected.
    connect(&reconnect_, &QTimer::timeout, this, [this] {
        if (wanted_ && socket_.state() == QAbstractSocket::UnconnectedState) {
            emit statusText(QStringLiteral("Connecting to %1:%2").arg(host_).arg(port_));
            socket_.connectToHost(host_, port_);
        }
    });
    slice_.setSingleShot(true);
    // Interval 0 runs takeLines on the next pass of the event loop, after the pending events.
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &ClusterTelnet::takeLines);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        // Low delay sends typed characters at once instead of gathering them into larger packets.
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        std::string hello = session_->opened();
        if (!hello.empty()) socket_.write(hello.data(), static_cast<qint64>(hello.size()));
        emit statusText(QStringLiteral("Connected to %1:%2").arg(host_).arg(port_));
        emit connectedChanged(true);
    });
    connect(&socket_, &QTcpSocket::readyRead, this, &ClusterTelnet::readBytes);
    connect(&socket_, &QTcpSocket::disconnected, this, &ClusterTelnet::dropped);
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        emit statusText(socket_.errorString());
        // A failed connect attempt emits no disconnected signal, so routing it into dropped here
        // schedules the next try.
        if (socket_.state() == QAbstractSocket::UnconnectedState) dropped();
    });
}

ClusterTelnet::~ClusterTelnet() {
    // Cleared first, so the disconnect that abort causes is reported without scheduling a
    // reconnect.
    wanted_ = false;
    socket_.abort();
}

void ClusterTelnet::connectTo(const QString& host, quint16 port, const std::string& ownCall, bool autoLogin,
                              const std::string& terminalType) {
    wanted_ = true;
    host_ = host;
    port_ = port;
    TelnetSessionOptions options;
    options.ownCall = ownCall;
    options.autoLogin = autoLogin;
    options.terminalType = terminalType;
    // Each connection gets a new session, so login and negotiation state start over.
    session_ = std::make_unique<TelnetSession>(options);
    reconnect_.stop();
    socket_.abort();
    emit statusText(QStringLiteral("Connecting to %1:%2").arg(host_).arg(port_));
    socket_.connectToHost(host_, port_);
}

void ClusterTelnet::disconnectFromNode() {
    wanted_ = false;
    reconnect_.stop();
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.disconnectFromHost();
    // disconnectFromHost may leave the socket closing while it flushes; the abort then cuts it at
    // once.
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
}

bool ClusterTelnet::isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

bool ClusterTelnet::isConnecting() const {
    return socket_.state() == QAbstractSocket::HostLookupState || socket_.state() == QAbstractSocket::ConnectingState;
}

bool ClusterTelnet::sendLine(const std::string& line) { return sendBytes(TelnetSession::typed(line)); }

bool ClusterTelnet::sendBytes(const std::string& bytes) {
    if (!isConnected()) return false;
    return socket_.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

void ClusterTelnet::readBytes() {
    QByteArray bytes = socket_.readAll();
    // Bytes that arrive before any connectTo have no session and are dropped.
    if (!session_ || bytes.isEmpty()) return;
    TelnetSession::Received r = session_->received(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!r.answer.empty()) socket_.write(r.answer.data(), static_cast<qint64>(r.answer.size()));
    if (!r.text.empty()) emit textReceived(FromCoreText(r.text));
    for (std::string& line : r.lines) lines_.push_back(std::move(line));
    if (!lines_.empty() && !slice_.isActive()) slice_.start();
}

void ClusterTelnet::takeLines() {
    // At most 200 lines go per pass before the timer restarts. For example, 1000 queued lines take
    // five passes, with window events handled between them.
    for (int i = 0; i < kLinesPerSlice && !lines_.empty(); ++i) {
        module_.AddClusterLine(lines_.front());
        lines_.pop_front();
    }
    if (!lines_.empty()) slice_.start();
}

void ClusterTelnet::dropped() {
    emit connectedChanged(false);
    if (!wanted_) {
        emit statusText(QStringLiteral("Disconnected"));
        return;
    }
    // Shows whole seconds by integer division: 10000 ms gives "10 s", 1500 ms gives "1 s".
    emit statusText(QStringLiteral("Connection lost; connecting again in %1 s").arg(reconnectDelayMs_ / 1000));
    if (!reconnect_.isActive()) reconnect_.start(reconnectDelayMs_);
}

}  // namespace orvane
