// Keeps the worked index on the records of a file that sorting has rewritten.
#pragma once

#include "log/LogSort.h"

namespace orvane {

class LogFiles;
class WorkedIndex;

class WorkedSortObserver final : public SortObserver {
public:
    WorkedSortObserver(const LogFiles& logs, WorkedIndex& index) : logs_(logs), index_(index) {}
    void fileSorted(const std::string& name, const std::vector<std::pair<int, int>>& oldToNew,
                    const std::vector<int>& droppedOldIndexes) override;

private:
    const LogFiles& logs_;
    WorkedIndex& index_;
};

}  // namespace orvane
