// "Worked Calls": the pages from the index, the row texts, the hand-over to Group Modify and
// the change of an undefined country in every QSO.
#include <gtest/gtest.h>

#include "ScanFixture.h"
#include "scan/CallList.h"

namespace orvane {
namespace {

std::vector<std::string> Calls(const std::vector<CallListRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.cells[0]);
    return out;
}

TEST(CallList, PagesSkipDeletedQsosAndShowContestQsos) {
    ScanFixture f;
    std::vector<QsoRecord> recs;
    for (const char* c : {"DL1AA", "DL2BB", "DL3CC", "DL4DD", "DL5EE"}) recs.push_back(ScanFixture::Q(c, "DL", 4, 0));
    f.log(recs);
    // DL2BB deleted: taken out and cleared as the editors do.
    QsoRecord gone = recs[1];
    f.t.logs().AnnounceRemoved(gone, 1, 1);
    gone.callSign.assign("");
    gone.callSign.length = 0;
    int at = 1, table = 0;
    ASSERT_TRUE(f.t.logs().WriteQso(gone, "LOG_2026.ORV", {}, at, table));
    EXPECT_EQ(Calls(FillCallListPage(f.t.world.worked(), f.t.logs(), false, 1, 3)),
              (std::vector<std::string>{"DL1AA", "DL3CC", "DL4DD"}));
    EXPECT_EQ(Calls(FillCallListPage(f.t.world.worked(), f.t.logs(), false, 4, 19)), (std::vector<std::string>{"DL5EE"}));
    EXPECT_EQ(CallListSearch(f.t.world.worked(), "DL3"), 2u);
    EXPECT_EQ(CallListSearch(f.t.world.worked(), "ZZ9"), 4u);  // beyond the last: the last
    EXPECT_EQ(CallListMaximum(4, 19), 1u);
    EXPECT_EQ(CallListMaximum(100, 19), 82u);

    QsoRecord contest = ScanFixture::Q("OK1AA", "OK", 4, 0, qsl::kLotw | qsl::kSent);
    contest.ordinary = 0;
    contest.qth = "PRAHA";
    contest.name = "JAN";
    contest.manager = "OK1XYZ";
    contest.ok = 1;
    contest.op = "DL9OP";
    auto cells = CallListCells(contest, "CQWW2026.ORV");
    EXPECT_EQ(cells[1], "Mar 14, 2026");
    EXPECT_EQ(cells[2], "12:00");
    EXPECT_EQ(cells[7], "via OK1XYZ ok JAN CQWW contest" + std::string(40 - 30, ' ') + "DL9OP");
    EXPECT_EQ(cells[9], "X");
    EXPECT_EQ(cells[10], "L");
    contest.qslFlags |= qsl::kReceived;
    EXPECT_EQ(CallListCells(contest, "CQWW2026.ORV")[10], "X");
}

TEST(CallList, GroupModifyGetsTheSelectedRowsOfOneCall) {
    ScanFixture f;
    f.log({ScanFixture::Q("DL1AA", "XX", 4, 0), ScanFixture::Q("DL1AA", "DL", 4, 0), ScanFixture::Q("DL1AA", "XX", 6, 0),
           ScanFixture::Q("F1AA", "XX", 4, 0)});
    EXPECT_EQ(CountUndefined(f.t.world.worked()), 3u);
    // The second mode shows only the QSOs without a country: rows that are not neighbours in the index.
    auto rows = FillCallListPage(f.t.world.worked(), f.t.logs(), true, 1);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<CallListRow> two{rows[0], rows[1]};
    EXPECT_TRUE(SameCall(two));
    EXPECT_EQ(PlacesOf(two), (std::vector<QsoPlace>{{1, 0}, {1, 2}}));
    EXPECT_FALSE(SameCall(rows));
    EXPECT_EQ(FillCallListPage(f.t.world.worked(), f.t.logs(), true, 3).size(), 1u);
}

TEST(CallList, ChangeCountryCompleteRewritesAndStopsAtAFailedWrite) {
    ScanFixture f;
    std::vector<QsoRecord> recs;
    for (int i = 0; i < 5; ++i) recs.push_back(ScanFixture::Q("IT9A" + std::string(1, char('A' + i)), "IT", 4, 0));
    recs.push_back(ScanFixture::Q("DL1AA", "DL", 4, 0));
    f.log(recs);
    ASSERT_EQ(CountUndefined(f.t.world.worked()), 5u);
    // The third rewrite fails: two QSOs are changed, the third keeps its old country in file and index.
    f.t.files.failAt(FaultyFiles::Op::Write, 3, EIO);
    CountryChangeResult r = ChangeCountryComplete(f.t.world.worked(), f.t.logs(), "IT", {"F", 1, "F"});
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(CountUndefined(f.t.world.worked()), 3u);
    EXPECT_EQ(f.t.world.statistics().cell(2, 4, 0).worked, 2);
    QsoRecord third;
    bool present = false;
    ASSERT_TRUE(f.t.logs().ReadQsoQuiet(third, "LOG_2026.ORV", 2, present));
    EXPECT_EQ(third.country.str(), "IT");
    f.t.files.reset();
    r = ChangeCountryComplete(f.t.world.worked(), f.t.logs(), "IT", {"F", 1, "F"});
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.changed, 3);
    EXPECT_EQ(CountUndefined(f.t.world.worked()), 0u);
    EXPECT_EQ(f.t.world.statistics().cell(2, 4, 0).worked, 5);
    ASSERT_TRUE(f.t.logs().ReadQsoQuiet(third, "LOG_2026.ORV", 2, present));
    EXPECT_EQ(third.country.str(), "F");
    EXPECT_EQ(third.countryState, 0);
    EXPECT_EQ(third.continent, 1);
}

}  // namespace
}  // namespace orvane
