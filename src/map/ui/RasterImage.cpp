/*
 * Copies a MapRaster pixel by pixel into a 32-bit Qt image, putting a fully opaque alpha byte
 * above each 0xRRGGBB value.
 */
#include "map/ui/RasterImage.h"

namespace orvane {

QImage ImageOf(const MapRaster& raster) {
    QImage image(raster.width(), raster.height(), QImage::Format_RGB32);
    for (int y = 0; y < raster.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raster.width(); ++x) line[x] = 0xFF000000u | raster.at(x, y);
    }
    return image;
}

}  // namespace orvane
