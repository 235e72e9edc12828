// The times of the network in 100 ms ticks, and the clock helpers its parts share.
#pragma once

#include <cstdint>

#include "base/Clock.h"
#include "log/QsoRecordOps.h"

namespace orvane::nettiming {

constexpr int kStatusStep = 0;
constexpr int kSyncStep = 4;
constexpr std::int64_t kSilentTicks = 50;      // 5 s
constexpr int kReservationTicks = 5;           // 500 ms
// Datagrams get lost on a busy network: a request not answered by the next synchronisation
// step (0.8 s later at most) is sent again, at most three times. An answer that comes twice
// is taken once.
constexpr int kRetries = 0;
constexpr int kResends = 3;
constexpr std::int64_t kCollisionRepeatTicks = 50;

inline std::uint32_t NowStamp(const Clock& clock) { return PackedStamp(clock.now()); }

// Seconds of a packed stamp within its year, for the clock difference.
inline std::int64_t StampSeconds(std::uint32_t stamp) {
    const std::int64_t s = stamp % 60, m = stamp / 60 % 60, h = stamp / 3600 % 24, d = stamp / 86400 % 32,
                       mo = stamp / (86400 * 32) % 12;
    return (((mo * 32 + d) * 24 + h) * 60 + m) * 60 + s;
}

}  // namespace orvane::nettiming
