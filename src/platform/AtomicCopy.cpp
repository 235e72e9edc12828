#include "platform/AtomicCopy.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

IoStatus CopyFileAtomic(FileSystem& fs, const std::string& from, const std::string& to) {
    auto in = fs.open(from, FileSystem::Open::Existing);
    if (!in.ok()) return in.status;
    const std::string temp = to + ".~CP";
    (void)fs.remove(temp);
    auto out = fs.open(temp, FileSystem::Open::CreateNew);
    if (!out.ok()) {
        (void)fs.close(in.value);
        return out.status;
    }
    std::vector<char> block(1 << 16);
    std::uint64_t offset = 0;
    IoStatus st;
    for (;;) {
        auto r = fs.readAt(in.value, block.data(), block.size(), offset);
        if (!r.ok()) {
            st = r.status;
            break;
        }
        if (r.value == 0) break;
        st = fs.writeAt(out.value, block.data(), r.value, offset);
        if (!st.ok()) break;
        offset += r.value;
    }
    if (st.ok()) st = fs.sync(out.value);
    (void)fs.close(in.value);
    IoStatus closed = fs.close(out.value);
    if (st.ok()) st = closed;
    if (st.ok()) st = fs.rename(temp, to);
    if (st.ok()) st = fs.syncDirectory(DirectoryOf(to));
    if (!st.ok()) (void)fs.remove(temp);
    return st;
}

}  // namespace orvane
