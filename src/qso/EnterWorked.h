// QSOs just written to a log file enter the in-memory tables of the logged QSOs: the worked
// index and the worked statistics (with the running QSL counters), both in one step, so that
// every writer of the log keeps them alike.
#pragma once

#include <span>

#include "log/QsoRecord.h"

namespace orvane {

class Messages;
class WorkedIndex;
class WorkedStatistics;

// The records in file order, the first at firstRecordIndex of the file at fileIndex of the
// log-file table. The index takes them all in one merge. False when the index could not grow:
// its box ("Memory allocation (n kB) failed." ...) has been shown and the QSOs stay logged,
// counted in the statistics but unindexed.
bool EnterWorked(WorkedIndex& index, WorkedStatistics* statistics, Messages& messages,
                 std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex);

}  // namespace orvane
