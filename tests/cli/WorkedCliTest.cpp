// orvane-cli worked as a user runs it over a folder of yearly logs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "QsoRecordBuilder.h"
#include "TestStation.h"

namespace orvane {
namespace {

// Runs the built CLI through the shell with "2>&1", so error text lands in the same string the
// tests compare. Output is read in 4096-byte chunks until fread returns 0. The exit code is -1
// when the process did not end normally, for example when a signal killed it.
std::pair<int, std::string> RunCli(const std::string& args) {
    std::string out;
    FILE* p = popen((std::string(ORVANE_CLI) + " " + args + " 2>&1").c_str(), "r");
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(WorkedCli, StatusAndEarlierQsosNewestFirst) {
    TempDir dir;
    // The two yearly files are named in different letter case, yet the expected listing below
    // shows both in upper case.
    WriteAll(dir / "LOG_2025.ORV", LogFileImage({QsoRecordBuilder().call("DL1ABC").date(2025, 5, 4).time(9, 30).band(4).mode(0),
                                                  QsoRecordBuilder().call("K1AA").date(2025, 5, 4)}));
    WriteAll(dir / "log_2026.orv", LogFileImage({QsoRecordBuilder().call("DL1ABC/P").date(2026, 1, 2).time(7, 0).band(6).mode(1)}));

    auto [exit, out] = RunCli("worked " + dir.path() + " dl1abc --band 20M --mode cw --stats");
    EXPECT_EQ(exit, 0) << out;
    EXPECT_EQ(out,
              "Loaded QSOs: 3 in " + out.substr(18, out.find('\n') - 18) + "\n"
              "DL1ABC: 2 Worked same band/mode\n"
              "LOG_2026.ORV      0 2026-01-02 07:00 15M   SSB   DL1ABC/P\n"
              "LOG_2025.ORV      0 2025-05-04 09:30 20M   CW    DL1ABC\n");
    // The load time is the one part not pinned exactly; only its " s" ending is checked.
    EXPECT_TRUE(out.find(" s\n") != std::string::npos);

    auto [exit2, out2] = RunCli("worked " + dir.path() + " W1NEW");
    EXPECT_EQ(exit2, 0);
    EXPECT_EQ(out2, "W1NEW: 0 Not worked\n");
    // A band the CLI does not know and a band given without a mode both end with exit 2. Appending
    // "missing" to the folder path names a folder that does not exist, which ends with exit 1.
    EXPECT_EQ(RunCli("worked " + dir.path() + " K1AA --band 99M --mode CW").first, 2);
    EXPECT_EQ(RunCli("worked " + dir.path() + " K1AA --band 20M").first, 2);
    EXPECT_EQ(RunCli("worked " + dir.path() + "missing K1AA").first, 1);
}

}  // namespace
}  // namespace orvane
