// Whoever keeps tables of the logged QSOs (the worked index and statistics, lists, windows,
// the network) learns from the log store what was logged, changed or deleted, once, however
// the QSO got there (the QSO window, an import, the command line).
#pragma once

#include <span>

#include "log/QsoRecord.h"

namespace orvane {

class QsoObserver {
public:
    virtual ~QsoObserver() = default;
    // Records now in the log at firstRecordIndex... of the file at fileIndex of the log-file
    // table: new ones, a changed one rewritten in place, or one that comes back unchanged.
    // False when the observer could not take them (it has said why); the QSOs stay logged.
    virtual bool qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) = 0;
    // The QSO at that place leaves the log: deleted, or taken out to be changed.
    virtual void qsoRemoved(const QsoRecord& record, int fileIndex, int recordIndex) = 0;
};

}  // namespace orvane
