/*
 * Maps a file read-only with mmap and unmaps it in reset, which map and the destructor both call.
 * data_ null with size_ zero means nothing is mapped.
 */
#include "platform/ReadMapping.h"

#include <sys/mman.h>

namespace orvane {

bool ReadMapping::map(int fd, std::uint64_t size) {
    reset();
    // mmap refuses a length of zero, so an empty file maps nothing and map returns false.
    if (size == 0) return false;
    void* p = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return false;
    data_ = static_cast<const std::uint8_t*>(p);
    size_ = size;
    return true;
}

void ReadMapping::reset() {
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), static_cast<std::size_t>(size_));
    data_ = nullptr;
    size_ = 0;
}

}  // namespace orvane
