// A check log renamed to a scored contest: refused towards another check log, over an existing
// file and while the contest window writes it; otherwise the file and its QTC companion take the
// new name in the working and the backup folder, and the table of known files follows in place.
#include "contest/CheckLogRename.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestLog.h"
#include "contest/ContestEditRows.h"
#include "contest/ContestFiles.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

TEST(CheckLogRename, RefusalsAndTheRename) {
    TestLog t;
    int checkLog = 0, other = 0;
    ASSERT_TRUE(CreateContestFile(t.logs(), "AB__26C_.ORV", checkLog));
    ASSERT_TRUE(CreateContestFile(t.logs(), "WPX_26C_.ORV", other));
    std::ofstream(t.dir / "AB__26C_.QTC") << "qtc\r\n";
    std::string warning;

    const struct {
        const char* target;
        std::string_view message;
    } refused[] = {
        {"CD__26C_", conteditmsg::kRenameCheckLog},
        {"WPX_26C_", conteditmsg::kRenameExisting},
    };
    for (const auto& r : refused) {
        const CheckLogRenameResult result = RenameCheckLog(t.logs(), t.files, "AB__26C_", r.target, warning);
        EXPECT_FALSE(result.ok) << r.target;
        EXPECT_EQ(result.message, r.message);
    }
    // The open contest window would go on writing under the old name.
    t.logs().table().at(checkLog).flag = 1;
    EXPECT_EQ(RenameCheckLog(t.logs(), t.files, "AB__26C_", "WWDX26C_", warning).message, renamemsg::kRunning);
    t.logs().table().at(checkLog).flag = 0;
    EXPECT_TRUE(std::filesystem::exists(t.dir / "AB__26C_.ORV"));

    const CheckLogRenameResult done = RenameCheckLog(t.logs(), t.files, "ab__26c_", "WWDX26C_", warning);
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_TRUE(warning.empty()) << warning;
    EXPECT_FALSE(std::filesystem::exists(t.dir / "AB__26C_.ORV"));
    EXPECT_TRUE(std::filesystem::exists(t.dir / "WWDX26C_.ORV"));
    EXPECT_TRUE(std::filesystem::exists(t.dir / "WWDX26C_.QTC"));
    EXPECT_EQ(t.logs().FindLogFile("WWDX26C_.ORV"), checkLog);
    EXPECT_EQ(t.logs().FindLogFile("AB__26C_.ORV"), 0);

    // A file that is not there cannot be renamed, and says where it was to go.
    const CheckLogRenameResult missing = RenameCheckLog(t.logs(), t.files, "EF__26C_", "IARU26__", warning);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, renamemsg::Failed(t.logs().dataDirectory(), "IARU26__"));
}

}  // namespace
}  // namespace orvane
