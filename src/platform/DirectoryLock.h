// One running program per working directory: an exclusive flock on "ORVANE.LCK" in it, held
// while the program runs. The holder writes its process id and host into the file, so that a
// second start can say who holds the directory. The system frees the lock when the process
// ends, however it ends; the file itself stays (removing it would race with the next start).
#pragma once

#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::string_view kDirectoryLockFile = "ORVANE.LCK";

enum class LockOutcome {
    Taken,   // this process holds the directory now
    Held,    // another process holds it (holder says which, when it wrote itself in)
    Failed,  // the lock file could not be opened or locked (error)
};

struct LockAttempt {
    LockOutcome outcome = LockOutcome::Failed;
    long holderPid = 0;      // Held: the holder's process id, 0 when not (yet) written
    std::string holderHost;  // Held: the holder's host name, empty when not written
    int error = 0;           // Failed: errno
};

class DirectoryLock {
public:
    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Takes the lock of dir; a lock this object held before is released first.
    LockAttempt lock(const std::string& dir);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace orvane
