#include "map/ui/TMapForm.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "map/LandMask.h"

namespace orvane {

namespace {

const QColor kSea(0xE0, 0xFF, 0xFF);
const QColor kLand(0xF0, 0xE0, 0x79);
const QColor kOutside(0xC0, 0xC0, 0xC0);
const QColor kOwn(0x00, 0x80, 0x00);
const QColor kDx(0xFF, 0x00, 0xFF);
const QColor kLongPath(0xA0, 0xA0, 0xFF);
const QColor kGrid(0xD0, 0xD0, 0xFF);
constexpr double kRad = std::numbers::pi / 180.0;

}  // namespace

TMapForm::TMapForm(const double& ownLatHundredths, const double& ownLonHundredths, std::function<UtcTime()> now,
                   QWidget* parent)
    : QWidget(parent, Qt::Window), ownLat_(ownLatHundredths), ownLon_(ownLonHundredths), now_(std::move(now)) {
    setObjectName(QStringLiteral("TMapForm"));
    setWindowTitle(QStringLiteral("Map"));
    setMinimumSize(180, 90);
    resize(720, 360);
    timer_ = new QTimer(this);
    timer_->setInterval(300000);  // the terminator moves slowly: every five minutes
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!isVisible()) return timer_->stop();
        const UtcTime t = now_();
        terminator_ = ComputeTerminator(t.date.year, t.date.month, t.date.day);
        update();
    });
}

void TMapForm::setProjection(MapProjection projection) {
    if (projection == projection_ && baseBuilt_) return;
    projection_ = projection;
    baseBuilt_ = false;
    if (projection_ == MapProjection::Rectangular) resize(720, 360);
    else resize(500, 500);
    update();
}

void TMapForm::setHourGrid(bool on) {
    hourGrid_ = on;
    update();
}

void TMapForm::SetMapDx(int latitude, int longitude) {
    if (latitude == dxLat_ && longitude == dxLon_) return;
    dxLat_ = latitude;
    dxLon_ = longitude;
    paths_.clear();
    if (latitude != kNoMapPosition && longitude != kNoMapPosition) paths_ = PathTable(ownLat_, ownLon_, latitude, longitude);
    update();
}

QPoint TMapForm::toPixel(double lat, double lon) const {
    if (projection_ == MapProjection::Rectangular)
        return {static_cast<int>(std::floor(lon + 180)), static_cast<int>(std::floor(90 - lat))};
    const Projected p = ProjectGreatCircle(ownLat_, ownLon_, lat, lon);
    return {p.x, p.y};
}

void TMapForm::buildBase() {
    if (projection_ == MapProjection::Rectangular) {
        base_ = QImage(360, 180, QImage::Format_RGB32);
        base_.fill(kSea);
        for (int c = 0; c < 360; ++c)
            for (int r = 0; r < 180; ++r)
                if (IsLand(c - 180, 90 - r)) base_.setPixelColor(c, r, kLand);
    } else {
        base_ = QImage(kGreatCircleSize, kGreatCircleSize, QImage::Format_RGB32);
        base_.fill(kOutside);
        QPainter p(&base_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kSea);
        p.drawEllipse(QRectF(0, 0, kGreatCircleSize, kGreatCircleSize));
        p.setBrush(kLand);
        // Cells far from the own station spread apart on this map: each is drawn the larger.
        for (int c = 0; c < 360; ++c)
            for (int r = 0; r < 180; ++r) {
                if (!IsLand(c - 180, 90 - r)) continue;
                const Projected q = ProjectGreatCircle(ownLat_, ownLon_, 90 - r - 0.5, c - 180 + 0.5);
                const double share = q.distanceKm / kHalfCircumferenceKm;
                const double radius = 0.8 + 3.5 * share * share;
                p.drawEllipse(QPointF(q.x, q.y), radius, radius);
            }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1));
        p.drawEllipse(QRectF(0.5, 0.5, kGreatCircleSize - 1, kGreatCircleSize - 1));
    }
    baseBuilt_ = true;
}

QImage TMapForm::render() {
    if (!baseBuilt_) buildBase();
    const UtcTime t = now_();
    if (!terminatorReady_) {
        terminator_ = ComputeTerminator(t.date.year, t.date.month, t.date.day);
        terminatorReady_ = true;
    }
    const int sunLon = SunLongitude(t.date.year, t.date.month, t.date.day, t.time.hour, t.time.minute);
    const int sunLat = static_cast<int>(std::lround(terminator_.declination / kRad));
    QImage image = base_.copy();
    const bool rect = projection_ == MapProjection::Rectangular;

    // Night: every other pixel of a diagonal hatch darkened, the map visible between.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if ((x + y) % 4 != 0) continue;
            double lat = 90 - y - 0.5, lon = x - 180 + 0.5;
            if (!rect && !UnprojectGreatCircle(ownLat_, ownLon_, x, y, lat, lon)) continue;
            if (IsNight(lat, lon, terminator_.declination, sunLon)) image.setPixelColor(x, y, palette().color(QPalette::Button).darker(115));
        }

    QPainter p(&image);
    if (rect) {
        if (hourGrid_) {
            p.setPen(kGrid);
            for (int x = 15; x <= 345; x += 15) p.drawLine(x, 0, x, 179);
        }
        // The terminator: its latitude per longitude, from the table.
        p.setPen(QPen(Qt::black, 1));
        QPoint previous;
        bool have = false;
        for (int lon = -180; lon <= 179; ++lon) {
            const int lat = terminator_.latitudeAtLongitude(lon, sunLon);
            if (lat == kNoTerminator) continue;
            const QPoint here(lon + 180, 90 - lat);
            if (have) p.drawLine(previous, here);
            previous = here;
            have = true;
        }
        p.drawRect(0, 0, 359, 179);
    }
    auto dot = [&](QPoint at, int radius, const QColor& fill, const QColor& outline) {
        p.setPen(outline);
        p.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
        p.drawEllipse(at, radius, radius);
    };
    dot(rect ? toPixel(ownLat_ / 100, ownLon_ / 100) : QPoint(125, 125), 3, QColor(), kOwn);
    dot(toPixel(sunLat, sunLon), 5, QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0x00, 0x00));
    if (dxLat_ != kNoMapPosition) {
        dot(toPixel(dxLat_, dxLon_), 3, kDx, kDx);
        // The short path red, the long path light blue; a jump across the map's edge is not drawn.
        QColor colour(0xFF, 0, 0);
        MapPoint last;
        bool pen = false;
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            const MapPoint& m = paths_[i];
            if (m.none()) {
                colour = kLongPath;
                pen = false;
                continue;
            }
            if (pen && (!rect || std::abs(m.lon - last.lon) <= 300)) {
                p.setPen(QPen(colour, 1));
                p.drawLine(toPixel(last.lat, last.lon), toPixel(m.lat, m.lon));
            }
            last = m;
            pen = true;
        }
    }
    return image;
}

void TMapForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QImage image = render();
    const QSize size = image.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
}

void TMapForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const UtcTime t = now_();
    terminator_ = ComputeTerminator(t.date.year, t.date.month, t.date.day);
    terminatorReady_ = true;
    timer_->start();
}

void TMapForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

void TMapForm::mouseDoubleClickEvent(QMouseEvent*) { setHourGrid(!hourGrid_); }

void TMapForm::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* grid = menu.addAction(QStringLiteral("Hour Grid"));
    grid->setCheckable(true);
    grid->setChecked(hourGrid_);
    if (menu.exec(event->globalPos()) == grid) setHourGrid(!hourGrid_);
}

}  // namespace orvane
