// The map's own pixels: an RGB image of a fixed size with the few drawing operations the map
// needs (points, lines, circles in a box, and the hatched fill of a region up to a border),
// each clipped to the image, so that the map is built and painted without a window and tested
// pixel by pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace orvane {

using Rgb = std::uint32_t;  // 0xRRGGBB
// Named apart from the progress window's kBlack so that both headers go into one file.
inline constexpr Rgb kRasterBlack = 0x000000;

class MapRaster {
public:
    MapRaster(int width, int height, Rgb fill = 0xFFFFFF);
    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb at(int x, int y) const { return inside(x, y) ? pixels_[Index(x, y)] : kRasterBlack; }
    void set(int x, int y, Rgb rgb) {
        if (inside(x, y)) pixels_[Index(x, y)] = rgb;
    }
    const std::vector<Rgb>& pixels() const { return pixels_; }

    // From (x0, y0) to (x1, y1), the end point left out, as a pen moves.
    void line(int x0, int y0, int x1, int y1, Rgb rgb);
    // The circle (ellipse) inscribed in the box left..right-1, top..bottom-1: its outline, or
    // filled with fill and outlined with outline.
    void circle(int left, int top, int right, int bottom, Rgb outline);
    void filledCircle(int left, int top, int right, int bottom, Rgb fill, Rgb outline);
    // The region of (x, y) up to pixels of the border colour, hatched: each pixel of it where
    // hatch(x, y) holds takes the colour. A seed outside the image or on the border does nothing.
    void hatchFill(int x, int y, Rgb border, const std::function<bool(int, int)>& hatch, Rgb rgb);

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x); }
    template <class Each>
    void inBox(int left, int top, int right, int bottom, Each each);

    int width_, height_;
    std::vector<Rgb> pixels_;
};

// The diagonal cross-hatch of the night side: lines both ways every 8 pixels.
bool DiagonalCrossHatch(int x, int y);

}  // namespace orvane
