// Keeps the companion of a log file in step when the QSO window changes a QSO: a QSO taken
// out to be changed and written back under another call, date, time, band or mode takes its
// kept fields to its new key; a deleted one leaves none behind.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "log/QsoObserver.h"

namespace orvane {

class FileSystem;
class LogFiles;

class CompanionKeeper final : public QsoObserver {
public:
    CompanionKeeper(LogFiles& logs, FileSystem& fs) : logs_(logs), fs_(fs) {}

    bool qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) override;
    void qsoRemoved(const QsoRecord& record, int fileIndex, int recordIndex) override;
    // The QSO at that place was deleted.
    void qsoDeleted(int fileIndex, int recordIndex);

private:
    // Appends the entries to the companion and its twin; the key's fields move from old to
    // new (new empty: they go).
    void move(int fileIndex, const std::string& oldKey, const std::string& newKey);

    LogFiles& logs_;
    FileSystem& fs_;
    // The keys of the QSOs taken out, by file and record.
    std::map<std::pair<int, int>, std::string> takenOut_;
};

}  // namespace orvane
