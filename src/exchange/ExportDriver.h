// What the log exports share: the files they visit (the yearly logs, and the contest files
// when asked, of the chosen period, newest first) and every QSO of them that the period and
// the operator filter pass, in export order, with the gauge following the records.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "log/LogFileTable.h"

namespace orvane {

class FileSystem;
class LogFiles;
struct QsoRecord;

struct ExportSelection {
    Period period;                // both 0: every QSO
    bool includeContests = false;
    // The operator filter of the period dialog; empty lets every QSO pass.
    std::function<bool(const QsoRecord&)> operatorSelected = {};
    // The share of the chosen files' records gone through, 0..100, every few hundred records
    // (the progress window's gauge).
    std::function<void(int percent)> progress = {};
};

// Records between two calls of the progress function.
inline constexpr long kExportProgressEvery = 256;

struct ExportResult {
    bool ok = false;
    long count = 0;
    std::string message;  // the final box: "Export file ... written (n QSOs)." or "File writing failed !"
};

inline constexpr std::string_view kFileWritingFailed = "File writing failed !";

// The export into path, complete or not at all: write hands its pieces to the sink it gets and
// counts the QSOs; false when the sink failed.
ExportResult WriteExportFile(FileSystem& fs, const std::string& path,
                             const std::function<bool(const std::function<bool(std::string_view)>& sink, long& count)>& write);

// The table indexes of the files an export visits, in export order.
std::vector<int> ExportFileIndexes(LogFiles& logs, const ExportSelection& selection);
// Each chosen QSO of those files to each(fileIndex, record), in file order.
void VisitExportQsos(LogFiles& logs, FileSystem& fs, const ExportSelection& selection, const std::vector<int>& files,
                     const std::function<void(int fileIndex, const QsoRecord&)>& each);

}  // namespace orvane
