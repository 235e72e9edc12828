// Replaces a whole file so that its name holds the old or the new file, never half of one: the
// bytes go to a temporary file beside the target, which is synced, renamed over the target and
// the folder synced. A temporary that was not renamed into place is removed when the object
// goes, whatever path left the caller's scope.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/IoStatus.h"

namespace orvane {

class FileSystem;

class AtomicReplace {
public:
    // The temporary name of target: its full name with suffix behind, in the same folder, so
    // that the rename never crosses file systems.
    static std::string TemporaryBeside(const std::string& target, std::string_view suffix);

    // Creates the temporary file (a leftover of a crash under that name is removed first);
    // status() tells whether that worked.
    AtomicReplace(FileSystem& fs, std::string target, std::string temporary);
    ~AtomicReplace();
    AtomicReplace(const AtomicReplace&) = delete;
    AtomicReplace& operator=(const AtomicReplace&) = delete;

    // The first failure so far; once failed, every later step returns it without touching disk.
    [[nodiscard]] IoStatus status() const { return status_; }

    // Writes bytes behind those written so far.
    [[nodiscard]] IoStatus append(const void* bytes, std::size_t n);
    [[nodiscard]] IoStatus append(std::span<const std::uint8_t> bytes) { return append(bytes.data(), bytes.size()); }
    [[nodiscard]] IoStatus append(std::string_view bytes) { return append(bytes.data(), bytes.size()); }

    // Syncs and closes the temporary: complete on disk, not yet in place. For callers that
    // get several files ready before any name changes; commit() does it when not done.
    [[nodiscard]] IoStatus finish();
    // finish(), rename over the target, sync of the target's folder. When the rename failed the
    // temporary is gone already. A failed folder sync is returned although the target is
    // replaced: committed() tells those apart.
    [[nodiscard]] IoStatus commit();
    // The temporary has taken the target's name.
    [[nodiscard]] bool committed() const { return committed_; }

    // Closes and removes the temporary now (nothing after commit).
    void discard();

    const std::string& target() const { return target_; }
    const std::string& temporary() const { return temporary_; }

private:
    FileSystem& fs_;
    std::string target_;
    std::string temporary_;
    IoStatus status_;
    int fd_ = -1;
    bool created_ = false;  // the temporary is ours to remove
    bool finished_ = false;
    bool committed_ = false;
    std::uint64_t offset_ = 0;
};

}  // namespace orvane
