/*
 * Builds the trace line from glibc's mallinfo2: mmapped blocks (hblkhd) count in both space and
 * allocated, and free is the arena's free bytes.
 */
#include "platform/MemoryStatistics.h"

#include <malloc.h>

namespace orvane {

std::string MemoryStatisticsLine() {
    struct mallinfo2 mi = mallinfo2();
    std::size_t space = mi.arena + mi.hblkhd;
    std::size_t alloc = mi.uordblks + mi.hblkhd;
    return "Space: " + std::to_string(space) + " - Alloc: " + std::to_string(alloc) +
           " - Free: " + std::to_string(mi.fordblks);
}

}  // namespace orvane
