// CSV lines as the exports write them: every field followed by the separator (also the last),
// a field that holds the separator, a double quote or a line break written in double quotes
// with its quotes doubled, so that no value can add a column or a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct QsoRecord;

inline constexpr char kCsvSeparator = ';';

std::string CsvField(std::string_view value, char separator = kCsvSeparator);
// The fields, each followed by the separator, and CR LF.
std::string CsvLine(const std::vector<std::string>& fields, char separator = kCsvSeparator);

// The header and the line of one QSO of a contest: the log's CSV columns with the two reports
// and the two exchanges as four fields of their own, and the points.
extern const std::string_view kContestCsvHeader;
std::vector<std::string> ContestCsvFields(const QsoRecord& record);

}  // namespace orvane
