// "Map": the world with day and night, the sun, the own station, the DX and the short and long
// paths, in the rectangular (one pixel per degree) or the great-circle projection (centred on the
// own station, the antipode on the rim). The picture is drawn at the map's own size and scaled to
// the window, so it can be made as large as the screen allows.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "base/DateTime.h"
#include "map/MapPaths.h"
#include "map/SunPosition.h"

class QTimer;
class QAction;

namespace orvane {

enum class MapProjection { Rectangular, GreatCircle };

class TMapForm final : public QWidget {
    Q_OBJECT
public:
    // ownLat/ownLon: hundredths of a degree, read at each use; now: the UTC clock.
    TMapForm(const double& ownLatHundredths, const double& ownLonHundredths, std::function<UtcTime()> now,
             QWidget* parent = nullptr);

    void setProjection(MapProjection projection);
    MapProjection projection() const { return projection_; }
    // The DX position in whole degrees, or kNoMapPosition for none (the country panel's hand-over).
    void SetMapDx(int latitude, int longitude);
    const std::vector<MapPoint>& paths() const { return paths_; }
    bool hourGrid() const { return hourGrid_; }
    void setHourGrid(bool on);
    // The picture at the map's own size (360 x 180 or 250 x 250), as painted.
    QImage render();

signals:
    void hidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildBase();
    QPoint toPixel(double lat, double lon) const;

    const double& ownLat_;
    const double& ownLon_;
    std::function<UtcTime()> now_;
    MapProjection projection_ = MapProjection::Rectangular;
    QImage base_;
    bool baseBuilt_ = false;
    Terminator terminator_;
    bool terminatorReady_ = false;
    int dxLat_ = kNoMapPosition, dxLon_ = kNoMapPosition;
    std::vector<MapPoint> paths_;
    bool hourGrid_ = false;
    QTimer* timer_;
};

}  // namespace orvane
