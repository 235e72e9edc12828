// "DX Cluster": the spots that pass the filters as coloured two-line entries, the counter of
// entries shown and spots stored, the gauge of the time since the last spot, the band, mode,
// age and suppression filters and the watch list. A 100 ms timer takes over what the intake
// left under the store's lock.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "cluster/ClusterModule.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace orvane {

class SpotListView;
class Station;

class TDXForm final : public QWidget {
    Q_OBJECT
public:
    explicit TDXForm(Station& station, QWidget* parent = nullptr);

    SpotListView* list() const { return list_; }
    QLabel* counter() const { return counter_; }
    QListWidget* bandList() const { return bands_; }
    QListWidget* modeList() const { return modes_; }
    // One pass of the 100 ms timer (tests call it directly).
    void tick();
    // "Set &Watch": the grid of 50 call parts with their "double" flags.
    void WatchClick();
    // The filter controls from the cluster's settings (after they were loaded).
    void showFilters();
    // The TNC's terminal: its raw lines, a line to send ("ESC" and "$hh" for control bytes)
    // and the command files "TNC_CMD0.TXT" to "TNC_CMD2.TXT". Shown by "Terminal" for a TNC.
    void sendTerminalLine();
    void sendCommandFile(int number);
    QPlainTextEdit* terminal() const { return terminal_; }
    QLineEdit* terminalInput() const { return terminalInput_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:

    // "RX": the band and mode class of the work window (none while it has none); with "RX"
    // checked the list shows only those, and unchecking brings the own choice back.
    std::function<std::optional<std::pair<int, int>>()> activeBandMode;
    QCheckBox* rxBox() const { return rx_; }

    // Back to the work window (Escape) and its message keys (F1..F12).
    std::function<void()> escape;
    std::function<void(int key)> functionKey;

signals:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void filtersChanged();
    void saveSettings();
    void applyCoupling();

    Station& station_;
    ClusterModule& module_;
    SpotListView* list_ = nullptr;
    QLabel* counter_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QListWidget* bands_ = nullptr;
    QListWidget* modes_ = nullptr;
    QSpinBox* age_ = nullptr;
    QSpinBox* workedTimes_ = nullptr;
    std::array<QCheckBox*, 7> suppress_{};
    QPushButton* watch_ = nullptr;
    QCheckBox* rx_ = nullptr;
    // The operator's own band and mode sets while "RX" couples the list to the work window.
    std::uint16_t ownBands_ = 0x1FFF;
    std::uint8_t ownModes_ = 0x7;
    QPushButton* terminalButton_ = nullptr;
    QWidget* terminalPanel_ = nullptr;
    QPlainTextEdit* terminal_ = nullptr;
    QLineEdit* terminalInput_ = nullptr;
    QTimer* timer_ = nullptr;
    int ticks_ = 0;
    bool filling_ = false;
};

}  // namespace orvane
