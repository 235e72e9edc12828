// Writes a whole file so that the target is either the old or the new one, never half: the
// bytes go to a temporary file beside it, which is synced, renamed into place, and the folder synced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/IoStatus.h"

namespace orvane {

class FileSystem;

IoStatus WriteFileAtomic(FileSystem& fs, const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace orvane
