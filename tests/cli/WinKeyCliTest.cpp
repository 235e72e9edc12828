// "orvane-cli winkey" against the keyer simulator: the host mode, the version and a text sent
// paced by the echo; a silent keyer and a missing port end with their message and exit code 1.
#include <gtest/gtest.h>

#include "CliRun.h"
#include "WinKeySimulator.h"

namespace orvane {
namespace {

TEST(WinKeyCli, OpensTheKeyerAndSendsAText) {
    WinKeySimulator sim;
    sim.setCharTime(std::chrono::milliseconds(5));
    CliRun run = RunCli("winkey " + sim.device() + " --wpm 24 cq de oe1xyz", true);
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.out, "WinKey version 31\nsent: cq de oe1xyz\n");
    EXPECT_NE(sim.received().find("CQ||||DE||||OE1XYZ||||"), std::string::npos);
    EXPECT_EQ(sim.speed(), 0);  // 24 WPM came with the defaults block
}

TEST(WinKeyCli, ASilentKeyerOrAMissingPortIsAnError) {
    WinKeySimulator sim;
    sim.setSilent(true);
    CliRun silent = RunCli("winkey " + sim.device(), true);
    EXPECT_EQ(silent.exit, 1);
    EXPECT_EQ(silent.err, "Error: no answer from the WinKey keyer on " + sim.device() + ".\n");
    CliRun missing = RunCli("winkey /dev/ttyNoSuchPort", true);
    EXPECT_EQ(missing.exit, 1);
    EXPECT_EQ(missing.err, "Error: /dev/ttyNoSuchPort cannot be opened.\n");
    CliRun speed = RunCli("winkey /dev/ttyNoSuchPort --wpm 25", true);
    EXPECT_EQ(speed.exit, 2);
}

}  // namespace
}  // namespace orvane
