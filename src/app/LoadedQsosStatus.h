// "Loaded QSOs: n" of the main window's status bar after the loader is done: it follows every
// QSO logged, changed, deleted or imported, as the log store announces them, so that the count
// is the worked index's, whoever wrote to the log.
#pragma once

#include <functional>
#include <string>

#include "log/QsoObserver.h"

namespace orvane {

class LogFiles;
class WorkedIndex;

class LoadedQsosStatus final : public QsoObserver {
public:
    // changed: the text may have changed. It is called while the log store announces, before
    // every observer has taken the QSOs: the window reads text() later (a queued call).
    LoadedQsosStatus(LogFiles& logs, const WorkedIndex& worked, std::function<void()> changed);
    ~LoadedQsosStatus() override;
    LoadedQsosStatus(const LoadedQsosStatus&) = delete;
    LoadedQsosStatus& operator=(const LoadedQsosStatus&) = delete;

    // The loader has put the logs into the index; its file errors stay in the text.
    void logsLoaded(long fileErrors);
    bool following() const { return following_; }
    // "Loaded QSOs: " and the index count (", n file errors !" when the loader had some).
    std::string text() const;

    bool qsosStored(std::span<const QsoRecord> records, int fileIndex, int firstRecordIndex) override;
    void qsoRemoved(const QsoRecord& record, int fileIndex, int recordIndex) override;

private:
    LogFiles& logs_;
    const WorkedIndex& worked_;
    std::function<void()> changed_;
    bool following_ = false;
    long fileErrors_ = 0;
};

}  // namespace orvane
