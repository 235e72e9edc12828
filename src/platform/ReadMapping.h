// A read-only view of the first bytes of an open file, for readers that look up many small
// records at random places: a lookup in the page cache then costs no system call.
//
// A mapped byte that the file no longer has (the file was shortened under the mapping) is
// fatal to the process (SIGBUS): callers map only what the file holds and map again after
// anything that may have shortened it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane {

class ReadMapping {
public:
    ReadMapping() = default;
    ~ReadMapping() { reset(); }
    ReadMapping(const ReadMapping&) = delete;
    ReadMapping& operator=(const ReadMapping&) = delete;

    // Maps the first size bytes of fd (any earlier view is dropped first); false, and nothing
    // mapped, when the system refuses.
    bool map(int fd, std::uint64_t size);
    void reset();
    const std::uint8_t* data() const { return data_; }
    std::uint64_t size() const { return size_; }

private:
    const std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace orvane
