// "Map": the world with day and night, the sun, the own station, the DX and the short and long
// paths, in the rectangular or the great-circle projection (centred on the own station, the
// antipode on the rim). Drawn at the window's size from the land outlines, so that it can be as
// large as the screen allows; "Exact Map" in its popup menu shows the one-degree picture
// (360 x 180 or 250 x 250 pixels) pixel for pixel instead.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "map/MapPaths.h"
#include "map/MapPicture.h"
#include "map/SunPosition.h"

class QTimer;

namespace orvane {

enum class MapProjection { Rectangular, GreatCircle };

// The map's window slot, and its bits of the window flags (open at the last exit, by projection).
inline constexpr int kMapWindowSlot = 5;
inline constexpr std::uint32_t kMapRectangularFlag = 0x08;
inline constexpr std::uint32_t kMapGreatCircleFlag = 0x10;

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
    bool exact() const { return exact_; }
    void setExact(bool on);
    // The picture as painted: the one-degree picture in the exact mode; otherwise drawn at size
    // (the map's own size, 360 x 180 or 250 x 250, when size is empty).
    QImage render(QSize size = {});

signals:
    void hidden();
    void shown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    MapScene scene(const UtcTime& now);
    QImage renderExact(const MapScene& scene);
    QImage renderScaled(const MapScene& scene, QSize size);
    QImage backdrop(const MapScene& scene, QSize size);
    void fitWindow();

    const double& ownLat_;
    const double& ownLon_;
    std::function<UtcTime()> now_;
    MapProjection projection_ = MapProjection::Rectangular;
    bool exact_ = false;
    // The exact mode's land and sea, built when the projection changes (and the own position
    // it was built for).
    std::optional<MapRaster> exactBase_;
    double exactBaseLat_ = 0, exactBaseLon_ = 0;
    // The scaled map's land, sea, night and terminator, drawn again only when one of them moves.
    QImage backdrop_;
    std::vector<double> backdropKey_;
    Terminator terminator_;
    bool terminatorReady_ = false;
    int dxLat_ = kNoMapPosition, dxLon_ = kNoMapPosition;
    std::vector<MapPoint> paths_;
    bool hourGrid_ = false;
    QSize scalableSize_[2] = {QSize(720, 360), QSize(500, 500)};
    QTimer* timer_;
};

}  // namespace orvane
