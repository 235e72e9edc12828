// The directory and file chooser the settings functions share, on Qt's own (non-native) file
// dialog: directory mode can create a folder, files mode lists the files of the mask.
#pragma once

#include "app/DirectoryRequest.h"

class QWidget;

namespace orvane {

DirectoryChooser QtDirectoryChooser(QWidget* parent);

}  // namespace orvane
