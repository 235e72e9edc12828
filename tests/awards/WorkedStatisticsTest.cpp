// The worked statistics: one add and one remove routine for the entity, square and IOTA
// counters and the running QSL counts.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryTables.h"

namespace orvane {
namespace {

class Statistics : public ::testing::Test {
protected:
    void SetUp() override {
        auto tables = std::make_shared<CountryTables>();
        for (const char* p : {"DL", "F", "DL"}) {  // the second "DL" never counts
            CountryEntry e;
            e.prefix = p;
            tables->entries.push_back(e);
        }
        stats.reset(tables);
    }
    static QsoRecord Q(const char* country, int band, int mode, std::uint8_t qsl = 0, const char* loc = "") {
        QsoRecord r = QsoRecordBuilder().band(band).mode(mode);
        r.country = country;
        r.qslFlags = qsl;
        r.locator = loc;
        return r;
    }
    WorkedStatistics stats;
};

TEST_F(Statistics, EntityCellsByBandAndClassWithConfirmations) {
    stats.AddQso(Q("DL", 4, 0, qsl::kReceived | qsl::kLotw));
    stats.AddQso(Q("DL", 4, 0));
    stats.AddQso(Q(" DL ", 4, 2));  // RTTY: column REST
    stats.AddQso(Q("DL", 17, 4));  // outside all bands, FM: band 17, FONE
    EXPECT_EQ(stats.EntryOfCountry("DL"), 1);
    EXPECT_EQ(stats.cell(1, 4, 0), (StatCell{2, 1, 1}));
    EXPECT_EQ(stats.cell(1, 4, 2), (StatCell{1, 0, 0}));
    EXPECT_EQ(stats.cell(1, 17, 1), (StatCell{1, 0, 0}));
    EXPECT_EQ(stats.cell(1, 4, 3), (StatCell{}));  // MIXED is never counted
    EXPECT_EQ(stats.cell(3, 4, 0), (StatCell{}));  // same prefix as entry 1
    EXPECT_EQ(stats.cardsReceived(), 1);

    // A card received: remove the old state, add the new; the count moves within its cell.
    QsoRecord before = Q("DL", 4, 0);
    QsoRecord after = before;
    after.qslFlags = qsl::kReceived | qsl::kSent;
    stats.RemoveQso(before);
    stats.AddQso(after);
    EXPECT_EQ(stats.cell(1, 4, 0), (StatCell{2, 2, 1}));
    EXPECT_EQ(stats.qslSent(), 1);
    stats.RemoveQso(Q("F", 4, 0, qsl::kReceived));  // never added: nothing goes below 0
    EXPECT_EQ(stats.cell(2, 4, 0), (StatCell{}));
}

TEST_F(Statistics, SquaresAndIotaCountWithoutCountryAndSaturate) {
    QsoRecord r = Q("", 9, 1, qsl::kLotw, "JO62QM");
    r.iotaNumber = 5;
    r.iotaContinent = 0;
    stats.AddQso(r);
    EXPECT_EQ(stats.square("JO62", 9, 1), (SquareCell{1, 1}));
    EXPECT_EQ(stats.iota(0, 5, 9, 1), (IotaCell{1, 1}));
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(stats.cell(e, 9, 1), StatCell{});
    for (const char* bad : {"jo62", "JS62", "J062", "JO6"}) {
        stats.AddQso(Q("", 9, 1, 0, bad));
        EXPECT_FALSE(IsCountedSquare(bad)) << bad;
    }
    for (int i = 0; i < 300; ++i) stats.AddQso(Q("", 4, 0, 0, "AA00"));
    EXPECT_EQ(stats.square("AA00", 4, 0).worked, 255);
    stats.RemoveQso(Q("", 4, 0, 0, "AA00"));
    EXPECT_EQ(stats.square("AA00", 4, 0).worked, 254);
    stats.reset(nullptr);
    EXPECT_EQ(stats.square("JO62", 9, 1), SquareCell{});
    EXPECT_EQ(stats.entityCount(), 0);
}

}  // namespace
}  // namespace orvane
