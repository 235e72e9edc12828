// The DX cluster in the main window: its windows ("DX Cluster", "Telnet"), the menu entries
// that open them, the hand-over of a spot to the QSO window, and the cluster's start after the
// start-up (settings, the replay of the cluster log, the windows open at the last exit, the
// automatic connection).
#pragma once

#include <QObject>
#include <functional>

namespace orvane {

class ClusterTelnet;
class MainMenu;
class Station;
class TDXForm;
class TQSOForm;
class TSendDxForm;
class TbandmapForm;
class TWebForm;
class TTelnetForm;

inline constexpr std::uint32_t kDxClusterWindowFlag = 0x04;
inline constexpr std::uint32_t kBandmapWindowFlag = 0x80;
inline constexpr int kDxClusterWindowSlot = 4;
inline constexpr int kBandmapWindowSlot = 9;
inline constexpr int kTelnetWindowSlot = 11;  // the telnet and the web window share it

class ClusterMenuCommands final : public QObject {
    Q_OBJECT
public:
    ClusterMenuCommands(Station& station, MainMenu& menu, QWidget* mainWindow);
    ~ClusterMenuCommands() override;

    // Spots double-clicked go to this QSO window.
    void setQsoWindow(TQSOForm* form);
    // After a successful start-up.
    void start();
    // At the end: which windows were open, for the next start.
    void saveWindowFlags();

    TDXForm& dxForm() { return *dx_; }
    TTelnetForm& telnetForm() { return *telnetForm_; }
    TbandmapForm& bandmapForm() { return *bandmap_; }
    TWebForm& webForm() { return *web_; }
    ClusterTelnet& telnet() { return *telnet_; }
    // "Send DX Message", for the work windows' "&DX Spot" and Ctrl+I.
    TSendDxForm& sendDxForm() { return *sendDx_; }

private:
    Station& station_;
    MainMenu& menu_;
    ClusterTelnet* telnet_ = nullptr;
    TDXForm* dx_ = nullptr;
    TTelnetForm* telnetForm_ = nullptr;
    TSendDxForm* sendDx_ = nullptr;
    TbandmapForm* bandmap_ = nullptr;
    TWebForm* web_ = nullptr;
    TQSOForm* qso_ = nullptr;
    // The QSO window's band and mode class as the bandmap last followed them.
    int followedBand_ = -1, followedClass_ = -1;
};

}  // namespace orvane
