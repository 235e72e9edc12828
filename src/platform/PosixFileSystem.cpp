// POSIX implementation of FileSystem: EINTR, short transfers and disk full are handled here, once.
#include "platform/FileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace orvane {

// Sorts an errno into the codes callers act on: 0 is success, ENOSPC and EDQUOT are disk full,
// ENOENT and ENOTDIR are not found, and anything else is failed.
IoStatus IoStatus::fromErrno(int err) {
    if (err == 0) return {};
    if (err == ENOSPC || err == EDQUOT) return {IoCode::DiskFull, err};
    if (err == ENOENT || err == ENOTDIR) return {IoCode::NotFound, err};
    return {IoCode::Failed, err};
}

namespace {

class PosixFileSystem final : public FileSystem {
public:
    IoResult<int> open(const std::string& path, Open mode) override {
        int flags = O_RDWR | O_CLOEXEC;
        // Existing adds no create flag, so a missing file fails as NotFound; CreateNew adds
        // O_EXCL, so an existing file fails with EEXIST.
        if (mode == Open::CreateIfMissing) flags |= O_CREAT;
        if (mode == Open::CreateNew) flags |= O_CREAT | O_EXCL;
        int fd;
        do {
            fd = ::open(path.c_str(), flags, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) return {IoStatus::fromErrno(errno), -1};
        struct stat st {};
        // A directory is never handed out as a handle: it is closed and reported as Failed with
        // EISDIR.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            return {IoStatus{IoCode::Failed, EISDIR}, -1};
        }
        return {{}, fd};
    }

    IoStatus close(int fd) override {
        // Linux releases the descriptor even when close reports EINTR: never retry.
        if (::close(fd) != 0 && errno != EINTR) return IoStatus::fromErrno(errno);
        return {};
    }

    IoResult<std::size_t> readAt(int fd, void* buf, std::size_t n, std::uint64_t offset) override {
        auto* p = static_cast<char*>(buf);
        std::size_t done = 0;
        while (done < n) {
            // pread leaves the file offset alone, and each retry continues at offset + done until
            // n bytes have arrived.
            ssize_t r = ::pread(fd, p + done, n - done, static_cast<off_t>(offset + done));
            if (r < 0) {
                if (errno == EINTR) continue;
                // On an error, value still carries the bytes read before it.
                return {IoStatus::fromErrno(errno), done};
            }
            // End of file stops the loop, so value is then less than n.
            if (r == 0) break;
            done += static_cast<std::size_t>(r);
        }
        return {{}, done};
    }

    IoStatus writeAt(int fd, const void* buf, std::size_t n, std::uint64_t offset) override {
        const auto* p = static_cast<const char*>(buf);
        std::size_t done = 0;
        while (done < n) {
            ssize_t w = ::pwrite(fd, p + done, n - done, static_cast<off_t>(offset + done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return IoStatus::fromErrno(errno);
            }
            // A write that takes no bytes would loop forever, so it is reported as a full disk.
            if (w == 0) return {IoCode::DiskFull, ENOSPC};
            done += static_cast<std::size_t>(w);
        }
        return {};
    }

    IoResult<std::uint64_t> size(int fd) override {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return {IoStatus::fromErrno(errno), 0};
        return {{}, static_cast<std::uint64_t>(st.st_size)};
    }

    IoStatus truncate(int fd, std::uint64_t size) override {
        int r;
        do {
            r = ::ftruncate(fd, static_cast<off_t>(size));
        } while (r != 0 && errno == EINTR);
        return r == 0 ? IoStatus{} : IoStatus::fromErrno(errno);
    }

    IoStatus sync(int fd) override {
        int r;
        do {
            r = ::fsync(fd);
        } while (r != 0 && errno == EINTR);
        return r == 0 ? IoStatus{} : IoStatus::fromErrno(errno);
    }

    IoStatus syncDirectory(const std::string& dir) override {
        // An empty folder name means the current directory; the fsync of the folder makes a create
        // or rename in it durable.
        int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return IoStatus::fromErrno(errno);
        int r;
        do {
            r = ::fsync(fd);
        } while (r != 0 && errno == EINTR);
        // errno is saved before close, which may change it.
        int err = errno;
        ::close(fd);
        return r == 0 ? IoStatus{} : IoStatus::fromErrno(err);
    }

    IoStatus rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? IoStatus{} : IoStatus::fromErrno(errno);
    }

    IoStatus remove(const std::string& path) override {
        return ::unlink(path.c_str()) == 0 ? IoStatus{} : IoStatus::fromErrno(errno);
    }

    IoStatus makeDirectory(const std::string& path) override {
        // An existing entry counts as success, so callers can make a folder without checking
        // first.
        if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return {};
        return IoStatus::fromErrno(errno);
    }

    FileInfo info(const std::string& path) override {
        struct stat st {};
        // Any stat failure gives exists false, with every other field zero.
        if (::stat(path.c_str(), &st) != 0) return {};
        return {true, S_ISDIR(st.st_mode), static_cast<std::uint64_t>(st.st_size), st.st_mtime};
    }

    IoStatus setModified(const std::string& path, std::time_t when) override {
        // UTIME_OMIT leaves the access time as it is; only the modification time is set, with zero
        // nanoseconds.
        const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
        return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? IoStatus{} : IoStatus::fromErrno(errno);
    }

    std::vector<std::string> list(const std::string& dir) override {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
        // A folder that cannot be opened gives an empty list, the same as an empty folder.
        if (!d) return names;
        // Names come in readdir's order, unsorted.
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(std::move(name));
        }
        ::closedir(d);
        return names;
    }

    IoResult<std::uint64_t> freeSpace(const std::string& path) override {
        struct statvfs vfs {};
        if (::statvfs(path.c_str(), &vfs) != 0) return {IoStatus::fromErrno(errno), 0};
        // f_bavail counts the blocks free to unprivileged users and f_frsize gives their size:
        // 1000 blocks of 4096 bytes give 4096000 bytes.
        return {{}, static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize};
    }
};

}  // namespace

FileSystem& RealFileSystem() {
    static PosixFileSystem fs;  // stateless: the one allowed process-wide object
    return fs;
}

}  // namespace orvane
