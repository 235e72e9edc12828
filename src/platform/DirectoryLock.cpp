/*
 * Takes the directory lock with a non-blocking exclusive flock on the lock file and, once it holds
 * it, writes "pid host" into that file. When another process holds it, the line that process wrote
 * is read back for the report. The descriptor stays open in fd_ for as long as the lock is held.
 * release unlocks and closes it, so the destructor and a second lock call both end an earlier
 * hold.
 */
#include "platform/DirectoryLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace orvane {

namespace {

// "pid host" as the holder wrote it; a lock file of another kind gives nothing.
void ReadHolder(int fd, LockAttempt& attempt) {
    char buf[300] = {};
    // At most 299 bytes are read, so the buffer stays terminated; an empty file, from a holder
    // that has not written yet, leaves holderPid at 0.
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return;
    std::string_view text(buf, static_cast<std::size_t>(n));
    const std::size_t blank = text.find(' ');
    const std::string pid(text.substr(0, blank));
    char* end = nullptr;
    const long value = std::strtol(pid.c_str(), &end, 10);
    // strtol must consume the whole first word and give a positive number, so "12x" or "-3" yield
    // nothing. For example, "4711 shack\n" gives pid 4711 and host "shack".
    if (pid.empty() || *end != '\0' || value <= 0) return;
    attempt.holderPid = value;
    if (blank == std::string_view::npos) return;
    std::string_view host = text.substr(blank + 1);
    host = host.substr(0, host.find_first_of("\r\n"));
    attempt.holderHost = std::string(host);
}

}  // namespace

DirectoryLock::~DirectoryLock() { release(); }

LockAttempt DirectoryLock::lock(const std::string& dir) {
    release();
    LockAttempt attempt;
    const std::string path = JoinPath(WithSlash(dir), kDirectoryLockFile);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.error = errno;
        return attempt;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            attempt.outcome = LockOutcome::Held;
            ReadHolder(fd, attempt);
        } else {
            attempt.error = err;
        }
        ::close(fd);
        return attempt;
    }
    // Who holds it, for the next start to tell; a failure here does not make the lock weaker.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const std::string holder = std::to_string(static_cast<long>(::getpid())) + " " + host + "\n";
    // Truncating first drops a longer line left by an earlier holder; the write's result is
    // ignored because the lock already holds.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, holder.data(), holder.size(), 0);
    fd_ = fd;
    attempt.outcome = LockOutcome::Taken;
    return attempt;
}

void DirectoryLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace orvane
