// Keeps what the start-up loader built on a file that sorting has rewritten: the worked index
// follows the records to their new places, and the doubles the sort dropped leave both the
// index and the worked statistics.
#pragma once

#include "log/LogSort.h"

namespace orvane {

class FileSystem;
class LogFiles;
class WorkedIndex;
class WorkedStatistics;

class LoaderSortObserver final : public SortObserver {
public:
    // Without statistics only the index follows.
    LoaderSortObserver(FileSystem& fs, const LogFiles& logs, WorkedIndex& index, WorkedStatistics* statistics)
        : fs_(fs), logs_(logs), index_(index), statistics_(statistics) {}
    void fileSorted(const std::string& name, const std::vector<std::pair<int, int>>& oldToNew,
                    const std::vector<int>& droppedOldIndexes) override;

private:
    FileSystem& fs_;
    const LogFiles& logs_;
    WorkedIndex& index_;
    WorkedStatistics* statistics_;
};

}  // namespace orvane
