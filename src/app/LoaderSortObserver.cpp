#include "app/LoaderSortObserver.h"

#include "awards/WorkedStatistics.h"
#include "log/LogFiles.h"
#include "log/QsoRecord.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "qso/WorkedIndex.h"

namespace orvane {

void LoaderSortObserver::fileSorted(const std::string& name, const std::vector<std::pair<int, int>>& oldToNew,
                                    const std::vector<int>& droppedOldIndexes) {
    const int file = logs_.FindLogFile(name);
    if (file <= 0) return;
    // The dropped doubles are no longer in the sorted file; the sort keeps the old log beside
    // it as ".OR~", and the statistics take back exactly what the loader counted from there.
    if (statistics_ && !droppedOldIndexes.empty()) {
        const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
        auto saved = fs_.open(ResolveNoCase(fs_, logs_.dataDirectory(), stem + ".OR~"), FileSystem::Open::Existing);
        if (saved.ok()) {
            QsoBytes bytes;
            QsoRecord rec;
            for (int old : droppedOldIndexes) {
                auto r = fs_.readAt(saved.value, bytes.data(), bytes.size(),
                                    static_cast<std::uint64_t>(old) * kQsoRecordSize);
                if (!r.ok() || r.value != bytes.size()) continue;
                DecodeQsoRecord(bytes, rec);
                if (!rec.deleted()) statistics_->RemoveQso(rec);
            }
            (void)fs_.close(saved.value);
        }
    }
    index_.RepointFile(file, oldToNew, droppedOldIndexes);
}

}  // namespace orvane
