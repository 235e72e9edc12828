/*
 * Writes a byte vector through AtomicReplace; on any failure the temporary is removed when out
 * goes out of scope.
 */
#include "platform/AtomicWrite.h"

#include "platform/AtomicReplace.h"

namespace orvane {

IoStatus WriteFileAtomic(FileSystem& fs, const std::string& path, const std::vector<std::uint8_t>& bytes) {
    AtomicReplace out(fs, path, AtomicReplace::TemporaryBeside(path, ".~WR"));
    if (!out.append(bytes).ok()) return out.status();
    return out.commit();
}

}  // namespace orvane
