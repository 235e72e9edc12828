/*
 * Draws the worked-locator map. A one-third-degree land mask, 1080 × 540 cells, is built once from
 * the outline rings by scanline crossings and sampled into two background images: a world view and
 * a zoom window of six by six fields around the own square. Locator squares, two field letters A
 * to R and two digits, map to rectangles on either view. The paint lists come from the worked
 * statistics or from contest QSOs. SquareMap::paint copies the chosen background, draws the grid
 * and fills each square that passes the filters, so later paints of a square cover earlier ones.
 */
#include "map/SquareMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "awards/LocatorList.h"
#include "map/LandOutline.h"

namespace orvane {

namespace {

constexpr int kThirdColumns = 1080;
constexpr int kThirdRows = 540;

// The land raster, filled once from the land outlines: per row, the crossings of the rings
// with the row's middle latitude, sorted, and land between every odd and the next even one
// (lakes are rings of their own and come out as water). Rings past the 180th meridian are
// taken again 360 degrees over.
std::vector<bool> BuildThirdMask() {
    // Row-major, one flag per cell, with row 0 at the north.
    std::vector<bool> land(static_cast<std::size_t>(kThirdColumns) * kThirdRows, false);
    auto rings = LandOutlines();
    // A ring around the whole globe (Antarctica) is closed through its pole.
    for (auto& ring : rings) {
        if (ring.empty()) continue;
        double west = ring.front().lon, east = west, lat = 0;
        for (const OutlinePoint& p : ring) {
            west = std::min(west, p.lon);
            east = std::max(east, p.lon);
            lat += p.lat;
        }
        // Only a ring that spans at least 350 degrees of longitude counts as going round the
        // globe.
        if (east - west < 350) continue;
        // The sign of the summed latitudes chooses the pole: negative closes the ring through the
        // south pole.
        const double pole = lat < 0 ? -90.0 : 90.0;
        const OutlinePoint first = ring.front(), last = ring.back();
        ring.push_back({last.lon, pole});
        ring.push_back({first.lon, pole});
    }
    std::vector<double> cross;
    for (int r = 0; r < kThirdRows; ++r) {
        // The middle of row r: row 0 is 90 - 1/6, about 89.83 degrees.
        const double lat = 90.0 - r / 3.0 - 1.0 / 6.0;
        cross.clear();
        for (const auto& ring : rings) {
            const std::size_t n = ring.size();
            for (std::size_t i = 0; i < n; ++i) {
                const OutlinePoint& a = ring[i];
                const OutlinePoint& b = ring[(i + 1) % n];
                // The strict > test counts a vertex lying on the row for only one of its two
                // edges, so crossings stay paired.
                if ((a.lat > lat) == (b.lat > lat)) continue;
                const double lon = a.lon + (lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat);
                // Each crossing is added three times, shifted by -360, 0 and 360, so rings
                // reaching past ±180 still cover cells on the other side.
                for (double shift : {-360.0, 0.0, 360.0}) cross.push_back(lon + shift);
            }
        }
        std::sort(cross.begin(), cross.end());
        for (std::size_t i = 0; i + 1 < cross.size(); i += 2) {
            // Cells whose middle lies between the two crossings.
            const double from = (cross[i] + 180.0) * 3.0 - 0.5, to = (cross[i + 1] + 180.0) * 3.0 - 0.5;
            const int first = std::max(0, static_cast<int>(std::ceil(from)));
            for (int c = first; c < kThirdColumns && c < to; ++c)
                land[static_cast<std::size_t>(r) * kThirdColumns + static_cast<std::size_t>(c)] = true;
        }
    }
    return land;
}

const std::vector<bool>& ThirdMask() {
    // The function-local static builds the mask on the first call only, and C++ makes its
    // initialisation thread-safe.
    static const std::vector<bool> mask = BuildThirdMask();
    return mask;
}

bool ValidSquare(std::string_view s) {
    return s.size() >= 4 && s[0] >= 'A' && s[0] <= 'R' && s[1] >= 'A' && s[1] <= 'R' && s[2] >= '0' && s[2] <= '9' &&
           s[3] >= '0' && s[3] <= '9';
}

void Fill(MapRaster& image, const SquareRect& r, Rgb colour) {
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) image.set(x, y, colour);  // clipped by the raster
}

}  // namespace

bool IsLandThird(int column, int row) {
    // column is 1-based (1 to 1080) and row 0-based (0 to 539); anything outside counts as sea.
    if (column < 1 || column > kThirdColumns || row < 0 || row >= kThirdRows) return false;
    return ThirdMask()[static_cast<std::size_t>(row) * kThirdColumns + static_cast<std::size_t>(column - 1)];
}

ZoomOrigin ZoomOriginOf(std::string_view own) {
    ZoomOrigin o;
    if (!ValidSquare(own)) return o;
    // The window starts one field west and one field north of the own square, clamped to A to P
    // and to C to R.
    o.lonField = static_cast<char>(std::clamp(own[0] - 1, static_cast<int>('A'), static_cast<int>('P')));
    o.latField = static_cast<char>(std::clamp(own[1] + 1, static_cast<int>('C'), static_cast<int>('R')));
    // x is the window's west edge in degrees east of 180° W, and y its north edge in degrees south
    // of 90° N; field R starts at y 0.
    o.x = (o.lonField - 'A') * 20;
    o.y = ('R' - o.latField) * 10;
    o.enabled = true;
    return o;
}

std::optional<SquareRect> WorldSquareRect(std::string_view s) {
    if (!ValidSquare(s)) return std::nullopt;
    // 4 pixels per square across and 2 down, 2 pixels per degree. Example: AA00 gives x 0, y 357
    // and a 4 × 2 rectangle.
    return SquareRect{((s[0] - 'A') * 10 + (s[2] - '0')) * 4, 360 - ((s[1] - 'A') * 10 + (s[3] - '0')) * 2 - 3, 4, 2};
}

std::optional<SquareRect> ZoomSquareRect(const ZoomOrigin& o, std::string_view s) {
    if (!o.enabled || !ValidSquare(s)) return std::nullopt;
    if (s[0] < o.lonField || s[0] > o.lonField + 5 || s[1] > o.latField || s[1] < o.latField - 5) return std::nullopt;
    // Each square gets a 24 × 12 pixel cell, filled 20 × 8 inside a 2-pixel margin. Rows count
    // down from the north edge of latField.
    return SquareRect{((s[0] - o.lonField) * 10 + (s[2] - '0')) * 24 + 2, ((o.latField - s[1]) * 10 + 9 - (s[3] - '0')) * 12 + 2,
                      20, 8};
}

MapRaster BuildWorldImage() {
    MapRaster image(kSquareMapWidth, kSquareMapHeight, kSquareSea);
    for (int c = 1; c <= kThirdColumns; ++c)
        for (int r = 0; r < kThirdRows; ++r) {
            const Rgb colour = IsLandThird(c, r) ? kSquareLand : kSquareSea;
            // Two of the nine cells of a degree make its two diagonal pixels; the last rows
            // fall below the image and are clipped.
            if (c % 3 == 1 && r % 3 == 1) image.set((c / 3) * 2, (r / 3) * 2 + 2, colour);
            if (c % 3 == 2 && r % 3 == 2) image.set((c / 3) * 2 + 1, (r / 3) * 2 + 3, colour);
        }
    return image;
}

MapRaster BuildZoomImage(const ZoomOrigin& o) {
    MapRaster image(kSquareMapWidth, kSquareMapHeight, kSquareSea);
    if (!o.enabled) return image;
    const int x0 = 12 * o.x, y0 = 12 * o.y;
    for (int c = 1; c <= kThirdColumns; ++c) {
        // 4 pixels per third of a degree makes 12 per degree, which is why the origin and the 60 ×
        // 30 degree window are scaled by 12.
        const int px = (c - 2) * 4;
        if (px < x0 || px > 12 * (o.x + 60)) continue;
        for (int r = 0; r < kThirdRows; ++r) {
            const int py = (r + 5) * 4;
            if (py < y0 || py >= 12 * (o.y + 30) || !IsLandThird(c, r)) continue;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) image.set(px - x0 + dx, py - y0 + dy, kSquareLand);
        }
    }
    return image;
}

std::vector<SquarePaint> WorkedSquarePaints(const std::vector<SquareCell>& squares, std::string_view own,
                                            const SquareFilters& filters) {
    std::vector<SquarePaint> paints;
    // Anything but the full square × band × class table yields no paints.
    if (squares.size() != static_cast<std::size_t>(kSquareCount) * kStatBands * kStatClasses) return paints;
    const int ownNumber = SquareNumberOf(own);
    for (int sq = 0; sq < kSquareCount; ++sq) {
        // The own square always gets the own colour, with band and class 0, and skips its
        // statistics.
        if (sq == ownNumber) {
            paints.push_back({SquareText(sq), kSquareOwn, 0, 0});
            continue;
        }
        bool settled = false;
        // Cells are scanned band by band, then class by class. Each passing worked cell adds a
        // paint, and the first passing confirmed one adds its paint and ends the square, so a
        // square can be painted several times.
        for (int b = 0; b < kStatBands && !settled; ++b)
            for (int c = 0; c < kStatClasses && !settled; ++c) {
                const SquareCell& cell =
                    squares[(static_cast<std::size_t>(sq) * kStatBands + static_cast<std::size_t>(b)) * kStatClasses +
                            static_cast<std::size_t>(c)];
                if (cell.worked == 0 && cell.confirmed == 0) continue;
                const bool pass = filters.passes(b, c);
                if (!pass) continue;  // PaintSquare would leave it
                const Rgb colour = cell.confirmed > 0 ? kSquareConfirmed : kSquareWorked;
                paints.push_back({SquareText(sq), colour, b, c});
                settled = colour == kSquareConfirmed;
            }
    }
    return paints;
}

std::vector<SquarePaint> ContestSquarePaints(const std::vector<ContestSquare>& qsos, std::string_view own,
                                             bool oneHour, int hour) {
    std::vector<SquarePaint> paints;
    if (qsos.empty()) return paints;
    // The own square goes first so that worked squares, painted later, cover it.
    if (SquareNumberOf(own) >= 0) paints.push_back({std::string(own.substr(0, 4)), kSquareOwn, 0, 0});
    for (const ContestSquare& q : qsos) {
        if (oneHour && q.hour != hour) continue;
        // An invalid locator is left out; a valid one is cut to its four characters.
        if (SquareNumberOf(q.locator) < 0) continue;
        paints.push_back({q.locator.substr(0, 4), kSquareWorked, q.band, q.cls});
    }
    return paints;
}

SquareMap::SquareMap(std::string_view own)
    : origin_(ZoomOriginOf(own)),
      world_(BuildWorldImage()),
      zoomImage_(BuildZoomImage(origin_)),
      image_(kSquareMapWidth, kSquareMapHeight) {}

void SquareMap::paint(const std::vector<SquarePaint>& paints) {
    // Each paint starts from a fresh copy of the background, so fills from an earlier paint do not
    // remain.
    image_ = zoom_ ? zoomImage_ : world_;
    // One grid line per field: 18 across the world view and 15 in the zoom view.
    const int lines = zoom_ ? 15 : 18;
    for (int i = 1; i < lines; ++i) {
        const int x = i * image_.width() / lines, y = i * image_.height() / lines;
        image_.line(x, 0, x, image_.height(), kSquareGrid);
        image_.line(0, y, image_.width(), y, kSquareGrid);
    }
    for (const SquarePaint& p : paints) PaintSquare(p.square, p.colour, p.band, p.cls);
}

void SquareMap::PaintSquare(std::string_view square, Rgb colour, int band, int cls) {
    // The own colour skips the filters; every other paint is checked here again at paint time.
    if (colour != kSquareOwn && !filters.passes(band, cls)) return;
    const std::optional<SquareRect> r = zoom_ ? ZoomSquareRect(origin_, square) : WorldSquareRect(square);
    if (r) Fill(image_, *r, colour);
}

}  // namespace orvane
