// A Station for the programs without windows (orvane-cli, the benchmarks): the messages go to
// stderr, the start-up lines are kept, the system clock runs, no progress is shown.
#pragma once

#include <cstdio>

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "app/Station.h"
#include "platform/FileSystem.h"

namespace orvane {

struct ScreenlessStation {
    StreamMessages messages{stderr};
    StartupLines startup;
    SystemClock clock;
    NullProgress progress;
    Station station{{RealFileSystem(), messages, startup, clock, progress}};
};

}  // namespace orvane
