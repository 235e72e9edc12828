// orvane-cli contest score as a user runs it: the totals per band, the line for scripts, the
// list of QSOs, and the logs it cannot read (the line named, exit code 1).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "CliRun.h"
#include "TestFolder.h"

namespace orvane {
namespace {

std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return "'" + dir / name + "'";
}

std::string LastLine(const std::string& out) {
    std::string t = out;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return t.substr(t.rfind('\n') + 1);
}

constexpr const char* kCqww =
    "START-OF-LOG: 3.0\n"
    "CONTEST: CQ-WW-CW\n"
    "CALLSIGN: K3LR\n"
    "CLAIMED-SCORE: 48\n"
    "QSO: 14004 CW 2024-11-23 0000 K3LR 599 5 DL1ABC 599 14\n"
    "QSO: 14005 CW 2024-11-23 0001 K3LR 599 5 DL1ABC 599 14\n"
    "QSO: 14006 CW 2024-11-23 0002 K3LR 599 5 VE3XYZ 599 4\n"
    "X-QSO: 14006 CW 2024-11-23 0003 K3LR 599 5 VE3ABC 599 4\n"
    "QSO: 7004 CW 2024-11-23 0004 K3LR 599 5 JA1XYZ 599 25\n"
    "END-OF-LOG:\n";

TEST(ContestScoreCli, TotalsAndTheLineForScripts) {
    TempDir dir;
    const std::string log = Write(dir, "k3lr.log", kCqww);
    CliRun r = RunCli("contest score " + log, true);
    EXPECT_EQ(r.exit, 0) << r.err;
    // DL and JA from another continent 3 each, VE within North America 2, the dupe 0; entities
    // and zones per band.
    EXPECT_EQ(LastLine(r.out), "qsos=4 dupes=1 points=8 mult1=3 mult2=3 score=48");
    EXPECT_NE(r.out.find("Score 48, claimed 48"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("X-QSO lines ignored: 1"), std::string::npos) << r.out;
    char band[80];
    std::snprintf(band, sizeof band, "%-5s %6d %6d %8d %6d %6d\n", "14", 3, 1, 5, 2, 2);
    EXPECT_NE(r.out.find(band), std::string::npos) << r.out;

    CliRun list = RunCli("contest score " + log + " --list", true);
    EXPECT_EQ(list.exit, 0);
    char first[80], dupe[80];
    std::snprintf(first, sizeof first, "%-13s %-10s %3d DL 14\n", "DL1ABC", "14", 3);
    std::snprintf(dupe, sizeof dupe, "%-13s %-10s %3d  DUPE\n", "DL1ABC", "14", 0);
    EXPECT_NE(list.out.find(first), std::string::npos) << list.out;
    EXPECT_NE(list.out.find(dupe), std::string::npos) << list.out;

    // Another contest's rules by name: WPX scores the same QSOs by prefixes, 6 points on 40 m.
    CliRun wpx = RunCli("contest score " + log + " --contest WPX_", true);
    EXPECT_EQ(wpx.exit, 0);
    EXPECT_EQ(LastLine(wpx.out), "qsos=4 dupes=1 points=11 mult1=3 mult2=0 score=33");
}

TEST(ContestScoreCli, LogsItCannotRead) {
    TempDir dir;
    struct Case {
        std::string text;
        std::string args;
        int exit;
        std::string err;
    } const cases[] = {
        {"START-OF-LOG: 3.0\nCONTEST: CQ-WW-CW\nQSO: 14004 CW 2024-11-31 0000 K3LR 599 5 DL1ABC 599 14\n", "", 1,
         "Line 3: Wrong date 2024-11-31.\n"},
        {"CONTEST: CQ-WW-CW\n", "", 1, "Line 1: START-OF-LOG missing: not a Cabrillo log.\n"},
        {"START-OF-LOG: 3.0\nCONTEST: NAQP-CW\n", "", 1, "Error: Unknown contest \"NAQP-CW\": name it with --contest.\n"},
        {"START-OF-LOG: 3.0\nCONTEST: CQ-WW-CW\n", " --contest nonsense", 2, "Error: Unknown contest nonsense.\n"},
    };
    for (const Case& c : cases) {
        CliRun r = RunCli("contest score " + Write(dir, "bad.log", c.text) + c.args, true);
        EXPECT_EQ(r.exit, c.exit) << c.text;
        EXPECT_TRUE(r.err.ends_with(c.err)) << r.err;
    }
    EXPECT_EQ(RunCli("contest score '" + dir / "missing.log" + "'", true).exit, 1);
}

}  // namespace
}  // namespace orvane
