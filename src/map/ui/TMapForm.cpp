/*
 * Shows the world either as a rectangular map or as a great-circle disc centred on the own
 * station. The night side is hatched, and the terminator, the sun, the own station, the DX and its
 * short and long paths are drawn on top. In exact mode a fixed-size MapRaster base, built on
 * demand for the projection, is copied and painted by PaintRectangular or PaintGreatCircle. In
 * scalable mode a backdrop is drawn from the land outlines at the window's device-pixel size and
 * cached under a key of every input it uses, with the dots and paths laid over it on each paint.
 * The terminator table is recomputed on show and every five minutes while the window is visible,
 * and the sun's longitude on every render. Window sizes are remembered per projection.
 */
#include "map/ui/TMapForm.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "map/LandOutline.h"
#include "map/ui/RasterImage.h"

namespace orvane {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr int kFine = 8;  // pixels per degree of the land bitmap the great-circle map reads

// Splits 0xRRGGBB into its three bytes.
QColor ColorOf(Rgb rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The land outlines as one path in degrees (x = longitude + 180, y = 90 - latitude). Lakes are
// rings turning the other way and islands of the ice shelves overlap the land around them: the
// path is filled by winding.
const QPainterPath& LandPath() {
    // Built once, on first use, from every outline ring; later calls return the same path.
    static const QPainterPath path = [] {
        QPainterPath p;
        p.setFillRule(Qt::WindingFill);
        for (const auto& ring : LandOutlines()) {
            QPolygonF polygon;
            polygon.reserve(static_cast<int>(ring.size()) + 1);
            // The ring's longitude range shows whether it runs past either edge of the map.
            double west = 180, east = -180;
            for (const OutlinePoint& pt : ring) {
                polygon << QPointF(pt.lon + 180, 90 - pt.lat);
                west = std::min(west, pt.lon);
                east = std::max(east, pt.lon);
            }
            // Repeats the first point so that each ring is explicitly closed.
            polygon << polygon.front();
            p.addPolygon(polygon);
            // A ring across the 180th meridian shows its other part at the other edge.
            if (east > 180) p.addPolygon(polygon.translated(-360, 0));
            if (west < -180) p.addPolygon(polygon.translated(360, 0));
        }
        return p;
    }();
    return path;
}

// The land at 1/8 degree, drawn once from the outlines: the great-circle map looks up each of
// its pixels there.
const QImage& FineLand() {
    // 2880 by 1440 pixels, black sea and white land, filled once by scaling the degree path by 8.
    static const QImage land = [] {
        QImage image(360 * kFine, 180 * kFine, QImage::Format_Grayscale8);
        image.fill(0);
        QPainter p(&image);
        p.scale(kFine, kFine);
        p.fillPath(LandPath(), QColor(255, 255, 255));
        return image;
    }();
    return land;
}

bool FineLandAt(double lat, double lon) {
    const QImage& land = FineLand();
    // Clamping keeps longitude 180 (x = 2880) and latitude -90 (y = 1440) on the last column or
    // row.
    const int x = std::clamp(static_cast<int>((lon + 180) * kFine), 0, land.width() - 1);
    const int y = std::clamp(static_cast<int>((90 - lat) * kFine), 0, land.height() - 1);
    // A pixel counts as land when it is brighter than mid-grey.
    return land.constScanLine(y)[x] > 127;
}

}  // namespace

// The own position is held by reference, in hundredths of a degree, and read afresh on each
// render, so the referenced doubles must outlive the form.
TMapForm::TMapForm(const double& ownLatHundredths, const double& ownLonHundredths, std::function<UtcTime()> now,
                   QWidget* parent)
    : QWidget(parent, Qt::Window), ownLat_(ownLatHundredths), ownLon_(ownLonHundredths), now_(std::move(now)) {
    setObjectName(QStringLiteral("TMapForm"));
    setWindowTitle(QStringLiteral("Map"));
    fitWindow();
    timer_ = new QTimer(this);
    timer_->setInterval(300000);  // the terminator moves slowly: every five minutes
    connect(timer_, &QTimer::timeout, this, [this] {
        // The timer stops itself once the window is hidden; showEvent starts it again.
        if (!isVisible()) return timer_->stop();
        const UtcTime t = now_();
        terminator_ = ComputeTerminator(t.date.year, t.date.month, t.date.day);
        terminatorReady_ = true;
        update();
    });
}

void TMapForm::fitWindow() {
    const bool rect = projection_ == MapProjection::Rectangular;
    // Exact mode pins the window to the base image's size, and scalable mode lifts that pin.
    if (exact_) {
        setFixedSize(rect ? QSize(kRectangularWidth, kRectangularHeight) : QSize(kGreatCircleSize, kGreatCircleSize));
        return;
    }
    // The minimum sizes keep the map shape usable, 2:1 for the rectangle and square for the disc,
    // and the remembered size of this projection is restored.
    setMinimumSize(rect ? QSize(180, 90) : QSize(125, 125));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(scalableSize_[rect ? 0 : 1]);
}

void TMapForm::setProjection(MapProjection projection) {
    // With the same projection and a built base nothing happens; otherwise, even for the same
    // projection, the base is rebuilt.
    if (projection == projection_ && exactBase_) return;
    // Before switching, a visible scalable window's size is saved under the old projection.
    if (!exact_ && isVisible()) scalableSize_[projection_ == MapProjection::Rectangular ? 0 : 1] = size();
    projection_ = projection;
    exactBase_.reset();  // the land and sea are drawn again for the projection (and the own station now)
    // An empty key never matches, so the next scalable paint redraws the backdrop.
    backdropKey_.clear();
    fitWindow();
    update();
}

void TMapForm::setExact(bool on) {
    if (on == exact_) return;
    // Only a scalable window's size is remembered; an exact window's fixed size is not.
    if (!exact_ && isVisible()) scalableSize_[projection_ == MapProjection::Rectangular ? 0 : 1] = size();
    exact_ = on;
    fitWindow();
    update();
}

void TMapForm::setHourGrid(bool on) {
    hourGrid_ = on;
    update();
}

void TMapForm::SetMapDx(int latitude, int longitude) {
    // An unchanged position returns early, so the path table is not computed again.
    if (latitude == dxLat_ && longitude == dxLon_) return;
    dxLat_ = latitude;
    dxLon_ = longitude;
    paths_.clear();
    // The paths stay empty while either coordinate is kNoMapPosition.
    if (latitude != kNoMapPosition && longitude != kNoMapPosition) paths_ = PathTable(ownLat_, ownLon_, latitude, longitude);
    update();
}

MapScene TMapForm::scene(const UtcTime& t) {
    // Builds the terminator here if neither showEvent nor the timer has done so yet.
    if (!terminatorReady_) {
        terminator_ = ComputeTerminator(t.date.year, t.date.month, t.date.day);
        terminatorReady_ = true;
    }
    MapScene s;
    s.terminator = terminator_;
    s.sunLongitude = SunLongitude(t.date.year, t.date.month, t.date.day, t.time.hour, t.time.minute);
    s.ownLatHundredths = ownLat_;
    s.ownLonHundredths = ownLon_;
    s.dxLat = dxLat_;
    s.dxLon = dxLon_;
    s.paths = paths_;
    s.hourGrid = hourGrid_;
    // The button colour without alpha becomes the night hatch, and being in the backdrop key, a
    // palette change redraws the backdrop.
    s.buttonFace = palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
    return s;
}

QImage TMapForm::render(QSize size) {
    const MapScene s = scene(now_());
    // Exact mode ignores the size asked for.
    if (exact_) return renderExact(s);
    // An empty size falls back to the exact image's size for the projection.
    if (size.isEmpty())
        size = projection_ == MapProjection::Rectangular ? QSize(kRectangularWidth, kRectangularHeight)
                                                         : QSize(kGreatCircleSize, kGreatCircleSize);
    return renderScaled(s, size);
}

QImage TMapForm::renderExact(const MapScene& s) {
    const bool rect = projection_ == MapProjection::Rectangular;
    // The base is built lazily, under a wait cursor, and the own position it was built for is
    // kept, because later position changes do not rebuild it.
    if (!exactBase_) {
        setCursor(Qt::WaitCursor);
        exactBase_ = rect ? RectangularBase() : GreatCircleBase(ownLat_, ownLon_);
        exactBaseLat_ = ownLat_;
        exactBaseLon_ = ownLon_;
        unsetCursor();
    }
    // Painting works on a copy, so the base can be reused on the next render.
    MapRaster map = *exactBase_;
    if (rect) {
        PaintRectangular(map, s);
    } else {
        // The picture stays centred where it was built; the painting follows it.
        MapScene centred = s;
        centred.ownLatHundredths = exactBaseLat_;
        centred.ownLonHundredths = exactBaseLon_;
        PaintGreatCircle(map, centred, TerminatorPoints(s.terminator, s.sunLongitude, exactBaseLat_, exactBaseLon_));
    }
    return ImageOf(map);
}

QImage TMapForm::backdrop(const MapScene& s, QSize size) {
    const bool rect = projection_ == MapProjection::Rectangular;
    // Everything the backdrop depends on. The sun longitude is in whole degrees and moves a
    // quarter degree a minute, so the sun's move alone redraws the backdrop about every four
    // minutes.
    const std::vector<double> key{double(size.width()), double(size.height()), rect ? 0.0 : 1.0, double(s.sunLongitude),
                                  s.terminator.declination, s.ownLatHundredths, s.ownLonHundredths,
                                  s.hourGrid ? 1.0 : 0.0, double(s.buttonFace)};
    // A match returns the cached image without drawing anything.
    if (key == backdropKey_) return backdrop_;
    const int w = size.width(), h = size.height();
    QImage image(size, QImage::Format_RGB32);
    const QRgb sea = 0xFF000000u | kMapSea, land = 0xFF000000u | kMapLand, outside = 0xFF000000u | kMapOutside;
    const QRgb hatch = 0xFF000000u | s.buttonFace;
    const Terminator& t = s.terminator;
    QPainter p;
    if (rect) {
        image.fill(sea);
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.save();
        // Turns degree coordinates into pixels; a 720-pixel width gives 2 pixels per degree.
        p.scale(w / 360.0, h / 180.0);
        p.fillPath(LandPath(), ColorOf(kMapLand));
        p.restore();
        p.end();
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Samples the centre of each pixel; with h = 360, row 0 is latitude 89.75.
            const double lat = 90 - (y + 0.5) * 180.0 / h;
            for (int x = 0; x < w; ++x)
                if (DiagonalCrossHatch(x, y) && IsNight(lat, (x + 0.5) * 360.0 / w - 180, t.declination, s.sunLongitude))
                    line[x] = hatch;
        }
    } else {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                double lat = 0, lon = 0;
                // Each pixel is scaled back to the native disc size and unprojected; a pixel
                // outside the disc gets the outside colour.
                if (!UnprojectGreatCircle(s.ownLatHundredths, s.ownLonHundredths, (x + 0.5) * kGreatCircleSize / w,
                                          (y + 0.5) * kGreatCircleSize / h, lat, lon)) {
                    line[x] = outside;
                    continue;
                }
                // The hatch goes over land and sea, and otherwise the fine bitmap decides between
                // them.
                line[x] = DiagonalCrossHatch(x, y) && IsNight(lat, lon, t.declination, s.sunLongitude) ? hatch
                          : FineLandAt(lat, lon)                                                         ? land
                                                                                                         : sea;
            }
        }
    }

    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The line width grows with the size but stays at least 1; a rectangle 720 pixels wide gives
    // 2.
    const double f = std::max(1.0, w / (rect ? 360.0 : 250.0));
    if (rect) {
        if (s.hourGrid) {
            p.setPen(QPen(ColorOf(kMapGrid), f));
            // One meridian every 15 degrees, the sun's move in an hour, giving 23 lines between
            // the edges.
            for (int lon = 15; lon <= 345; lon += 15) p.drawLine(QPointF(lon * w / 360.0, 0), QPointF(lon * w / 360.0, h));
        }
        // The terminator across the map, from the table of its latitude by longitude.
        QPainterPath line;
        bool started = false;
        for (int lon = -180; lon <= 180; ++lon) {
            const int lat = t.latitudeAtLongitude(lon, s.sunLongitude);
            // Offsets without a latitude are skipped, and lineTo joins the entries on either side
            // with a straight segment.
            if (lat == kNoTerminator) continue;
            const QPointF at((lon + 180) * w / 360.0, (90 - lat) * h / 180.0);
            if (started) line.lineTo(at);
            else line.moveTo(at);
            started = true;
        }
        p.strokePath(line, QPen(Qt::black, f));
        p.setPen(QPen(Qt::black, f));
        // Inset by half the pen so that the whole frame lies inside the image.
        p.drawRect(QRectF(0, 0, w, h).adjusted(f / 2, f / 2, -f / 2, -f / 2));
    } else {
        // The terminator: its points between whole degrees projected as well, so that the line
        // stays smooth where the projection spreads it; a jump across the rim is not drawn.
        const double scale = static_cast<double>(w) / kGreatCircleSize;
        QPainterPath line;
        bool started = false;
        QPointF previous;
        double lastLat = 0, lastLon = 0;
        for (int lon = -180; lon <= 180; ++lon) {
            const int lat = t.latitudeAtLongitude(lon, s.sunLongitude);
            if (lat == kNoTerminator) continue;
            // The first point only starts the path; each later degree is reached in 8 interpolated
            // steps.
            const int steps = started ? 8 : 1;
            for (int i = 1; i <= steps; ++i) {
                const double fr = static_cast<double>(i) / steps;
                const double la = started ? lastLat + fr * (lat - lastLat) : lat;
                const double lo = started ? lastLon + fr * (lon - lastLon) : lon;
                double x = 0, y = 0;
                ProjectGreatCircleSmooth(s.ownLatHundredths, s.ownLonHundredths, la, lo, x, y);
                const QPointF at(x * scale, y * scale);
                // A step longer than a quarter of the width is taken as a jump across the rim and
                // starts a new subpath.
                if (started && QLineF(previous, at).length() < w / 4.0) line.lineTo(at);
                else line.moveTo(at);
                previous = at;
                started = true;
            }
            lastLat = lat;
            lastLon = lon;
        }
        p.strokePath(line, QPen(Qt::black, f));
        p.setPen(QPen(Qt::black, f));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(0, 0, w, h).adjusted(f / 2, f / 2, -f / 2, -f / 2));
    }
    p.end();
    // Kept with its key for the next paint.
    backdrop_ = image;
    backdropKey_ = key;
    return image;
}

QImage TMapForm::renderScaled(const MapScene& s, QSize size) {
    QImage image = backdrop(s, size);
    const bool rect = projection_ == MapProjection::Rectangular;
    const int w = size.width(), h = size.height();
    const double f = std::max(1.0, w / (rect ? 360.0 : 250.0));
    const double scale = static_cast<double>(w) / kGreatCircleSize;
    auto at = [&](double lat, double lon) {
        // The added half degree puts a whole-degree point at its cell's centre; latitude 0 and
        // longitude 0 on 720 by 360 land at (361, 181).
        if (rect) return QPointF((lon + 180 + 0.5) * w / 360.0, (90 - lat + 0.5) * h / 180.0);
        double x = 0, y = 0;
        ProjectGreatCircleSmooth(s.ownLatHundredths, s.ownLonHundredths, lat, lon, x, y);
        return QPointF(x * scale, y * scale);
    };
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    auto dot = [&](QPointF centre, double radius, Rgb fill, Rgb outline, bool filled) {
        p.setPen(QPen(ColorOf(outline), std::max(1.0, f * 0.8)));
        p.setBrush(filled ? QBrush(ColorOf(fill)) : Qt::NoBrush);
        p.drawEllipse(centre, radius * f, radius * f);
    };
    // Radians to whole degrees, for the sun's dot.
    const double declination = std::round(s.terminator.declination / kRad);
    // On the rectangle the own station is cut to whole degrees, so 5234 hundredths gives 52; on
    // the disc it is always the centre.
    const QPointF own = rect ? at(std::trunc(s.ownLatHundredths / 100), std::trunc(s.ownLonHundredths / 100))
                             : QPointF(w / 2.0, h / 2.0);
    dot(own, 3, kMapOwn, kMapOwn, false);
    dot(at(declination, s.sunLongitude), 5, kMapSun, kMapSunOutline, true);
    // Without a DX only the own station and the sun are drawn.
    if (s.dxLat == kNoMapPosition || s.dxLon == kNoMapPosition) return image;
    const QPointF dx = at(s.dxLat, s.dxLon);
    if (rect) {
        // The short path red, after its sentinel the long path light blue; a step across the
        // map's edge is not drawn.
        const std::vector<MapPoint>& path = s.paths;
        QPainterPath shortPath, longPath;
        QPainterPath* line = &shortPath;
        // The table is read as the start point, the short path, a sentinel, an entry that is
        // skipped, then the long path up to a second sentinel. Both lines start at path[0], and
        // nothing is drawn unless the entry after the start is a real point.
        if (path.size() >= 2 && !path[1].none()) {
            line->moveTo(at(path[0].lat, path[0].lon));
            int previousLon = path[0].lon;
            for (std::size_t i = 1; i < path.size(); ++i) {
                if (path[i].none()) {
                    // A second sentinel ends the long path.
                    if (line == &longPath) break;
                    line = &longPath;
                    line->moveTo(at(path[0].lat, path[0].lon));
                    previousLon = path[0].lon;
                    ++i;  // the entry behind the sentinel is passed over
                    continue;
                }
                // A longitude step of over 300 degrees is a wrap across the edge, so the line
                // starts again there.
                if (std::abs(path[i].lon - previousLon) > 300) line->moveTo(at(path[i].lat, path[i].lon));
                else line->lineTo(at(path[i].lat, path[i].lon));
                previousLon = path[i].lon;
            }
        }
        p.strokePath(shortPath, QPen(ColorOf(kMapShortPath), f));
        p.strokePath(longPath, QPen(ColorOf(kMapLongPath), f));
    } else {
        // On the great-circle map both paths are straight: home to the DX, and from the DX on
        // to the rim and from the opposite rim home.
        const QPointF centre(w / 2.0, h / 2.0);
        p.setPen(QPen(ColorOf(kMapShortPath), f));
        p.drawLine(centre, dx);
        const QPointF away = dx - centre;
        // When the DX sits exactly at the centre there is no direction, and the long path is left
        // out.
        if (const double length = std::hypot(away.x(), away.y()); length > 0) {
            // The DX direction stretched out to the disc's radius.
            const QPointF rim = centre + away * (w / 2.0 / length);
            p.setPen(QPen(ColorOf(kMapLongPath), f));
            p.drawLine(dx, rim);
            // The rim point opposite, reflected through the centre, gives the long path's last leg
            // home.
            p.drawLine(centre * 2 - rim, centre);
        }
    }
    // The DX on top of the ends of its paths.
    dot(dx, 3, kMapDx, kMapDx, true);
    return image;
}

void TMapForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (exact_) {
        p.drawImage(0, 0, render());
        return;
    }
    p.fillRect(rect(), palette().color(QPalette::Window));
    // The map keeps its shape in any window: 2:1 or a disc, as large as fits.
    const QSize shape = projection_ == MapProjection::Rectangular ? QSize(2, 1) : QSize(1, 1);
    // For example, a rectangular map in a 500 by 400 window becomes 500 by 250 and is placed 75
    // pixels down.
    const QSize fitted = shape.scaled(size(), Qt::KeepAspectRatio);
    const double ratio = devicePixelRatioF();
    // Rendered at device pixels, then tagged with the ratio so it is drawn at logical size, sharp
    // on high-density screens.
    QImage image = render(QSize(static_cast<int>(fitted.width() * ratio), static_cast<int>(fitted.height() * ratio)));
    image.setDevicePixelRatio(ratio);
    p.drawImage(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), image);
}

void TMapForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const UtcTime t = now_();
    // Each show recomputes the terminator and restarts the five-minute timer.
    terminator_ = ComputeTerminator(t.date.year, t.date.month, t.date.day);
    terminatorReady_ = true;
    timer_->start();
    emit shown();
}

void TMapForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Remembers the scalable size of the current projection for the next fitWindow.
    if (!exact_) scalableSize_[projection_ == MapProjection::Rectangular ? 0 : 1] = size();
    emit hidden();
}

void TMapForm::mouseDoubleClickEvent(QMouseEvent*) { setHourGrid(!hourGrid_); }

void TMapForm::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* grid = menu.addAction(QStringLiteral("Hour Grid"));
    grid->setCheckable(true);
    grid->setChecked(hourGrid_);
    QAction* exact = menu.addAction(QStringLiteral("Exact Map (one pixel per degree)"));
    exact->setCheckable(true);
    exact->setChecked(exact_);
    // exec blocks until the menu closes; dismissing it returns null and changes nothing.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == grid) setHourGrid(!hourGrid_);
    else if (chosen == exact) setExact(!exact_);
}

}  // namespace orvane
