// The map of worked squares: a world image (2 pixels a degree) and a zoom image (12 pixels a
// degree, three by three fields around the own field) of 720 x 360 pixels on a land raster of
// a third of a degree, with the squares painted in: red the own square, lime confirmed, blue
// worked, as the band and mode filters let them. Built and painted without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "awards/WorkedStatistics.h"
#include "map/MapRaster.h"
#include "map/SquareFilters.h"

namespace orvane {

inline constexpr int kSquareMapWidth = 720;
inline constexpr int kSquareMapHeight = 360;
inline constexpr Rgb kSquareLand = 0x808080;
inline constexpr Rgb kSquareSea = 0xFFFFFF;
inline constexpr Rgb kSquareGrid = 0xC0C0C0;
inline constexpr Rgb kSquareOwn = 0xFF0000;
inline constexpr Rgb kSquareConfirmed = 0x00FF00;
inline constexpr Rgb kSquareWorked = 0x0000FF;

// Land at a third of a degree: column c (1..1080) from longitude -180 + (c - 1) / 3, row r
// (0..539) from latitude 90 - r / 3. Outside: sea.
bool IsLandThird(int column, int row);

// The zoom view's north-west corner: its westernmost longitude field and northernmost
// latitude field, and their offsets in degrees east of -180 and south of 90.
struct ZoomOrigin {
    char lonField = 'R';
    char latField = 'A';
    int x = 0;
    int y = 0;
    bool enabled = false;  // no own square: no zoom
};
ZoomOrigin ZoomOriginOf(std::string_view ownLocator);

struct SquareRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const SquareRect&) const = default;
};
// The rectangle of a square; nothing for letters outside A..R, digits outside 0..9 and, on
// the zoom image, squares outside the origin's fields.
std::optional<SquareRect> WorldSquareRect(std::string_view square);
std::optional<SquareRect> ZoomSquareRect(const ZoomOrigin& origin, std::string_view square);

// The land and sea of the world and the zoom view, before the grid and the squares.
MapRaster BuildWorldImage();
MapRaster BuildZoomImage(const ZoomOrigin& origin);

// One square to paint, in painting order.
struct SquarePaint {
    std::string square;  // "JO62"
    Rgb colour = 0;
    int band = 0;
    int cls = 0;
};

// The worked-statistics colours of every square (the own square red first), before the filters.
std::vector<SquarePaint> WorkedSquarePaints(const std::vector<SquareCell>& squares, std::string_view ownLocator,
                                            const SquareFilters& filters);

// A contest's QSO for the map: its square, band, class and hour (1 from the contest's first QSO).
struct ContestSquare {
    std::string locator;
    int band = 0;
    int cls = 0;
    int hour = 1;
};
// The own square red, then the contest's squares blue; with oneHour only those of that hour.
std::vector<SquarePaint> ContestSquarePaints(const std::vector<ContestSquare>& qsos, std::string_view ownLocator,
                                             bool oneHour, int hour);

// What the map shows: the base image copied, the field grid drawn, every square painted
// through PaintSquare.
class SquareMap {
public:
    explicit SquareMap(std::string_view ownLocator);
    const ZoomOrigin& origin() const { return origin_; }
    bool zoom() const { return zoom_; }
    void setZoom(bool on) { zoom_ = on && origin_.enabled; }
    SquareFilters filters;

    // The base image of the view with its grid; then the paints.
    void paint(const std::vector<SquarePaint>& paints);
    // One square in a colour: nothing for a square out of range, or (any colour but red) one
    // whose band or class the filters do not select.
    void PaintSquare(std::string_view square, Rgb colour, int band, int cls);
    const MapRaster& image() const { return image_; }

private:
    ZoomOrigin origin_;
    bool zoom_ = false;
    MapRaster world_;
    MapRaster zoomImage_;
    MapRaster image_;
};

}  // namespace orvane
