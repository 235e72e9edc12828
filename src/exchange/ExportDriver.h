// What the log exports share: the files they visit (the yearly logs, and the contest files
// when asked, of the chosen period, newest first) and every QSO of them that the period and
// the operator filter pass, in export order, with the gauge following the records.
#pragma once

#include <functional>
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
    std::function<bool(const QsoRecord&)> operatorSelected;
    // The share of the chosen files' records gone through, 0..100, every few hundred records
    // (the progress window's gauge).
    std::function<void(int percent)> progress;
};

// Records between two calls of the progress function.
inline constexpr long kExportProgressEvery = 256;

// The table indexes of the files an export visits, in export order.
std::vector<int> ExportFileIndexes(LogFiles& logs, const ExportSelection& selection);
// Each chosen QSO of those files to each(fileIndex, record), in file order.
void VisitExportQsos(LogFiles& logs, FileSystem& fs, const ExportSelection& selection, const std::vector<int>& files,
                     const std::function<void(int fileIndex, const QsoRecord&)>& each);

}  // namespace orvane
