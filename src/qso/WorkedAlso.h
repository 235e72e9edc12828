// The "Worked also" list: one text line per QSO of a call (or of a cell of the award
// windows), and saving the list as a text file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class FileSystem;
class Messages;

inline constexpr std::string_view kWorkedAlsoFile = "Worked.TXT";
inline constexpr std::string_view kWorkedAlsoWriteFailed = "File writing failed !";

// "LOG_2026.ORV   2026-06-01 12:05 DL1ABC          20M   CW    599 579 HANS"
std::string WorkedAlsoLine(const QsoRecord& qso, std::string_view fileName);

// Writes the lines (CR LF) to path, whole or not at all, and says so in a box:
// "Export file " + path + " written." or "File writing failed !".
bool SaveWorkedAlso(FileSystem& fs, Messages& messages, const std::string& path, const std::vector<std::string>& lines);

}  // namespace orvane
