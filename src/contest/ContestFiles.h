// The contest files of the working directory in the table of known log files, after the yearly
// logs: the start-up loader then reads their QSOs into the worked index with the yearly logs.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

class FileSystem;
class LogFiles;
class Messages;

// Lists "??????*.ORV" of the log store's data folder (names of at most 12 characters, not
// beginning with "LOG"); a stem without a two-digit year ("File X: Wrong year. File ignored.")
// and a size that is no multiple of a record ("... Wrong size. ...") are reported and passed
// over. Each file enters the table with its first and last QSO times; the scan stops when the
// table is full. Returns the number of records found.
long ScanContestFiles(FileSystem& fs, LogFiles& logs, Messages& messages);

// A contest file as the first opening makes it: created empty (with its twin when the backup
// is on) unless it exists, and entered into the table. False after a failure that was shown.
bool CreateContestFile(LogFiles& logs, const std::string& fileName, int& tableIndex);

// Whether a file name is one of a contest file: "??????*.ORV", at most 12 characters, not "LOG...".
bool IsContestFileName(std::string_view name);

}  // namespace orvane
