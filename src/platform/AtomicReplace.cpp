/*
 * Implements the temporary-then-rename replace. The constructor creates the temporary, append()
 * writes at a running offset, and finish() syncs and closes the file. commit() renames it over the
 * target and syncs the folder, while discard() or the destructor removes it unless committed.
 * status_ keeps the first failure, which every later step returns.
 */
#include "platform/AtomicReplace.h"

#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

std::string AtomicReplace::TemporaryBeside(const std::string& target, std::string_view suffix) {
    return target + std::string(suffix);
}

AtomicReplace::AtomicReplace(FileSystem& fs, std::string target, std::string temporary)
    : fs_(fs), target_(std::move(target)), temporary_(std::move(temporary)) {
    (void)fs_.remove(temporary_);
    IoResult<int> opened = fs_.open(temporary_, FileSystem::Open::CreateNew);
    status_ = opened.status;
    if (!opened.ok()) return;
    fd_ = opened.value;
    created_ = true;
}

AtomicReplace::~AtomicReplace() { discard(); }

IoStatus AtomicReplace::append(const void* bytes, std::size_t n) {
    if (!status_.ok()) return status_;
    if (finished_) return status_ = IoStatus::fromErrno(EBADF);  // a caller's mistake, never silently ok
    status_ = fs_.writeAt(fd_, bytes, n, offset_);
    if (status_.ok()) offset_ += n;
    return status_;
}

IoStatus AtomicReplace::finish() {
    if (!status_.ok() || finished_) return status_;
    IoStatus st = fs_.sync(fd_);
    IoStatus closed = fs_.close(fd_);
    fd_ = -1;
    finished_ = true;
    // A sync failure is reported before a close failure; the descriptor is closed either way.
    status_ = st.ok() ? closed : st;
    return status_;
}

IoStatus AtomicReplace::commit() {
    // A second commit returns the first one's result without renaming again.
    if (committed_) return status_;
    if (finish().ok()) status_ = fs_.rename(temporary_, target_);
    if (!status_.ok()) {
        discard();
        return status_;
    }
    committed_ = true;
    status_ = fs_.syncDirectory(DirectoryOf(target_));
    return status_;
}

void AtomicReplace::discard() {
    if (fd_ >= 0) (void)fs_.close(fd_);
    fd_ = -1;
    if (created_ && !committed_) (void)fs_.remove(temporary_);
    created_ = false;
    // Marks the object cancelled, so a later commit() fails instead of renaming a temporary that
    // is gone.
    if (!committed_ && status_.ok()) status_ = IoStatus::fromErrno(ECANCELED);  // nothing left to commit
}

}  // namespace orvane
