// "Select contest": which files it lists and how, the search, the online rule and the refusal of
// an open contest.
#include "contest/ContestChooserModel.h"

#include <gtest/gtest.h>

#include "contest/ContestModule.h"
#include "log/LogFileTable.h"

namespace orvane {
namespace {

// Builds one yearly log and four contest entries, inserted out of date order. The entry with an
// empty name stands for a contest that was already converted.
LogFileTable Table() {
    LogFileTable table;
    table.insertByYear({"LOG_2026.ORV", 0, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 1)}, 2026);
    // The last QSO ends at noon on 29 November, because half a day is added. The online check
    // relies on this.
    table.insertContest({"WWDX26C_.ORV", 0, EncodeDate(2026, 11, 28), EncodeDate(2026, 11, 29) + 0.5});
    table.insertContest({"WPX_25SE.ORV", 0, EncodeDate(2025, 3, 29), EncodeDate(2025, 3, 30)});
    table.insertContest({"", 0, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 1)});  // converted
    table.insertContest({"AB__26__.ORV", 0, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 1)});
    return table;
}

TEST(ContestChooser, ListsContestFilesByDateWithNameModeAndBand) {
    const ContestChooserModel all(Table(), std::nullopt);
    EXPECT_EQ(all.title(), "Select contest");
    // Only three lines are listed: the yearly log and the empty-named entry are left out. The
    // lines are sorted by first date: WPX 2025/03/29, AB 2026/02/01, then WWDX 2026/11/28.
    ASSERT_EQ(all.lines().size(), 3u);
    EXPECT_EQ(all.lines()[0].text,
              "2025/03/29  WPX_25SE  CQ World Wide WPX" + std::string(40 - 17, ' ') + " FONE 14   ");
    EXPECT_EQ(all.lines()[1].stem, "AB__26__");  // a check log; mixed mode shows blanks
    EXPECT_TRUE(all.lines()[1].text.ends_with(std::string(6, ' ')));
    EXPECT_EQ(all.lines()[2].text.substr(0, 22), "2026/11/28  WWDX26C_  ");
    EXPECT_TRUE(all.lines()[2].text.ends_with(" CW   "));
    // The newest contest, the last line, is preselected. An empty table preselects nothing.
    EXPECT_EQ(all.preselected(), 2u);

    const ContestChooserModel year(Table(), 2025);
    EXPECT_EQ(year.title(), "Select contest of year 2025");
    ASSERT_EQ(year.lines().size(), 1u);
    EXPECT_EQ(year.lines()[0].stem, "WPX_25SE");
    EXPECT_FALSE(ContestChooserModel(LogFileTable(), std::nullopt).preselected());
}

TEST(ContestChooser, SearchOnlineAndRefusal) {
    const ContestChooserModel m(Table(), std::nullopt);
    // Matching ignores case, so "wpx" finds WPX_25SE.
    EXPECT_EQ(m.search("ww"), std::nullopt);  // fewer than three characters
    EXPECT_EQ(m.search("wpx"), 0u);
    EXPECT_EQ(m.search("WWDX26"), 2u);
    EXPECT_EQ(m.search("nothing"), std::nullopt);

    // Last QSO 29 November 12:00: online until 2 December 12:00.
    EXPECT_TRUE(m.online(2, EncodeDate(2026, 12, 2) + 0.49));
    EXPECT_FALSE(m.online(2, EncodeDate(2026, 12, 2) + 0.5));
    EXPECT_FALSE(m.online(0, EncodeDate(2026, 12, 2)));

    // A contest whose stem is among the open ones is refused. Any other line gets no refusal.
    EXPECT_EQ(m.refusal(2, {"WWDX26C_"}), contestmsg::kCloseFirst);
    EXPECT_EQ(m.refusal(0, {"WWDX26C_"}), std::nullopt);
}

}  // namespace
}  // namespace orvane
