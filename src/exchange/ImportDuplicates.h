// The duplicate test of the imports: a logged QSO of the same call on the same band in the same
// report class, found in the worked index (yearly logs and contest files alike) and read back
// from its file, with the identical call, mode, band, date and begin minute. QSOs taken from
// the file being imported that wait for their batch are not in a file or the index yet: a key
// set covers them.
#pragma once

#include <string>
#include <unordered_set>

#include "log/QsoRecord.h"
#include "qso/WorkedStatus.h"

namespace orvane {

class FileSystem;
class LogFiles;
class WorkedIndex;

class ImportDuplicates {
public:
    ImportDuplicates(const WorkedIndex& index, FileSystem& fs, const LogFiles& logs);
    bool contains(const QsoRecord& rec);
    // A QSO taken from the file that waits for its batch.
    void waiting(const QsoRecord& rec);

private:
    const WorkedIndex& index_;
    LogFilesWorkedReader reader_;
    std::unordered_set<std::string> waiting_;
};

}  // namespace orvane
