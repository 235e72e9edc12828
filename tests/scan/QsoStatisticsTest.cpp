// The QSO statistics: the walk over the index with its call tables, the band tables, the
// shares and the detail lists.
#include <gtest/gtest.h>

#include "ScanFixture.h"
#include "scan/QsoStatistics.h"

namespace orvane {
namespace {

// Five calls give 1 + 2 + 21 + 60 + 1 = 85 QSOs. timesWorked[1] holds DL1AA and XX0XXX/P.
// bandsWorked[1] holds DL1AA, XX0XXX and XX0XXX/P. DL2BB is the one call on 2 bands and DL3CC the
// one call on 3.
TEST(QsoStatistics, CallTablesCountEveryCallTheLastOneToo) {
    ScanFixture f;
    std::vector<QsoRecord> recs;
    // The band is i % bands and the mode class alternates 0, 1, 0, 1. So DL3CC's 21 QSOs land 7 on
    // each of bands 0, 1 and 2, and DL2BB's two land on bands 0 and 1.
    auto many = [&](const std::string& call, int n, int bands) {
        for (int i = 0; i < n; ++i) recs.push_back(ScanFixture::Q(call, "DL", i % bands, i % 2 ? 1 : 0));
    };
    many("DL1AA", 1, 1);
    many("DL2BB", 2, 2);
    many("DL3CC", 21, 3);
    many("XX0XXX", 60, 1);
    many("XX0XXX/P", 1, 1);  // a call of its own
    f.log(recs);
    QsoStatistics s;
    CountIndex(f.t.world.worked(), 0, s);
    EXPECT_EQ(s.qsos, 85);
    EXPECT_EQ(s.calls, 5);
    EXPECT_EQ(s.timesWorked[1], 2);
    EXPECT_EQ(s.timesWorked[2], 1);
    EXPECT_EQ(s.timesWorked[21], 1);
    EXPECT_EQ(s.timesWorked[50], 1);  // 60 QSOs count as 50
    EXPECT_EQ(s.bandsWorked[1], 3);   // the last call in key order is counted
    EXPECT_EQ(s.bandsWorked[2], 1);
    EXPECT_EQ(s.bandsWorked[3], 1);
    // The row's cell c holds the calls worked c + 1 times. Cell 20 gathers everything from 21 up,
    // including the 60-QSO call that timesWorked stores as 50. Cell 21 is the call total.
    const CallTableRow times = TimesRow(s);
    EXPECT_EQ(times.cells[0], 2);
    EXPECT_EQ(times.cells[20], 2);  // ">=21": 21 and 60
    EXPECT_EQ(times.cells[21], 5);  // "Calls total"
    EXPECT_EQ(BandsRow(s).cells[21], 5);
    // Adding both mode classes of band 0 gives every band-0 QSO: DL1AA 1, DL2BB 1 (i = 0), DL3CC 7
    // (i = 0, 3, ... 18), XX0XXX 60 and XX0XXX/P 1, 70 in all.
    EXPECT_EQ(s.bandClass[0][0] + s.bandClass[1][0], 1 + 1 + 7 + 60 + 1);

    // Details: the 60-QSO call shows its first 50; "XX0XXX/P" is not "XX0XXX".
    auto atLeast21 = StationsWorked(f.t.world.worked(), CallTableKind::Times, 21, true);
    // With the last argument true the number means "at least". DL3CC adds its 21 QSOs and XX0XXX
    // adds only 50 of its 60.
    EXPECT_EQ(atLeast21.size(), 21u + 50u);
    // With false the number is exact, so only the two calls with a single QSO are listed, in key
    // order.
    auto once = StationsWorked(f.t.world.worked(), CallTableKind::Times, 1, false);
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[1].call(), "XX0XXX/P");
    // Only DL3CC was worked on exactly three bands, and each of its 21 QSOs is listed.
    EXPECT_EQ(StationsWorked(f.t.world.worked(), CallTableKind::Bands, 3, false).size(), 21u);
    EXPECT_EQ(StationsWorkedTitle(CallTableKind::Times, 3), "Stations worked 3-fold");
    EXPECT_EQ(StationsWorkedTitle(CallTableKind::Bands, 2), "Stations worked on 2 bands");
}

// Five QSOs: DL1AA twice (one with a card received and sent), K1AA once with only LOTW, JA1AA on
// band 10, and ZZ1ZZ with no country.
TEST(QsoStatistics, OneEntityContinentsAndShares) {
    ScanFixture f;
    f.log({ScanFixture::Q("DL1AA", "DL", 4, 0, qsl::kReceived | qsl::kSent), ScanFixture::Q("DL1AA", "DL", 6, 1),
           ScanFixture::Q("K1AA", "K", 4, 2, qsl::kLotw), ScanFixture::Q("JA1AA", "JA", 10, 0),
           ScanFixture::Q("ZZ1ZZ", "", 4, 0)});
    QsoStatistics s;
    CountIndex(f.t.world.worked(), 1, s);  // DL only
    // bandClass is indexed by mode class first, then band. K1AA's class-2 QSO on band 4 stays out
    // of the DL-only count.
    EXPECT_EQ(s.bandClass[0][4], 1);
    EXPECT_EQ(s.bandClass[1][6], 1);
    EXPECT_EQ(s.bandClass[2][4], 0);
    // bandContinent is indexed by the continent number of the country table (1 EU, 4 NA, 2 AS),
    // then band.
    CountContinents(f.t.world.statistics(), *f.tables, s);
    EXPECT_EQ(s.bandContinent[1][4], 1);   // EU
    EXPECT_EQ(s.bandContinent[4][4], 1);   // NA
    EXPECT_EQ(s.bandContinent[2][10], 1);  // AS, 2 m
    // The entity numbers follow the table order of the fixture: 1 DL, 2 F, 3 K. DL has one
    // received card in two QSOs, so 1 / 2 gives 50 %.
    EXPECT_EQ(EntityCardShare(f.t.world.statistics(), 1, kHfSpan), "50 %");
    EXPECT_EQ(EntityCardShare(f.t.world.statistics(), 3, kHfSpan), "0 %");   // LOTW is no card
    EXPECT_EQ(EntityCardShare(f.t.world.statistics(), 2, kHfSpan), "--");    // no QSO
    // Only one of the five logged QSOs has its card sent, so 1 / 5 gives 20 %.
    EXPECT_EQ(SharePercent(f.t.world.statistics().qslSent(), static_cast<long>(f.t.world.worked().count())), "20 %");
    EXPECT_EQ(SharePercent(0, 0), "--");  // an empty log divides by nothing

    const std::string text = QsoStatisticsText(s, kHfSpan, "20 %", "20 %");
    SCOPED_TRACE(text);
    EXPECT_NE(text.find("QSOs per band and mode with country\n          1.8    3.5      7     10     14"), std::string::npos);
    // The EU row has DL's QSOs in the 14 and 21 columns of the nine HF bands, and the row total 2
    // at the end.
    EXPECT_NE(text.find("\nEU          0      0      0      0      1      0      1      0      0      2\n"), std::string::npos);
    EXPECT_NE(text.find("QSL received: 20 %"), std::string::npos);
}

// Thirty calls with 50 QSOs each would list 1500 QSOs as worked at least 21 times, but the detail
// list stops at 1000.
TEST(QsoStatistics, EmptyLogAndDetailCap) {
    ScanFixture f;
    QsoStatistics s;
    CountIndex(f.t.world.worked(), 0, s);
    EXPECT_EQ(s.calls, 0);
    EXPECT_EQ(TimesRow(s).cells[21], 0);
    std::vector<QsoRecord> recs;
    for (int c = 0; c < 30; ++c)
        for (int i = 0; i < 50; ++i) recs.push_back(ScanFixture::Q("DL" + std::to_string(c) + "AA", "DL", 4, 0));
    f.log(recs);
    EXPECT_EQ(StationsWorked(f.t.world.worked(), CallTableKind::Times, 21, true).size(), 1000u);
}

}  // namespace
}  // namespace orvane
