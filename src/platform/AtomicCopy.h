// Copies a file so that the target is either absent or complete: the copy is written beside
// it under a temporary name, synced, renamed into place and the folder synced.
#pragma once

#include <string>

#include "platform/IoStatus.h"

namespace orvane {

class FileSystem;

IoStatus CopyFileAtomic(FileSystem& fs, const std::string& from, const std::string& to);

}  // namespace orvane
