// Whole-file reads, appends and replacements through the file seam, for the text files of the
// working directory (country file, reference lists).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace orvane {

// The bytes of the file.
IoResult<std::string> ReadWholeFile(FileSystem& fs, const std::string& path);
// Writes bytes at the end of an existing file and syncs it; a failed write is cut back, so no
// half line stays in the file.
IoStatus AppendToFile(FileSystem& fs, const std::string& path, std::string_view bytes);
// Appends one CR LF line, creating the file when missing (its folder synced, so that the new
// name survives a power cut). A last line without its line end gets one first, so that the
// new line never joins it. A failed write is cut back.
IoStatus AppendTextLine(FileSystem& fs, const std::string& path, std::string_view line);
// The lines of a text: ended by LF or CR LF (the CR dropped); a last line without its line end
// counts, the empty rest after a final line end does not.
std::vector<std::string> TextLines(std::string_view text);
// Writes bytes to the temporary file, syncs it and renames it over path, so that a crash
// leaves the old or the new file, never half of one. The temporary file is gone afterwards.
IoStatus ReplaceFile(FileSystem& fs, const std::string& path, const std::string& tempPath, std::string_view bytes);

}  // namespace orvane
