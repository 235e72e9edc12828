// The memory manager's figures for the "-LOG_MEM" trace.
#pragma once

#include <string>

namespace orvane {

// "Space: " + a + " - Alloc: " + b + " - Free: " + c, in bytes.
std::string MemoryStatisticsLine();

}  // namespace orvane
