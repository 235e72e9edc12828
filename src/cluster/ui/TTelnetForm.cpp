/*
 * Runs the window for the telnet connection to a cluster node. fillHosts loads the host and port
 * boxes from the station settings, and "Connect" checks them, remembers the pair and hands them to
 * ClusterTelnet together with the own call, the "auto" flag and the terminal type. The node's
 * text, status and connection state come back as ClusterTelnet signals and land in the terminal,
 * the status label and the button caption. The "auto" and "Log file" boxes write straight into the
 * cluster settings, encode them into the kept settings and mark the station's settings changed.
 */
#include "cluster/ui/TTelnetForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/Station.h"
#include "base/Messages.h"
#include "base/ui/QtMessages.h"
#include "cluster/ClusterModule.h"
#include "cluster/ClusterSettingsCodec.h"
#include "cluster/TelnetHosts.h"
#include "cluster/ui/ClusterTelnet.h"

namespace orvane {

namespace {
// The number of lines the terminal keeps; once QPlainTextEdit reaches this block count, older
// lines drop off the top.
constexpr int kTerminalLines = 500;
}

TTelnetForm::TTelnetForm(Station& station, ClusterTelnet& telnet, QWidget* parent)
    : QWidget(parent, Qt::Window), station_(station), telnet_(telnet) {
    setWindowTitle(QStringLiteral("Telnet"));
    setObjectName(QStringLiteral("TTelnetForm"));
    host_ = new QComboBox(this);
    host_->setObjectName(QStringLiteral("HostBox"));
    host_->setEditable(true);
    // The host box is editable and sized for 19 characters, so a new host can be typed beside the
    // remembered ones.
    host_->setMinimumContentsLength(19);
    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("PortBox"));
    port_->setEditable(true);
    terminalType_ = new QComboBox(this);
    terminalType_->addItems({QStringLiteral("ANSI"), QStringLiteral("VT100"), QStringLiteral("DUMB")});
    auto_ = new QCheckBox(QStringLiteral("auto"), this);
    auto_->setObjectName(QStringLiteral("AutoBox"));
    logFile_ = new QCheckBox(QStringLiteral("Log file"), this);
    logFile_->setObjectName(QStringLiteral("LogFileBox"));
    logFile_->setToolTip(QStringLiteral("Every spot line into DXcl_log.txt, read back at the next start"));
    connect_ = new QPushButton(QStringLiteral("Connect"), this);
    connect_->setObjectName(QStringLiteral("ConnectButton"));
    terminal_ = new QPlainTextEdit(this);
    terminal_->setObjectName(QStringLiteral("Terminal"));
    terminal_->setReadOnly(true);
    terminal_->setMaximumBlockCount(kTerminalLines);
    terminal_->setFont(QFont(QStringLiteral("Monospace")));
    terminal_->setLineWrapMode(QPlainTextEdit::NoWrap);
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("InputLine"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLabel"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Host"), this));
    top->addWidget(host_, 1);
    top->addWidget(new QLabel(QStringLiteral("Port"), this));
    top->addWidget(port_);
    top->addWidget(terminalType_);
    top->addWidget(auto_);
    top->addWidget(logFile_);
    top->addWidget(connect_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(terminal_, 1);
    layout->addWidget(input_);
    layout->addWidget(status_);
    resize(600, 400);

    connect(connect_, &QPushButton::clicked, this, &TTelnetForm::ConnectClick);
    connect(input_, &QLineEdit::returnPressed, this, [this] {
        // The typed line is cleared only when sendLine reports success, so a line that could not
        // go out stays for another try.
        if (telnet_.sendLine(ToCoreText(input_->text()))) input_->clear();
    });
    connect(auto_, &QCheckBox::toggled, this, [this](bool on) {
        ClusterSettings& s = station_.cluster().settings();
        // fillHosts sets this box from the settings, which fires toggled; this early return keeps
        // that from marking the settings changed.
        if (s.autoLogin == on) return;
        s.autoLogin = on;
        EncodeClusterSettings(s, station_.settings.kept);
        station_.settingsChanged = true;
    });
    connect(logFile_, &QCheckBox::toggled, this, [this](bool on) {
        ClusterModule& cluster = station_.cluster();
        if (cluster.settings().logFile == on) return;
        // The log file is opened before the flag is set. If opening fails, the box is unchecked
        // again; that reenters this lambda with off and returns at the equality check, because the
        // setting never changed.
        if (on && !cluster.OpenLog()) {
            station_.messages().error(std::string(clustermsg::kLogOpenFailed));
            logFile_->setChecked(false);
            return;
        }
        cluster.settings().logFile = on;
        EncodeClusterSettings(cluster.settings(), station_.settings.kept);
        station_.settingsChanged = true;
    });
    connect(&telnet_, &ClusterTelnet::textReceived, this, &TTelnetForm::appendText);
    connect(&telnet_, &ClusterTelnet::statusText, status_, &QLabel::setText);
    connect(&telnet_, &ClusterTelnet::connectedChanged, this, [this](bool on) {
        connect_->setText(on ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    });
    fillHosts();
}

void TTelnetForm::fillHosts() {
    host_->clear();
    port_->clear();
    const Settings& s = station_.settings;
    // Empty address slots are skipped, so the host box lists only filled entries, in stored order.
    for (int i = 0; i < kTelnetHostCount; ++i)
        if (!s.telnetAddresses[static_cast<std::size_t>(i)].empty())
            host_->addItem(FromCoreText(s.telnetAddresses[static_cast<std::size_t>(i)]));
    QStringList ports;
    // Ports can repeat across hosts, so each number is listed once, in the order first met; for
    // example, 7300, 8000, 7300 give two items.
    for (std::uint16_t p : s.telnetPorts)
        if (!ports.contains(QString::number(p))) ports << QString::number(p);
    port_->addItems(ports);
    auto_->setChecked(station_.cluster().settings().autoLogin);
    logFile_->setChecked(station_.cluster().settings().logFile);
}

void TTelnetForm::ConnectClick() {
    // While connected or still connecting, the button acts as "Disconnect"; the caption is reset
    // here instead of waiting for connectedChanged.
    if (telnet_.isConnected() || telnet_.isConnecting()) {
        telnet_.disconnectFromNode();
        connect_->setText(QStringLiteral("Connect"));
        return;
    }
    const QString host = host_->currentText().trimmed();
    bool ok = false;
    // toUInt fails on empty or non-numeric text. Port 0 and anything above 65535 are turned away
    // before the cast to 16 bits could wrap them.
    const uint port = port_->currentText().trimmed().toUInt(&ok);
    if (host.isEmpty() || !ok || port == 0 || port > 65535) {
        status_->setText(QStringLiteral("Host and port (1 to 65535) needed."));
        return;
    }
    Settings& s = station_.settings;
    // The pair is remembered before fillHosts rebuilds the boxes, so the new host appears in the
    // list right after connecting.
    RememberTelnetHost(s.telnetAddresses, s.telnetPorts, ToCoreText(host), static_cast<std::uint16_t>(port));
    ClusterSettings& cs = station_.cluster().settings();
    // Connecting makes the telnet client the path of the spots when none was chosen.
    if (cs.type == ClusterType::None) {
        cs.type = ClusterType::Telnet;
        EncodeClusterSettings(cs, s.kept);
    }
    // The settings are marked changed even when the cluster type stays as it was, because
    // RememberTelnetHost writes into the station settings.
    station_.settingsChanged = true;
    fillHosts();
    telnet_.connectTo(host, static_cast<quint16>(port), station_.ownCall, auto_->isChecked(),
                      ToCoreText(terminalType_->currentText()));
    connect_->setText(QStringLiteral("Disconnect"));
}

void TTelnetForm::appendText(const QString& text) {
    QScrollBar* bar = terminal_->verticalScrollBar();
    // Whether the view sat at the bottom is checked before inserting. Only then does it follow the
    // new text, so scrolling back to read is not disturbed.
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor = terminal_->textCursor();
    cursor.movePosition(QTextCursor::End);
    QString clean = text;
    // Carriage returns and bell characters (7) are stripped, so the node's CR LF line ends become
    // single newlines.
    clean.remove(QLatin1Char('\r'));
    clean.remove(QChar(7));
    cursor.insertText(clean);
    if (atEnd) bar->setValue(bar->maximum());
}

void TTelnetForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void TTelnetForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

}  // namespace orvane
