// "log modify": one field over a period, through the shell; questions stop it unless --yes.
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "TestFolder.h"

namespace orvane {
namespace {

TEST(LogModifyCli, WritesTheFieldOverThePeriodAndKeepsTheTwin) {
    TempDir work;
    std::filesystem::create_directory(work / "BACKUP");
    for (const char* date : {"2026-03-01", "2026-03-02", "2026-04-01"})
        ASSERT_EQ(RunCli("log add " + work.path() + " --call DL1ABC --date " + std::string(date) +
                         " --time 1200 --band 20M --mode CW")
                      .exit,
                  0);
    const std::string period = " --from 2026-03-01 --to 2026-03-31";

    // A name over a period wants the LAST WARNING ignored: without --yes nothing happens.
    CliRun refused = RunCli("log modify " + work.path() + " --field Name --value hans" + period, true);
    EXPECT_EQ(refused.exit, 1);
    EXPECT_NE(refused.err.find("LAST WARNING:"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Nothing modified."), std::string::npos);

    CliRun done = RunCli("log modify " + work.path() + " --field Name --value hans --yes" + period, true);
    EXPECT_EQ(done.exit, 0) << done.err;
    EXPECT_NE(done.err.find("2 QSOs modified."), std::string::npos) << done.err;
    EXPECT_EQ(ReadAll(work / "LOG_2026.ORV"), ReadAll(work / "BACKUP/LOG_2026.ORV"));

    CliRun range = RunCli("log modify " + work.path() + " --field \"CQ zone\" --value 41 --yes" + period, true);
    EXPECT_EQ(range.exit, 1);
    EXPECT_NE(range.err.find("Value outside range of 0...40."), std::string::npos) << range.err;
    EXPECT_EQ(RunCli("log modify " + work.path() + " --field Colour --value red" + period).exit, 2);
}

}  // namespace
}  // namespace orvane
