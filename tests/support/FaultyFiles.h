// The real files with injected failures: the n-th call of one operation fails with a chosen
// errno, once or for every later call too. CI runs as root, so this is the only way to get
// "disk full" or a read error.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/FileSystem.h"

namespace orvane {

class FaultyFiles final : public FileSystem {
public:
    enum class Op { Open, Close, Read, Write, Size, Truncate, Sync, SyncDir, Rename, Remove, MakeDir, SetModified };

    // Fails the nth (1-based, counted from now) call of op with err; for good when sticky.
    void failAt(Op op, int nth, int err, bool sticky = false);
    // Fails only calls of op on paths containing pathPart (open, remove, rename, syncDir).
    void failPath(Op op, std::string pathPart, int err);
    void reset();
    int calls(Op op) const;

    IoResult<int> open(const std::string& path, Open mode) override;
    IoStatus close(int fd) override;
    IoResult<std::size_t> readAt(int fd, void* buf, std::size_t n, std::uint64_t offset) override;
    IoStatus writeAt(int fd, const void* buf, std::size_t n, std::uint64_t offset) override;
    IoResult<std::uint64_t> size(int fd) override;
    IoStatus truncate(int fd, std::uint64_t size) override;
    IoStatus sync(int fd) override;
    IoStatus syncDirectory(const std::string& dir) override;
    IoStatus rename(const std::string& from, const std::string& to) override;
    IoStatus remove(const std::string& path) override;
    IoStatus makeDirectory(const std::string& path) override;
    FileInfo info(const std::string& path) override;
    IoStatus setModified(const std::string& path, std::time_t when) override;
    std::vector<std::string> list(const std::string& dir) override;
    IoResult<std::uint64_t> freeSpace(const std::string& path) override;

    std::uint64_t freeSpaceOverride = 0;  // when nonzero, freeSpace reports it
    // A failing write first writes this many bytes of its buffer, as a full disk takes what fits.
    std::size_t failedWriteKeeps = 0;

    // Kills the process (SIGKILL) at the nth change from now (write, truncate, sync, folder
    // sync, rename, remove): a write writes keepBytes of its buffer first, the others die
    // before they act. changes() counts them, for a run that chooses where to die.
    void killAtChange(int nth, std::size_t keepBytes);
    int changes() const { return changes_; }

private:
    struct Fault {
        int nth = 0;
        int err = 0;
        bool sticky = false;
        std::string pathPart;
    };
    // 0 or the errno to fail this call with.
    int check(Op op, const std::string& path = {});
    // fd -> path, so that per-path faults also hit reads and writes.
    std::map<int, std::string> paths_;
    // The loader's thread reads through the same files as the test: the bookkeeping is shared.
    mutable std::mutex mutex_;
    std::string pathOf(int fd);

    // Dies here when this change is the chosen one.
    void change(const std::function<void()>& partly = {});
    int changes_ = 0;
    int killAt_ = 0;
    std::size_t killKeeps_ = 0;

    std::map<Op, Fault> faults_;
    std::map<Op, int> calls_;
    FileSystem& real_ = RealFileSystem();
};

}  // namespace orvane
