/*
 * Hands each stored batch of QSOs to EnterWorked, which enters index and statistics together. A
 * removed QSO is taken out of the statistics only when the index held it.
 */
#include "qso/WorkedTables.h"

#include "awards/WorkedStatistics.h"
#include "base/TextHelpers.h"
#include "qso/EnterWorked.h"
#include "qso/WorkedIndex.h"

namespace orvane {

bool WorkedTables::qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) {
    return EnterWorked(index_, &statistics_, messages_, records, fileIndex, firstRecordIndex);
}

void WorkedTables::qsoRemoved(const QsoRecord& record, int fileIndex, int recordIndex) {
    if (index_.RemoveWorked(TrimBlanks(record.callSign.view()), fileIndex, recordIndex))
        statistics_.RemoveQso(record);
}

}  // namespace orvane
