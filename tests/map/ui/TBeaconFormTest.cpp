// The beacon window offscreen with a set clock: the beacon on the air handed over once per
// change, a band chosen from the header, the clock synchronised by a click, marks by key.
#include "map/ui/TBeaconForm.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

namespace orvane {
namespace {

TEST(TBeaconForm, FollowsChoosesSynchronisesAndMarks) {
    BeaconFollower follower;
    UtcTime clock{{2026, 12, 13}, {0, 0, 0, 0}};
    std::vector<std::pair<std::string, std::int64_t>> taken;
    TBeaconForm form(follower, [&] { return clock; }, [&](const std::string& call, std::int64_t hz) { taken.emplace_back(call, hz); });
    EXPECT_EQ(form.windowTitle(), "NCDXF/IARU Beacon Schedule");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], (std::pair<std::string, std::int64_t>{"4U1UN", 14100000}));
    form.tick();
    EXPECT_EQ(taken.size(), 1u);  // still 4U1UN
    clock.time.second = 10;
    form.tick();
    EXPECT_EQ(taken.back().first, "VE8AT");
    // 28200 from the header row: LU4AA at second 10.
    emit form.grid()->cellClicked(0, 5);
    EXPECT_EQ(taken.back(), (std::pair<std::string, std::int64_t>{"LU4AA", 28200000}));
    // Heard W6WX (row 3) at second 37: the clock is corrected so it is on the air now.
    clock.time.second = 37;
    emit form.grid()->cellClicked(3, 5);
    EXPECT_EQ(taken.back().first, "W6WX");
    EXPECT_EQ(BeaconRow(0, 37, follower.correction(), 5), 3);
    // A character key marks the current cell; an arrow does not.
    form.grid()->setCurrentCell(3, 5);
    QTest::keyClick(form.grid(), Qt::Key_X);
    EXPECT_TRUE(follower.marked(3, 5));
    QTest::keyClick(form.grid(), Qt::Key_Down);
    EXPECT_FALSE(follower.marked(4, 5));
    EXPECT_EQ(form.grid()->item(3, 5)->background().color(), QColor(0x00, 0xFF, 0x00));
}

}  // namespace
}  // namespace orvane
