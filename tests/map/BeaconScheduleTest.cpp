// The beacon cycle against the published schedule, the clock correction, and the follower.
#include "map/BeaconSchedule.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

std::string_view OnAir(int minute, int second, int correction, int column) {
    return kBeacons[static_cast<std::size_t>(BeaconRow(minute, second, correction, column) - 1)];
}

TEST(BeaconSchedule, TheCycleAsPublished) {
    EXPECT_EQ(OnAir(0, 0, 0, 1), "4U1UN");
    EXPECT_EQ(OnAir(0, 10, 0, 1), "VE8AT");
    EXPECT_EQ(OnAir(0, 9, 0, 1), "4U1UN");
    EXPECT_EQ(OnAir(3, 0, 0, 1), "4U1UN");
    // At the start of the cycle the five bands carry 4U1UN, YV5B, OA4B, LU4AA and CS3B.
    const std::string_view start[] = {"4U1UN", "YV5B", "OA4B", "LU4AA", "CS3B"};
    for (int column = 1; column <= 5; ++column) EXPECT_EQ(OnAir(0, 0, 0, column), start[column - 1]) << column;
    // Every beacon goes round the bands, one slot later on each; each band carries one beacon.
    for (int slot = 0; slot < 18; ++slot) {
        std::array<int, 5> rows{};
        for (int column = 1; column <= 5; ++column) {
            rows[static_cast<std::size_t>(column - 1)] = BeaconRow(0, slot * 10, 0, column);
            if (column > 1) { EXPECT_EQ(BeaconRow(0, (slot + 1) * 10 % 180, 0, column), rows[static_cast<std::size_t>(column - 2)]); }
        }
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end());
    }
}

TEST(BeaconSchedule, TheCorrectionPutsTheHeardBeaconFourSecondsIntoItsSlot) {
    EXPECT_EQ(BeaconCorrection(1, 1, 0, 37), 147);
    for (int minute : {0, 1, 2, 59})
        for (int second = 0; second < 60; second += 7)
            for (int row = 1; row <= 18; ++row)
                for (int column = 1; column <= 5; ++column) {
                    const int c = BeaconCorrection(row, column, minute, second);
                    ASSERT_GE(c, 0);
                    ASSERT_LT(c, 180);
                    ASSERT_EQ(BeaconRow(minute, second, c, column), row);
                    ASSERT_EQ((minute * 60 + second + c) % 10, 4);
                }
}

TEST(BeaconSchedule, TheFollowerHandsEachBeaconOverOnce) {
    BeaconFollower f;
    f.opened();
    EXPECT_EQ(f.follow(0, 0), 1);
    EXPECT_EQ(f.follow(0, 5), 0);  // still 4U1UN: nothing handed over
    EXPECT_EQ(f.follow(0, 10), 2);
    f.opened();                    // reopened: the beacon on the air comes again
    EXPECT_EQ(f.follow(0, 12), 2);
    f.chooseColumn(5);
    EXPECT_EQ(f.follow(0, 12), 16);  // LU4AA on 28200
    f.chooseColumn(9);               // no such band
    EXPECT_EQ(f.column(), 5);
    f.toggleMark(15, 5);
    EXPECT_TRUE(f.marked(15, 5));
    f.toggleMark(15, 5);
    EXPECT_FALSE(f.marked(15, 5));
    EXPECT_FALSE(f.marked(0, 9));
    f.synchronize(3, 0, 37);
    EXPECT_EQ(BeaconRow(0, 37, f.correction(), 5), 3);
}

}  // namespace
}  // namespace orvane
