/*
 * Feeds a run of just-logged records to the statistics one at a time and to the worked index as
 * one batch. A record with a blank call is skipped but still uses up its record index, so every
 * index stays the record's position in the file. Without statistics each entry keeps country 0.
 */
#include "qso/EnterWorked.h"

#include <vector>

#include "base/Messages.h"
#include "awards/WorkedStatistics.h"
#include "qso/WorkedIndex.h"

namespace orvane {

bool EnterWorked(WorkedIndex& index, WorkedStatistics* statistics, Messages& messages,
                 std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) {
    std::vector<WorkedEntry> entries;
    entries.reserve(records.size());
    int recordIndex = firstRecordIndex;
    for (const QsoRecord& rec : records) {
        const int at = recordIndex++;
        if (rec.callSign.view().find_first_not_of(' ') == std::string_view::npos) continue;
        std::uint16_t country = 0;
        if (statistics) {
            // The statistics count what the log holds, indexed or not.
            statistics->AddQso(rec);
            country = static_cast<std::uint16_t>(statistics->EntryOfCountry(rec.country.view()));
        }
        entries.push_back(WorkedIndex::MakeEntry(rec, fileIndex, at, country));
    }
    if (entries.empty()) return true;
    std::uint64_t kb = 0;
    // On failure kb holds the size that could not be allocated, which the error box reports; the
    // caller then gets false.
    if (index.AddWorkedBatch(std::move(entries), kb)) return true;
    (void)messages.ask(MessageKind::Error, workedmsg::GrowFailed(kb), Buttons::AbortOnly);
    return false;
}

}  // namespace orvane
