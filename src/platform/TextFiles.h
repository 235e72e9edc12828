// Whole-file reads, appends and replacements through the file seam, for the text files of the
// working directory (country file, reference lists).
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace orvane {

// The bytes of the file.
IoResult<std::string> ReadWholeFile(FileSystem& fs, const std::string& path);
// Writes bytes at the end of an existing file and syncs it.
IoStatus AppendToFile(FileSystem& fs, const std::string& path, std::string_view bytes);
// Writes bytes to the temporary file, syncs it and renames it over path, so that a crash
// leaves the old or the new file, never half of one. The temporary file is gone afterwards.
IoStatus ReplaceFile(FileSystem& fs, const std::string& path, const std::string& tempPath, std::string_view bytes);

}  // namespace orvane
