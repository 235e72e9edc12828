// "NCDXF/IARU Beacon Schedule": the 18 beacons on the 5 bands as a grid, the beacon on the air
// on the chosen band selected and handed to the QSO entry, the clock synchronised by a click
// just after a call was heard, and the beacons heard marked.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "base/DateTime.h"
#include "map/BeaconSchedule.h"

class QTableWidget;
class QTimer;

namespace orvane {

class TBeaconForm final : public QDialog {
    Q_OBJECT
public:
    // follower: kept by the caller while the program runs; now: the UTC clock; take: the beacon
    // for the QSO entry (call, frequency in Hz).
    TBeaconForm(BeaconFollower& follower, std::function<UtcTime()> now,
                std::function<void(const std::string&, std::int64_t)> take, QWidget* parent = nullptr);

    // The clock's second: follows the beacon of the chosen band.
    void tick();
    QTableWidget* grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellClicked(int row, int column);
    void paintCells();

    BeaconFollower& follower_;
    std::function<UtcTime()> now_;
    std::function<void(const std::string&, std::int64_t)> take_;
    QTableWidget* grid_;
    QTimer* timer_;
};

}  // namespace orvane
