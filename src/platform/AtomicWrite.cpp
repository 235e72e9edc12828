#include "platform/AtomicWrite.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

IoStatus WriteFileAtomic(FileSystem& fs, const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".~WR";
    (void)fs.remove(temp);  // a leftover of a crash
    auto out = fs.open(temp, FileSystem::Open::CreateNew);
    if (!out.ok()) return out.status;
    IoStatus st = fs.writeAt(out.value, bytes.data(), bytes.size(), 0);
    if (st.ok()) st = fs.sync(out.value);
    IoStatus closed = fs.close(out.value);
    if (st.ok()) st = closed;
    if (st.ok()) st = fs.rename(temp, path);
    if (st.ok()) st = fs.syncDirectory(DirectoryOf(path));
    if (!st.ok()) (void)fs.remove(temp);
    return st;
}

}  // namespace orvane
