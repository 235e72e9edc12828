/*
 * Shows the status bar's loaded-QSO count, taken from the worked index, once the loader has
 * reported. Before that, stored and removed QSOs signal nothing. The constructor registers with
 * the log store and the destructor unregisters, so the store never calls an observer that is gone.
 */
#include "app/LoadedQsosStatus.h"

#include "app/TFileLoad.h"
#include "log/LogFiles.h"
#include "qso/WorkedIndex.h"

namespace orvane {

LoadedQsosStatus::LoadedQsosStatus(LogFiles& logs, const WorkedIndex& worked, std::function<void()> changed)
    : logs_(logs), worked_(worked), changed_(std::move(changed)) {
    logs_.addObserver(*this);
}

LoadedQsosStatus::~LoadedQsosStatus() { logs_.removeObserver(*this); }

// From here on, every store or removal calls changed_; the file errors are kept for text() until
// the next call.
void LoadedQsosStatus::logsLoaded(long fileErrors) {
    following_ = true;
    fileErrors_ = fileErrors;
}

std::string LoadedQsosStatus::text() const {
    // The index is read when text() is called, not when changed_ fires, so a queued read sees the
    // QSOs every observer has taken.
    return loadmsg::LoadedQsos(static_cast<long>(worked_.count()), fileErrors_);
}

bool LoadedQsosStatus::qsosStored(std::span<const QsoRecord>, int, int) {
    // While the loader runs its own texts count what it has read.
    if (following_ && changed_) changed_();
    return true;
}

void LoadedQsosStatus::qsoRemoved(const QsoRecord&, int, int) {
    if (following_ && changed_) changed_();
}

}  // namespace orvane
