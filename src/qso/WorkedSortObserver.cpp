/*
 * Passes a sort's renumbering of a log file's records to the worked index, so its entries keep
 * pointing at the moved records.
 */
#include "qso/WorkedSortObserver.h"

#include "log/LogFiles.h"
#include "qso/WorkedIndex.h"

namespace orvane {

void WorkedSortObserver::fileSorted(const std::string& name, const std::vector<std::pair<int, int>>& oldToNew,
                                    const std::vector<int>& droppedOldIndexes) {
    // Only a name the table resolves to a positive index is repointed.
    if (int file = logs_.FindLogFile(name); file > 0) index_.RepointFile(file, oldToNew, droppedOldIndexes);
}

}  // namespace orvane
