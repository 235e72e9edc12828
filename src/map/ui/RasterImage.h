// The map's own pixels as an image for the screen and the clipboard.
#pragma once

#include <QImage>

#include "map/MapRaster.h"

namespace orvane {

QImage ImageOf(const MapRaster& raster);

}  // namespace orvane
