// A Station on a folder for one command of orvane-cli, with the messages on stderr.
#pragma once

#include <cstdio>
#include <string>

#include "app/Clock.h"
#include "app/Messages.h"
#include "app/Progress.h"
#include "app/StartupLog.h"
#include "app/Station.h"
#include "platform/FileSystem.h"

namespace orvane::cli {

struct CliStation {
    StreamMessages messages{stderr};
    StartupLines startup;
    SystemClock clock;
    NullProgress progress;
    Station station{{RealFileSystem(), messages, startup, clock, progress}};

    bool open(const std::string& dir) {
        if (dir.empty() || !RealFileSystem().info(dir).isDirectory) {
            std::fprintf(stderr, "Error: %s is no directory.\n", dir.c_str());
            return false;
        }
        station.setWorkingDirectory(dir);
        return true;
    }
};

}  // namespace orvane::cli
