// The program started from a terminal with the help switches: it prints the switches and ends
// with 0, before any window (so even without a display), and takes no switch for a folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "TestFolder.h"

namespace orvane {
namespace {

struct ProgramRun {
    int exit = -1;
    std::string out;
};

// In the folder dir, with no display at all and the X11 platform, where a window would fail.
ProgramRun RunProgram(const TempDir& dir, const std::string& args) {
    ProgramRun r;
    const std::string cmd = "cd '" + dir.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ORVANE_HOME='" +
                            (dir / "home") + "' '" + ORVANE_GUI + "' " + args + " 2>&1";
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
        const int status = pclose(p);
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

TEST(CommandLine, HelpPrintsTheSwitchesAndEnds) {
    for (const char* ask : {"--help", "-?", "-h", "--HELP /some/folder"}) {
        SCOPED_TRACE(ask);
        TempDir dir;
        const ProgramRun r = RunProgram(dir, ask);
        EXPECT_EQ(r.exit, 0) << r.out;
        EXPECT_EQ(r.out.rfind("Usage: orvane [switches] [working directory]\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("Restriction parameters:  -NOSOUND  -SIMPLEZERO  -ONLYQSL\n"), std::string::npos);
        EXPECT_NE(r.out.find("Debug parameters:  -LOG_TRX  -LOG_MEM  -LOG_SOUND  -LOG_ERR  -THREADS\n"),
                  std::string::npos);
        EXPECT_EQ(r.out.find('\r'), std::string::npos);
        // Nothing was made: no folder by the switch's name, no default working directory.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

}  // namespace
}  // namespace orvane
