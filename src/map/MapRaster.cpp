/*
 * Holds a row-major RGB buffer, clipped on every write by set. line is integer Bresenham. circle
 * and filledCircle share inBox, which tests pixel centres against the ellipse inscribed in a box
 * and flags edge pixels. hatchFill is a scanline flood fill bounded by a border colour,
 * recolouring only the pixels its hatch predicate selects.
 */
#include "map/MapRaster.h"

#include <algorithm>
#include <cstdlib>

namespace orvane {

MapRaster::MapRaster(int width, int height, Rgb fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void MapRaster::line(int x0, int y0, int x1, int y1, Rgb rgb) {
    // dy is kept negative, so error = dx + dy balances both axes. The loop stops on reaching (x1,
    // y1) without setting it, and equal ends draw nothing.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        set(x0, y0, rgb);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Each pixel of the box with whether it lies inside the inscribed ellipse and whether it is on
// its edge (inside, with a neighbour outside).
template <class Each>
void MapRaster::inBox(int left, int top, int right, int bottom, Each each) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
    // A box less than one pixel wide or high in either direction draws nothing.
    if (a <= 0 || b <= 0) return;
    const double cx = left + a, cy = top + b;
    auto in = [&](int x, int y) {
        // Each pixel is tested at its centre, hence the + 0.5.
        const double u = (x + 0.5 - cx) / a, v = (y + 0.5 - cy) / b;
        return u * u + v * v <= 1.0;
    };
    // The loop covers only the part of the box inside the image; right and bottom are exclusive.
    const int x0 = std::max(left, 0), x1 = std::min(right, width_), y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!in(x, y)) continue;
            // Neighbours are tested against the ellipse, not the image, so clipping does not add
            // edge pixels.
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            each(x, y, edge);
        }
}

void MapRaster::circle(int left, int top, int right, int bottom, Rgb outline) {
    inBox(left, top, right, bottom, [&](int x, int y, bool edge) {
        if (edge) set(x, y, outline);
    });
}

void MapRaster::filledCircle(int left, int top, int right, int bottom, Rgb fill, Rgb outline) {
    inBox(left, top, right, bottom, [&](int x, int y, bool edge) { set(x, y, edge ? outline : fill); });
}

void MapRaster::hatchFill(int x, int y, Rgb border, const std::function<bool(int, int)>& hatch, Rgb rgb) {
    // The border colour is read before anything is changed. A seed already of that colour, or
    // outside the image, leaves the image as it is.
    if (!inside(x, y) || at(x, y) == border) return;
    // A scanline fill over the pixels not of the border colour; visited ones are remembered
    // apart, since most of them keep their colour between the hatch lines.
    std::vector<char> seen(pixels_.size(), 0);
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        if (!inside(sx, sy) || seen[Index(sx, sy)] || at(sx, sy) == border) continue;
        // The span is widened left and right until it meets a visited pixel, a border pixel or the
        // image edge.
        int l = sx, r = sx;
        while (l > 0 && !seen[Index(l - 1, sy)] && at(l - 1, sy) != border) --l;
        while (r + 1 < width_ && !seen[Index(r + 1, sy)] && at(r + 1, sy) != border) ++r;
        for (int i = l; i <= r; ++i) {
            seen[Index(i, sy)] = 1;
            if (hatch(i, sy)) pixels_[Index(i, sy)] = rgb;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height_) continue;
            for (int i = l; i <= r; ++i)
                if (!seen[Index(i, ny)] && at(i, ny) != border && (i == l || seen[Index(i - 1, ny)] || at(i - 1, ny) == border))
                    stack.emplace_back(i, ny);
        }
    }
}

// Example: (3, 5) is on a line because 3 + 5 = 8. The difference is taken mod 8 and made
// non-negative, so (2, 10) also counts.
bool DiagonalCrossHatch(int x, int y) { return (x + y) % 8 == 0 || ((x - y) % 8 + 8) % 8 == 0; }

}  // namespace orvane
