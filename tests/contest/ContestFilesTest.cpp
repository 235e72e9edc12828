// The contest files of the folder in the table of known files: which names count, the files
// refused with their messages, and the order (yearly logs, then contests newest year first).
#include "contest/ContestFiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "QsoRecordBuilder.h"
#include "TestLog.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {
namespace {

std::vector<std::uint8_t> Records(int n) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < n; ++i) {
        QsoRecord r = QsoRecordBuilder().call("K" + std::to_string(i) + "AB").date(2007, 11, 24 + i % 2).time(10, i);
        r.ordinary = 0;
        PadQsoRecord(r);
        SetRecordChecksum(r);
        QsoBytes b = EncodeQsoRecord(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

TEST(ContestFiles, ScannedAfterTheYearlyLogsNewestYearFirst) {
    TestLog t;
    WriteAll(t.dir / "LOG_2007.ORV", Records(1));
    WriteAll(t.dir / "WWDX07C_.ORV", Records(3));
    WriteAll(t.dir / "wpx_07c_.orv", Records(2));  // any letter case; of one year the one found last first
    WriteAll(t.dir / "REG308__.ORV", {});         // empty: listed with 0 QSOs
    WriteAll(t.dir / "IARU26CE.ORV", Records(1));
    WriteAll(t.dir / "ABCDXXC_.ORV", Records(1));  // no year
    auto torn = Records(1);
    torn.push_back(0);  // a torn last record: the scan of the logs cut it off and saved it
    WriteAll(t.dir / "WAG_26C_.ORV", torn);
    WriteAll(t.dir / "LOGBOOK1.ORV", Records(1));   // passed over: "LOG..."
    WriteAll(t.dir / "TOOLONGNAME1.ORV", Records(1));
    WriteAll(t.dir / "SHORT.ORV", Records(1));
    WriteAll(t.dir / "WWDX07C_.TXT", Records(1));
    EXPECT_EQ(t.logs().ScanLogFiles(), 1);
    EXPECT_EQ(ScanContestFiles(t.files, t.logs(), t.messages), 7);
    EXPECT_EQ(t.logs().table().names(),
              (std::vector<std::string>{"LOG_2007.ORV", "WAG_26C_.ORV", "IARU26CE.ORV", "REG308__.ORV", "WPX_07C_.ORV",
                                        "WWDX07C_.ORV"}));
    EXPECT_EQ(t.messages.texts(), (std::vector<std::string>{"File ABCDXXC_.ORV: Wrong year. File ignored."}));
    EXPECT_EQ(ReadAll(t.dir / "WAG_26C_.TRN"), std::vector<std::uint8_t>{0});
    const LogFileEntry& wwdx = t.logs().table().at(t.logs().FindLogFile("WWDX07C_.ORV"));
    EXPECT_DOUBLE_EQ(wwdx.first, EncodeDateTime({2007, 11, 24}, 10, 0));
    EXPECT_DOUBLE_EQ(wwdx.last, EncodeDateTime({2007, 11, 24}, 10, 2));
}

TEST(ContestFiles, Names) {
    struct Case {
        const char* name;
        bool contest;
    } const cases[] = {{"WWDX07C_.ORV", true}, {"wwdx07c_.orv", true}, {"REG308.ORV", true},
                       {"REG30.ORV", false},   {"LOG_2007.ORV", false}, {"LOGX07C_.ORV", false},
                       {"WWDX07C_.OR~", false}, {"WWDX07C_X.ORV", false}};
    for (const Case& c : cases) EXPECT_EQ(IsContestFileName(c.name), c.contest) << c.name;
}

}  // namespace
}  // namespace orvane
