// The score table of the VHF contests: its row titles, the longest distance per band, and the
// last cell that shows the average distance on one band and the score on several.
#include <gtest/gtest.h>

#include "contest/ContestMultipliers.h"
#include "contest/VhfScore.h"

namespace orvane {
namespace {

QsoRecord Qso(int band, int points, const char* square, int minute) {
    QsoRecord r;
    r.ordinary = 0;
    r.callSign = "DL" + std::to_string(minute) + "AB";
    r.band = static_cast<std::uint8_t>(band);
    r.points = static_cast<std::uint16_t>(points);
    r.contMult1 = "DL";
    r.contMult2 = square;
    r.date = {10, 8, 2026};
    r.utc1 = {static_cast<std::uint8_t>(minute), 12};
    return r;
}

struct Table {
    ContestStats stats;
    std::unique_ptr<MultiplierLists> lists;
    std::vector<QsoRecord> records;
    const ContestDescriptor& contest;
    explicit Table(std::string_view name) : lists(std::make_unique<MultiplierLists>(ContestByName(name))), contest(ContestByName(name)) {}
    void add(QsoRecord r) {
        stats.add(r, lists->EnterMultipliers(r), true);
        records.push_back(std::move(r));
    }
    ScoreTable make(long long score) const { return MakeVhfScoreTable(contest, stats, *lists, score, records); }
};

TEST(VhfScore, OneBandShowsTheAverageDistance) {
    Table t("IARU-Region-1 VHF-Wettbewerb");
    t.add(Qso(10, 502, "JN58", 1));
    t.add(Qso(10, 101, "JO62", 2));
    const ScoreTable s = t.make(603);
    EXPECT_EQ(s.rowTitles[2], "Countries");
    EXPECT_EQ(s.rowTitles[3], "Squares");
    EXPECT_EQ(s.rowTitles[5], "ODX/km");
    ASSERT_EQ(s.columns.size(), 9u);
    EXPECT_EQ(s.columns[1], "144");
    EXPECT_EQ(s.cells[1][0], "2");
    EXPECT_EQ(s.cells[1][3], "2");
    EXPECT_EQ(s.cells[1][5], "502");
    EXPECT_EQ(s.cells[0][0], "");  // 50 MHz not worked
    EXPECT_EQ(s.cells[8][5], "\xF8 301");
}

// NRAU: two bands give the score; each square adds 500 to the points; the longest distance is
// the points without the band factor.
TEST(VhfScore, SeveralBandsShowTheScoreAndTheSquareBonus) {
    Table t("NRAU Activity Contest");
    t.add(Qso(10, 300, "JO65", 1));
    t.add(Qso(14, 363, "JO65", 2));  // 3.4 GHz: 121 km times 3
    const ScoreTable s = t.make(1663);
    EXPECT_EQ(s.cells[5][5], "121");
    EXPECT_EQ(s.cells[8][1], std::to_string(663 + 2 * 500));
    EXPECT_EQ(s.cells[8][5], "1663");
}

TEST(VhfScore, CantonsAndDoks) {
    EXPECT_EQ(Table("Helvetia-VHF/UHF/Microwaves").make(0).rowTitles[2], "Kantons");
    EXPECT_EQ(Table("Brandenburg Klub VHF").make(0).rowTitles[2], "DOKs");
}

}  // namespace
}  // namespace orvane
