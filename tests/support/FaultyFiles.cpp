/*
 * Wraps the real file system so a test can make chosen calls fail or kill the process mid-change.
 * Each forwarded call first goes through check, which counts calls per operation and returns the
 * errno of that operation's fault, chosen by call number or by path. open records fd to path, so
 * faults by path also reach reads, writes, size, truncate, sync and close. Write, truncate, sync,
 * directory sync, rename, remove and setModified also pass through change, which counts them and
 * raises SIGKILL at the chosen one. All bookkeeping is under mutex_.
 */
#include "FaultyFiles.h"

#include <algorithm>
#include <csignal>

namespace orvane {

// Counts from the calls so far: after 3 opens, failAt(Open, 2, ENOSPC) fails the 5th, and when
// sticky every later one too. Each op holds one fault, so this replaces an earlier one.
void FaultyFiles::failAt(Op op, int nth, int err, bool sticky) {
    std::lock_guard lock(mutex_);
    faults_[op] = {calls_[op] + nth, err, sticky, {}};
}

// A path fault ignores call numbers: check returns err for every call of op whose path contains
// pathPart.
void FaultyFiles::failPath(Op op, std::string pathPart, int err) {
    std::lock_guard lock(mutex_);
    faults_[op] = {1, err, true, std::move(pathPart)};
    faults_[op].nth = 0;
}

// Faults are dropped, but call counts and any pending kill stay.
void FaultyFiles::reset() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void FaultyFiles::killAtChange(int nth, std::size_t keepBytes) {
    std::lock_guard lock(mutex_);
    killAt_ = changes_ + nth;
    killKeeps_ = keepBytes;
}

// changes_ grows on every change, chosen or not; partly runs outside the lock, then SIGKILL ends
// the process with no cleanup. Before killAtChange, killAt_ is 0, below the first count of 1.
void FaultyFiles::change(const std::function<void()>& partly) {
    {
        std::lock_guard lock(mutex_);
        if (++changes_ != killAt_) return;
    }
    if (partly) partly();
    std::raise(SIGKILL);
}

int FaultyFiles::calls(Op op) const {
    std::lock_guard lock(mutex_);
    auto it = calls_.find(op);
    return it == calls_.end() ? 0 : it->second;
}

int FaultyFiles::check(Op op, const std::string& path) {
    std::lock_guard lock(mutex_);
    // Every call is counted, including ones that fail, so numbering runs on across faults.
    int n = ++calls_[op];
    auto it = faults_.find(op);
    if (it == faults_.end()) return 0;
    const Fault& f = it->second;
    if (!f.pathPart.empty()) return path.find(f.pathPart) != std::string::npos ? f.err : 0;
    if (n == f.nth || (f.sticky && n > f.nth)) return f.err;
    return 0;
}

IoResult<int> FaultyFiles::open(const std::string& path, Open mode) {
    if (int err = check(Op::Open, path)) return {IoStatus::fromErrno(err), -1};
    auto r = real_.open(path, mode);
    if (r.ok()) {
        std::lock_guard lock(mutex_);
        // Only successful opens are mapped; calls on an unknown fd are checked against an empty
        // path.
        paths_[r.value] = path;
    }
    return r;
}

std::string FaultyFiles::pathOf(int fd) {
    std::lock_guard lock(mutex_);
    auto it = paths_.find(fd);
    return it == paths_.end() ? std::string() : it->second;
}

IoStatus FaultyFiles::close(int fd) {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        // The mapping goes before the real close and whatever it reports, so the path can be
        // handed to the close fault check.
        path = paths_[fd];
        paths_.erase(fd);
    }
    IoStatus st = real_.close(fd);  // the descriptor is released whatever is reported
    if (int err = check(Op::Close, path)) return IoStatus::fromErrno(err);
    return st;
}

IoResult<std::size_t> FaultyFiles::readAt(int fd, void* buf, std::size_t n, std::uint64_t offset) {
    if (int err = check(Op::Read, pathOf(fd))) return {IoStatus::fromErrno(err), 0};
    return real_.readAt(fd, buf, n, offset);
}

IoStatus FaultyFiles::writeAt(int fd, const void* buf, std::size_t n, std::uint64_t offset) {
    // change comes first, so a kill at this write keeps min(n, killKeeps_) bytes; an injected
    // failure writes min(n, failedWriteKeeps) bytes before reporting the error.
    change([&] { (void)real_.writeAt(fd, buf, std::min(n, killKeeps_), offset); });
    if (int err = check(Op::Write, pathOf(fd))) {
        if (failedWriteKeeps > 0) (void)real_.writeAt(fd, buf, std::min(n, failedWriteKeeps), offset);
        return IoStatus::fromErrno(err);
    }
    return real_.writeAt(fd, buf, n, offset);
}

IoResult<std::uint64_t> FaultyFiles::size(int fd) {
    if (int err = check(Op::Size, pathOf(fd))) return {IoStatus::fromErrno(err), 0};
    return real_.size(fd);
}

IoStatus FaultyFiles::truncate(int fd, std::uint64_t size) {
    change();
    if (int err = check(Op::Truncate, pathOf(fd))) return IoStatus::fromErrno(err);
    return real_.truncate(fd, size);
}

IoStatus FaultyFiles::sync(int fd) {
    change();
    if (int err = check(Op::Sync, pathOf(fd))) return IoStatus::fromErrno(err);
    return real_.sync(fd);
}

IoStatus FaultyFiles::syncDirectory(const std::string& dir) {
    change();
    if (int err = check(Op::SyncDir, dir)) return IoStatus::fromErrno(err);
    return real_.syncDirectory(dir);
}

IoStatus FaultyFiles::rename(const std::string& from, const std::string& to) {
    change();
    if (int err = check(Op::Rename, from)) return IoStatus::fromErrno(err);
    return real_.rename(from, to);
}

IoStatus FaultyFiles::remove(const std::string& path) {
    change();
    if (int err = check(Op::Remove, path)) return IoStatus::fromErrno(err);
    return real_.remove(path);
}

IoStatus FaultyFiles::makeDirectory(const std::string& path) {
    if (int err = check(Op::MakeDir, path)) return IoStatus::fromErrno(err);
    return real_.makeDirectory(path);
}

// info and list pass straight through, uncounted and without injected faults.
FileInfo FaultyFiles::info(const std::string& path) { return real_.info(path); }

IoStatus FaultyFiles::setModified(const std::string& path, std::time_t when) {
    change();
    if (int err = check(Op::SetModified, path)) return IoStatus::fromErrno(err);
    return real_.setModified(path, when);
}
std::vector<std::string> FaultyFiles::list(const std::string& dir) { return real_.list(dir); }

IoResult<std::uint64_t> FaultyFiles::freeSpace(const std::string& path) {
    if (freeSpaceOverride) return {{}, freeSpaceOverride};
    return real_.freeSpace(path);
}

}  // namespace orvane
