/*
 * Copies a file in 64 KiB blocks through AtomicReplace, so the target appears only when complete.
 * The local Closer closes the source descriptor on every return.
 */
#include "platform/AtomicCopy.h"

#include <vector>

#include "platform/AtomicReplace.h"
#include "platform/FileSystem.h"

namespace orvane {

IoStatus CopyFileAtomic(FileSystem& fs, const std::string& from, const std::string& to) {
    auto in = fs.open(from, FileSystem::Open::Existing);
    if (!in.ok()) return in.status;
    struct Closer {
        FileSystem& fs;
        int fd;
        ~Closer() { (void)fs.close(fd); }
    } closer{fs, in.value};
    AtomicReplace out(fs, to, AtomicReplace::TemporaryBeside(to, ".~CP"));
    std::vector<char> block(1 << 16);
    std::uint64_t offset = 0;
    while (out.status().ok()) {
        auto r = fs.readAt(in.value, block.data(), block.size(), offset);
        if (!r.ok()) return r.status;  // the temporary goes with out
        // A read of zero bytes is the end of the source; an empty source gives an empty target.
        if (r.value == 0) break;
        if (!out.append(block.data(), r.value).ok()) break;
        offset += r.value;
    }
    if (!out.status().ok()) return out.status();
    return out.commit();
}

}  // namespace orvane
