// The "Undo Log" list: the last QSOs of the current-year file with their row texts, deleted
// records left out, both orders, and the caption of an empty or missing file.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "qso/LastLogged.h"

namespace orvane {
namespace {

TEST(LastLogged, RowTexts) {
    struct Case {
        const char* name;
        int band;
        std::int64_t hz;
        const char* locator;
        LastLoggedRow expected;
    };
    // Own station JO62QM (Berlin); DL0XX at JO31 is about 460 km to the west-south-west.
    const Case cases[] = {
        {"HfNoDistance", 4, 14025000, "JO31OI", {7, "Mar 05", "09:07", "DL0XX", "14025", "CW", "", ""}},
        {"SixMetresWithLocator", 9, 50150000, "JO31OI", {7, "Mar 05", "09:07", "DL0XX", "50150", "CW", "442km ", "255\xB0"}},
        {"BandWithoutFrequency", 10, 144000000, "", {7, "Mar 05", "09:07", "DL0XX", "144", "CW", "", ""}},
        {"InvalidLocator", 10, 144300000, "JO3", {7, "Mar 05", "09:07", "DL0XX", "144300", "CW", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QsoRecord r = QsoRecordBuilder().call("DL0XX").date(2026, 3, 5).time(9, 7).band(c.band).mode(0).frequency(c.hz);
        r.locator = c.locator;
        EXPECT_EQ(MakeLastLoggedRow(r, 7, "JO62QM"), c.expected);
    }
}

TEST(LastLogged, LastQsosOfTheFileInEitherOrder) {
    TestQso t;
    EXPECT_EQ(LastLogged(t.files, t.dir.path(), "LOG_2026.ORV", "", true).caption, " No log");
    WriteAll(t.dir / "log_2026.orv", {});
    EXPECT_EQ(LastLogged(t.files, t.dir.path(), "LOG_2026.ORV", "", true).caption, " No log");

    // More records than rows, and a deleted one among the last: it takes no row.
    std::vector<QsoRecord> recs;
    for (int i = 0; i < static_cast<int>(kLastLoggedRows) + 5; ++i)
        recs.push_back(QsoRecordBuilder().call("K" + std::to_string(i)).date(2026, 3, 1).time(i / 60 % 24, i % 60));
    recs[recs.size() - 2].callSign.length = 0;
    WriteAll(t.dir / "log_2026.orv", LogFileImage(recs));

    LastLoggedList down = LastLogged(t.files, t.dir.path(), "LOG_2026.ORV", "", true);
    EXPECT_EQ(down.caption, " Last logged");
    ASSERT_EQ(down.rows.size(), kLastLoggedRows);
    const int last = static_cast<int>(recs.size()) - 1;
    EXPECT_EQ(down.rows.back().recordIndex, last);
    EXPECT_EQ(down.rows.back().call, "K" + std::to_string(last));
    EXPECT_EQ(down.rows[down.rows.size() - 2].recordIndex, last - 2);
    EXPECT_EQ(down.rows.front().recordIndex, last - static_cast<int>(kLastLoggedRows));

    LastLoggedList up = LastLogged(t.files, t.dir.path(), "LOG_2026.ORV", "", false);
    ASSERT_EQ(up.rows.size(), kLastLoggedRows);
    EXPECT_EQ(up.rows.front(), down.rows.back());
    EXPECT_EQ(up.rows.back(), down.rows.front());
}

}  // namespace
}  // namespace orvane
