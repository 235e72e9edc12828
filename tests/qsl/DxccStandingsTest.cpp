// The DXCC standings: the "Confirmed =" rule, the entities listed, and the summary figures
// per band, " Sum" and " Total".
#include <gtest/gtest.h>

#include "QslFixture.h"
#include "qsl/DxccStandings.h"

namespace orvane {
namespace {

TEST(DxccStandings, ConfirmationRuleTruthTable) {
    const StatCell none{1, 0, 0}, card{1, 1, 0}, lotw{1, 0, 1}, both{2, 1, 1};
    struct Case {
        ConfirmRule rule;
        bool none, card, lotw, both;
    };
    const Case cases[] = {
        {ConfirmRule::CardsOrLotw, false, true, true, true},
        {ConfirmRule::Cards, false, true, false, true},
        {ConfirmRule::Lotw, false, false, true, true},
        {ConfirmRule::OnlyCards, false, true, false, false},
        {ConfirmRule::OnlyLotw, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kConfirmRuleNames[static_cast<std::size_t>(c.rule)]);
        EXPECT_EQ(CountsConfirmed(none, c.rule), c.none);
        EXPECT_EQ(CountsConfirmed(card, c.rule), c.card);
        EXPECT_EQ(CountsConfirmed(lotw, c.rule), c.lotw);
        EXPECT_EQ(CountsConfirmed(both, c.rule), c.both);
    }
}

TEST(DxccStandings, EntitiesListedAndSummedByRange) {
    QslLog t;
    auto tables = std::make_shared<CountryTables>();
    struct E {
        const char* prefix;
        EntryKind kind;
    };
    for (E e : {E{"DL", EntryKind::Dxcc}, E{"DL", EntryKind::Dxcc}, E{"IT9", EntryKind::WaeOnly}, E{"F", EntryKind::Dxcc},
                E{"K", EntryKind::Dxcc}, E{"JA", EntryKind::Dxcc}}) {
        CountryEntry c;
        c.prefix = e.prefix;
        c.kind = e.kind;
        tables->entries.push_back(c);
    }
    t.world.statistics().reset(tables);
    auto q = [](int band, int mode, std::uint8_t flags = 0) {
        QsoRecord r = QsoRecordBuilder().band(band).mode(mode);
        r.qslFlags = flags;
        return r;
    };
    t.log(q(4, 0, qsl::kReceived), "DL");  // 20 m CW, card
    t.log(q(4, 1, qsl::kLotw), "DL");      // 20 m SSB, LoTW
    t.log(q(2, 0), "F");                   // 40 m CW
    t.log(q(4, 0, qsl::kLotw), "F");
    t.log(q(10, 1, qsl::kReceived), "K");  // 2 m: VHF only
    t.log(q(4, 0), "IT9");                 // a WAE-only entry never shows

    std::vector<EntityStanding> worked = EntityStandings(t.world.statistics(), *tables, AwardRange::Hf, true);
    ASSERT_EQ(worked.size(), 2u);
    EXPECT_EQ(worked[0].prefix, "DL");
    EXPECT_EQ(worked[1].prefix, "F");
    EXPECT_EQ(worked[1].entry, 4);
    EXPECT_EQ(EntityStandings(t.world.statistics(), *tables, AwardRange::Vhf, true).size(), 1u);
    std::vector<EntityStanding> all = EntityStandings(t.world.statistics(), *tables, AwardRange::Hf, false);
    EXPECT_EQ(all.size(), 4u);  // DL, F, K, JA: the second DL and the WAE entry are left out

    StandingsSummary s = SummaryOf(all, AwardRange::Hf, ConfirmRule::CardsOrLotw);
    EXPECT_EQ(s.workedPerBand[4].perClass, (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(s.workedPerBand[4].any, 2);
    EXPECT_EQ(s.confirmedPerBand[4].perClass, (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(s.workedPerBand[2].any, 1);
    EXPECT_EQ(s.workedSum.perClass, (std::array<int, 3>{3, 1, 0}));
    EXPECT_EQ(s.workedSum.any, 3);
    EXPECT_EQ(s.workedTotal.perClass, (std::array<int, 3>{2, 1, 0}));  // distinct entities
    EXPECT_EQ(s.workedTotal.any, 2);
    EXPECT_EQ(s.confirmedTotal.any, 2);
    StandingsSummary cards = SummaryOf(all, AwardRange::Hf, ConfirmRule::OnlyCards);
    EXPECT_EQ(cards.confirmedTotal.any, 1);  // DL by card; F only through LoTW
    StandingsSummary vhf = SummaryOf(all, AwardRange::Vhf, ConfirmRule::CardsOrLotw);
    EXPECT_EQ(vhf.workedTotal.any, 1);
    EXPECT_EQ(vhf.workedPerBand[4].any, 0);  // HF bands are not summed in the VHF range

    const EntityTotals totals = TotalsOf(all);
    EXPECT_EQ(totals.worked, 3);
    EXPECT_EQ(totals.card, 2);
    EXPECT_EQ(totals.lotw, 2);
}

}  // namespace
}  // namespace orvane
