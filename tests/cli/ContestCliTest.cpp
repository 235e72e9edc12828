// orvane-cli contest new and list as a user runs them: stems printed, files and twins made, the
// refusals with exit code 2, and the list of the folder's contest files.
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "TestFolder.h"

namespace orvane {
namespace {

TEST(ContestCli, NewPrintsTheStemAndMakesTheFileAndItsTwin) {
    TempDir dir;
    // The twins checked below are written to this folder.
    std::filesystem::create_directory(dir / "BACKUP");
    // The folder is single-quoted because the shell parses the command line.
    const std::string d = "'" + dir.path() + "'";
    struct Case {
        std::string args;
        int exit;
        std::string out;
    } const cases[] = {
        {"--contest 'CQ World Wide DX' --mode CW --year 2007", 0, "WWDX07C_\n"},
        {"--contest WWDX --mode SSB --band 14 --numbering 2 --year 2007", 0, "WWDX07SE\n"},
        {"--contest 'Regional VHF Contest' --period 11 --year 2008", 0, "REGB08__\n"},
        {"--contest 'CQ World Wide 160-meter' --year 2026", 0, "W16026C1\n"},
        {"--contest ' Check Log HF' --name ab --year 2026", 0, "AB__26__\n"},
        {"--contest ' Check Log HF' --name REG3", 2,
         "Error: File name of check log needs to be different from all names for real logs.\n"},
        {"--contest 'CQ World Wide 160-meter' --band 14", 2, "Error: The contest offers no band 14.\n"},
        {"--contest WWDX --mode FM", 2, "Error: The contest has no mode FM.\n"},
        {"--contest nonsense", 2, "Error: Unknown contest nonsense.\n"},
        {"--mode CW", 2, "Error: --contest is missing.\n"},
    };
    // Every case runs in the same folder. stderr is joined to stdout here, so the Error lines land
    // in r.out.
    for (const Case& c : cases) {
        CliRun r = RunCli("contest new " + d + " " + c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
    for (const char* stem : {"WWDX07C_", "WWDX07SE", "REGB08__", "W16026C1", "AB__26__"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(stem) + ".ORV"))) << stem;
        // dir.path() is joined to "BACKUP/" with no separator, so it ends with one.
        EXPECT_TRUE(std::filesystem::exists(dir.path() + "BACKUP/" + stem + ".ORV")) << stem;
    }

    // stderr is kept apart so that the search works on the list alone.
    CliRun list = RunCli("contest list " + d, true);
    EXPECT_EQ(list.exit, 0);
    // The spacing of the columns is part of the match.
    EXPECT_NE(list.out.find("WWDX07SE  CQ World Wide DX                         FONE     14        0"), std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find("REGB08__  Regional VHF Contest Nov"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("AB__26__  Check Log"), std::string::npos) << list.out;
    // AB__26__ (2026) must come before REGB08__ (2008).
    EXPECT_LT(list.out.find("AB__26__"), list.out.find("REGB08__"));  // newest year first
}

}  // namespace
}  // namespace orvane
