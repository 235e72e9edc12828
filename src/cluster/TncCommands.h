// The TNC's command files "TNC_CMD0.TXT" to "TNC_CMD2.TXT": lines sent one after the other by
// the terminal's "File" buttons (connect to a node, set filters).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane {

class FileSystem;

// The file's lines, found in any letter case in the working directory, else beside the
// program; none when neither holds it or it cannot be read. Line ends and trailing blanks
// are dropped, empty lines left out.
std::optional<std::vector<std::string>> TncCommandLines(FileSystem& fs, const std::string& workingDirectory,
                                                        const std::string& programDirectory, int number);

}  // namespace orvane
