#include "platform/TextFiles.h"

#include "platform/Paths.h"

namespace orvane {

IoResult<std::string> ReadWholeFile(FileSystem& fs, const std::string& path) {
    IoResult<std::string> out;
    IoResult<int> fd = fs.open(path, FileSystem::Open::Existing);
    if (!fd.ok()) {
        out.status = fd.status;
        return out;
    }
    IoResult<std::uint64_t> size = fs.size(fd.value);
    if (!size.ok()) {
        out.status = size.status;
        (void)fs.close(fd.value);
        return out;
    }
    out.value.resize(size.value);
    IoResult<std::size_t> got = fs.readAt(fd.value, out.value.data(), out.value.size(), 0);
    (void)fs.close(fd.value);
    if (!got.ok()) {
        out.status = got.status;
        out.value.clear();
        return out;
    }
    out.value.resize(got.value);
    return out;
}

IoStatus AppendToFile(FileSystem& fs, const std::string& path, std::string_view bytes) {
    IoResult<int> fd = fs.open(path, FileSystem::Open::Existing);
    if (!fd.ok()) return fd.status;
    IoResult<std::uint64_t> size = fs.size(fd.value);
    IoStatus st = size.status;
    if (st.ok()) st = fs.writeAt(fd.value, bytes.data(), bytes.size(), size.value);
    if (st.ok()) st = fs.sync(fd.value);
    IoStatus closed = fs.close(fd.value);
    return st.ok() ? closed : st;
}

IoStatus ReplaceFile(FileSystem& fs, const std::string& path, const std::string& tempPath, std::string_view bytes) {
    (void)fs.remove(tempPath);
    IoResult<int> fd = fs.open(tempPath, FileSystem::Open::CreateNew);
    if (!fd.ok()) return fd.status;
    IoStatus st = fs.writeAt(fd.value, bytes.data(), bytes.size(), 0);
    if (st.ok()) st = fs.sync(fd.value);
    IoStatus closed = fs.close(fd.value);
    if (st.ok()) st = closed;
    if (st.ok()) st = fs.rename(tempPath, path);
    if (!st.ok()) {
        (void)fs.remove(tempPath);
        return st;
    }
    return fs.syncDirectory(DirectoryOf(path));
}

}  // namespace orvane
