// The worked index and the worked statistics as observers of the log: every QSO the log store
// announces enters both in one step, every QSO that leaves the log leaves both.
#pragma once

#include "log/QsoObserver.h"

namespace orvane {

class Messages;
class WorkedIndex;
class WorkedStatistics;

class WorkedTables final : public QsoObserver {
public:
    WorkedTables(WorkedIndex& index, WorkedStatistics& statistics, Messages& messages)
        : index_(index), statistics_(statistics), messages_(messages) {}

    // False when the index could not grow: its box has been shown; the QSOs stay logged,
    // counted in the statistics but unindexed.
    bool qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) override;
    void qsoRemoved(const QsoRecord& record, int fileIndex, int recordIndex) override;

private:
    WorkedIndex& index_;
    WorkedStatistics& statistics_;
    Messages& messages_;
};

}  // namespace orvane
