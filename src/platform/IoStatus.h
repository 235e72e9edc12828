// Result of a file operation: what the caller does next (retry, make room, give up) plus errno.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace orvane {

enum class IoCode : std::uint8_t {
    Ok,
    NotFound,  // the file or folder does not exist
    DiskFull,  // ENOSPC/EDQUOT: the user has to make room
    Failed,    // any other failure of the operating system
};

struct [[nodiscard]] IoStatus {
    IoCode code = IoCode::Ok;
    int error = 0;  // errno of the failed call, 0 when ok

    bool ok() const { return code == IoCode::Ok; }
    bool diskFull() const { return code == IoCode::DiskFull; }
    static IoStatus fromErrno(int err);
    static IoStatus success() { return {}; }
};

template <class T>
struct [[nodiscard]] IoResult {
    IoStatus status;
    T value{};
    bool ok() const { return status.ok(); }
};

}  // namespace orvane
