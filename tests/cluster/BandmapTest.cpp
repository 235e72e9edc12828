// The bandmap's rows: the one mapping of a frequency to its row for spots, the transceiver and
// clicks, newer entries replacing older ones, a logged station leaving the map, judging and the
// search for the next station.
#include "cluster/Bandmap.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The CW view of 20 m.
void CwTwenty(Bandmap& map) {
    map.SetBandmapView(0, 4, "QSO");
    map.setActive(true);
}

TEST(Bandmap, RowsOfTheSegment) {
    Bandmap map;
    CwTwenty(map);
    EXPECT_EQ(map.rowCount(), 500);  // 14000-14100 kHz in 200 Hz
    const std::pair<std::int64_t, std::optional<int>> cases[] = {
        {14025300, 127}, {14000000, 1}, {14000199, 1}, {14000200, 2}, {13999900, std::nullopt},
        {13999999, std::nullopt}, {14099900, 500}, {14100000, std::nullopt}, {0, std::nullopt},
    };
    for (auto [hz, row] : cases) {
        SCOPED_TRACE(hz);
        EXPECT_EQ(map.rowOf(hz), row);
    }
    // The transceiver on a spot's frequency stands in that spot's row; outside the segment: none.
    map.TrxMoved(14025300);
    EXPECT_EQ(map.trxRow(), 127);
    map.TrxMoved(7025000);
    EXPECT_EQ(map.trxRow(), -1);
    EXPECT_TRUE(map.isLabelRow(*map.rowOf(14025000)));
    EXPECT_FALSE(map.isLabelRow(*map.rowOf(14025200)));

    Bandmap wide;
    wide.SetBandmapView(1, 10, "QSO");  // 144150-145000 kHz in 1 kHz: 850 rows
    EXPECT_EQ(wide.rowCount(), 850);
    Bandmap seventy;
    seventy.SetBandmapView(1, 11, "QSO");
    EXPECT_EQ(seventy.rowCount(), 750);
    Bandmap none;
    none.SetBandmapView(3, 4, "QSO");
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_FALSE(none.rowOf(14025000));
}

TEST(Bandmap, NewerEntriesWinAndALoggedStationLeavesTheMap) {
    Bandmap map;
    CwTwenty(map);
    ASSERT_TRUE(map.PlaceSpot(14025300, 4, 1000, "K1ABC", "CQ"));
    EXPECT_FALSE(map.PlaceSpot(14025300, 4, 999, "K1OLD", ""));   // older: ignored
    EXPECT_FALSE(map.PlaceSpot(14025300, 4, 1000, "K1SAME", ""));  // same time: kept
    EXPECT_FALSE(map.PlaceSpot(7025300, 2, 2000, "K1ABC", ""));    // another band
    EXPECT_FALSE(map.PlaceSpot(14025300, 4, 2000, "  ", ""));
    EXPECT_EQ(map.row(127).call, "K1ABC");
    EXPECT_EQ(map.row(127).status, RowStatus::NotJudged);
    EXPECT_EQ(map.row(127).info1, "-");
    ASSERT_TRUE(map.PlaceSpot(14025500, 4, 1100, "K1NEW", "up"));
    EXPECT_EQ(map.row(128).call, "K1NEW");
    ASSERT_TRUE(map.PlaceSpot(14025900, 4, 1100, "K1ABC", ""));  // two rows away: stays
    // Logged one row above the spot: the spot's row empties; two rows away stays.
    ASSERT_TRUE(map.PlaceQso(14025100, 4, 1200, "K1ABC", "599 001"));
    EXPECT_EQ(map.row(126).status, RowStatus::Worked);
    EXPECT_EQ(map.row(126).info1, "");
    EXPECT_EQ(map.row(127).frequency100, 0);
    EXPECT_EQ(map.row(127).status, RowStatus::NotWorkable);
    EXPECT_EQ(map.row(128).call, "K1NEW");
    EXPECT_EQ(map.row(130).call, "K1ABC");
}

TEST(Bandmap, JudgingAndTheNextStation) {
    Bandmap map;
    CwTwenty(map);
    map.PlaceSpot(14010000, 4, 1000, "K1NEED", "");
    map.PlaceSpot(14020000, 4, 1000, "K1WKD", "");
    map.PlaceSpot(14030000, 4, 100, "K1OLD", "");
    map.PlaceSpot(14040000, 4, 1000, "K1MULT", "");
    std::vector<std::string> handedIn;
    BandmapJudge judge = [&](const BandmapRow& row, int band, int cls) {
        EXPECT_EQ(band, 4);
        EXPECT_EQ(cls, 0);
        handedIn.push_back(row.info1);
        if (row.call == "K1WKD") return RowJudgement{RowStatus::Worked, "-", "-"};
        if (row.call == "K1MULT") return RowJudgement{RowStatus::NewMultiplier, "OH", "-"};
        return RowJudgement{RowStatus::Workable, "-", "-"};
    };
    map.JudgeRows(false, judge);
    EXPECT_EQ(handedIn, (std::vector<std::string>{"-", "-", "-", "-"}));  // not judged yet: "-"
    EXPECT_EQ(map.row(*map.rowOf(14040000)).info1, "OH");
    EXPECT_EQ(map.row(*map.rowOf(14040000)).info2, "");  // "-" back is empty
    handedIn.clear();
    map.JudgeRows(false, judge);
    EXPECT_TRUE(handedIn.empty());  // only rows not judged yet

    const std::int64_t cutoff = 500;  // K1OLD is too old
    map.TrxMoved(14015000);
    EXPECT_EQ(map.setNextQSO(cutoff), map.rowOf(14040000));  // skips the worked and the old
    EXPECT_EQ(map.setNextQSO(cutoff), map.rowOf(14010000));  // wraps to the top once
    EXPECT_EQ(map.trxRow(), *map.rowOf(14010000));
    // A single candidate is found also from its own row.
    Bandmap one;
    CwTwenty(one);
    one.PlaceSpot(14010000, 4, 1000, "K1ONE", "");
    one.JudgeRows(true, judge);
    one.TrxMoved(14010000);
    EXPECT_EQ(one.setNextQSO(cutoff), one.rowOf(14010000));
    // The transceiver outside the segment: the search starts at the top.
    one.TrxMoved(21000000);
    EXPECT_EQ(one.setNextQSO(cutoff), one.rowOf(14010000));
    EXPECT_FALSE(map.clickRow(*map.rowOf(14030000), cutoff));  // too old to take
    ASSERT_TRUE(map.clickRow(*map.rowOf(14020000), cutoff));
    EXPECT_EQ(map.trxRow(), *map.rowOf(14020000));
    // After a click the grid stays where the user clicked once; later moves centre again.
    EXPECT_FALSE(map.TrxMoved(14020000));
    EXPECT_TRUE(map.TrxMoved(14030000));
    EXPECT_EQ(map.trxRow(), *map.rowOf(14030000));
}

}  // namespace
}  // namespace orvane
