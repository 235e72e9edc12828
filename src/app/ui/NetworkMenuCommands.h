// The station network in the main window: the Network menu's "Start"/"Stop", the status bar's
// network panel, the "Network State" window, and the socket and timer that drive the network.
#pragma once

#include <QObject>

class QLabel;
class QWidget;

namespace orvane {

class ContestMenuCommands;
class MainMenu;
class NetDriver;
class Station;
class TNetStateForm;
class TQSOForm;

class NetworkMenuCommands final : public QObject {
    Q_OBJECT
public:
    NetworkMenuCommands(Station& station, MainMenu& menu, QLabel& status, ContestMenuCommands& contests,
                        QWidget* mainWindow);
    ~NetworkMenuCommands() override;

    void setQsoWindow(TQSOForm* form) { qso_ = form; }
    // After the start-up: the socket opens (not in the QSL-only mode).
    void start();
    // "Start" or "Stop", as the entry reads.
    void NetworkStartStopClick();
    bool StartNetwork();
    void StopNetwork();

    TNetStateForm& stateForm() { return *form_; }

private:
    Station& station_;
    MainMenu& menu_;
    QLabel& status_;
    ContestMenuCommands& contests_;
    TQSOForm* qso_ = nullptr;
    NetDriver* driver_;
    TNetStateForm* form_;
};

}  // namespace orvane
