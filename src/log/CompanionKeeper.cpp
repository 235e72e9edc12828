/*
 * Follows QSOs that are taken out and stored back, and keeps their companion entries in step.
 * qsoRemoved notes the key a QSO had under its file and record index. qsosStored compares that key
 * with the key of the record stored at the same place and moves the fields when the two differ,
 * while qsoDeleted takes them away instead. A noted key is dropped once it has been handled.
 */
#include "log/CompanionKeeper.h"

#include "log/CompanionFile.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

bool CompanionKeeper::qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) {
    // With nothing taken out there is nothing to check; the result is true in every case.
    if (takenOut_.empty()) return true;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto it = takenOut_.find({fileIndex, firstRecordIndex + static_cast<int>(i)});
        if (it == takenOut_.end()) continue;
        const std::string newKey = QsoExtraKey(records[i]);
        if (newKey != it->second) move(fileIndex, it->second, newKey);
        takenOut_.erase(it);
    }
    return true;
}

void CompanionKeeper::qsoRemoved(const QsoRecord& record, int fileIndex, int recordIndex) {
    takenOut_[{fileIndex, recordIndex}] = QsoExtraKey(record);
}

void CompanionKeeper::qsoDeleted(int fileIndex, int recordIndex) {
    auto it = takenOut_.find({fileIndex, recordIndex});
    if (it == takenOut_.end()) return;
    move(fileIndex, it->second, {});
    takenOut_.erase(it);
}

void CompanionKeeper::move(int fileIndex, const std::string& oldKey, const std::string& newKey) {
    // fileIndex counts from 1. An index outside the table, a log without a companion, an
    // unreadable companion or a key without fields changes nothing, and failed appends are
    // ignored.
    if (fileIndex < 1 || fileIndex > logs_.table().count()) return;
    const std::string name = logs_.table().at(fileIndex).name;
    const std::string dir = logs_.dataDirectory();
    if (FindNoCase(fs_, dir, CompanionName(name)).empty()) return;
    CompanionContents contents;
    if (!ReadCompanion(fs_, ResolveNoCase(fs_, dir, CompanionName(name)), contents)) return;
    const auto byKey = CompanionByKey(contents.entries);
    auto it = byKey.find(oldKey);
    if (it == byKey.end()) return;
    std::vector<CompanionEntry> entries{{oldKey, {}}};
    if (!newKey.empty()) entries.insert(entries.begin(), {newKey, it->second});
    // The new key's entry first: a crash between the two leaves the fields under both keys,
    // never under none.
    (void)AppendCompanion(fs_, dir, name, entries);
    if (logs_.backupOn() && !logs_.backupDirectory().empty())
        (void)AppendCompanion(fs_, logs_.backupDirectory(), name, entries);
}

}  // namespace orvane
