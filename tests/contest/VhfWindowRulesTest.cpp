// The VHF window's sent locator, known-locator grid and "Multi" field, and the stored sent
// exchange through the entry controller.
#include <gtest/gtest.h>

#include <tuple>

#include "ContestEntryFixture.h"
#include "contest/ContestCatalogue.h"
#include "contest/VhfWindowRules.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "log/QsoRecord.h"

namespace orvane {
namespace {

TEST(VhfWindowRules, SentLocatorAtStart) {
    const ContestDescriptor& darc = ContestByName("DARC UKW-Sommer-Fieldday");
    const ContestDescriptor& helvetia = ContestByName("Helvetia-VHF/UHF/Microwaves");
    EXPECT_EQ(VhfSentLocatorAtStart(darc, "jo62qm11", "DL"), "JO62QM");
    EXPECT_EQ(VhfSentLocatorAtStart(helvetia, "JN47NE", "HB"), "JN47NE/XX");
    EXPECT_TRUE(CantonPending("JN47NE/XX"));
    EXPECT_FALSE(CantonPending("JN47NE/ZH"));
    // Only a Swiss station sends a canton.
    EXPECT_EQ(VhfSentLocatorAtStart(helvetia, "JO62QM", "DL"), "JO62QM");
}

TEST(VhfWindowRules, StoredSentAndItsSerial) {
    const struct {
        const char* serial;
        const char* locator;
        const char* stored;
        const char* canton;
    } cases[] = {
        {"001", "JO62QM", "001 JO62QM", ""},
        {" 012 ", "JN47NE/ZH", "012 JN47NE/ZH", "/ZH"},
        {"001/C/", "JO62QM", "001/C/ JO62QM", ""},
        {"001", "", "001", ""},
    };
    for (const auto& t : cases) {
        const std::string stored = StoredVhfSent(t.serial, t.locator);
        EXPECT_EQ(stored, t.stored);
        EXPECT_EQ(PlainVhfSerial(stored), std::string(TrimBlanks(t.serial))) << stored;
        EXPECT_EQ(CantonOfSent(stored), t.canton) << stored;
    }
    // A locator in the middle: what follows it stays.
    EXPECT_EQ(PlainVhfSerial("001 JO62QM X"), "001 X");
    EXPECT_EQ(PlainVhfSerial("ABC"), "ABC");
    EXPECT_EQ(WithCanton("JN47NE", "/ZH"), "JN47NE/ZH");
    EXPECT_EQ(WithCanton("JN47NE/XX", "/BE"), "JN47NE/BE");
    EXPECT_EQ(WithCanton("JN47NE/XX", "ZH"), "JN47NE/XX");
}

TEST(VhfWindowRules, KnownLocatorIntoTheReceivedField) {
    const struct {
        const char* rcvd;
        const char* result;
    } cases[] = {
        {"001 JO62QM", "001 JO71AB"},  // replaced in place
        {"JO62QM001", "JO71AB001"},
        {"001", "001 JO71AB"},         // a number gets it appended
        {"1234", "1234 JO71AB"},
        {"12345", "JO71AB"},           // anything else is replaced
        {"ABC", "JO71AB"},
        {"", "JO71AB"},
    };
    for (const auto& t : cases) EXPECT_EQ(PutLocatorIntoRcvd(t.rcvd, "JO71AB"), t.result) << t.rcvd;
}

TEST(VhfWindowRules, KnownLocatorGridSteps) {
    KnownLocatorGrid grid;
    grid.fill({"JO62QM"});
    EXPECT_FALSE(grid.shown());
    grid.fill({"JO62QM", "JO62QN", "JO62QO", "JO62QP", "JO62QQ", "JO62QR", "JO62QS"});
    EXPECT_TRUE(grid.shown());
    EXPECT_EQ(grid.cell(5), "JO62QR");
    EXPECT_EQ(grid.cell(6), "");  // six cells at most
    EXPECT_EQ(grid.step(), "JO62QM");
    for (int i = 0; i < 5; ++i) (void)grid.step();
    EXPECT_EQ(grid.selected(), 5);
    EXPECT_EQ(grid.step(), "JO62QM");  // wraps
    grid.fill({"JO62QM", "JO62QN", "JO62QO"});
    (void)grid.step(), (void)grid.step(), (void)grid.step();
    EXPECT_EQ(grid.step(), "JO62QM");  // an empty cell returns to the first
    EXPECT_FALSE(grid.select(4));
    EXPECT_EQ(grid.selected(), 0);
    grid.clear();
    EXPECT_EQ(grid.step(), "");
}

TEST(VhfWindowRules, MultiFieldShowsWhatCounts) {
    QsoRecord r;
    r.contMult1.assign("DL");
    r.contMult2.assign("JO62");
    const ContestDescriptor& nac = ContestByName("NRAU Activity Contest");
    const ContestDescriptor& darc = ContestByName("DARC UKW-Sommer-Fieldday");
    EXPECT_TRUE(VhfHasMultiField(nac));
    EXPECT_EQ(VhfMultiField(nac, r, true, true).text, nac.exchangeFlags & exchangeflag::kVhfTimesMulti1 ? "DL" : "JO62");
    EXPECT_FALSE(VhfMultiField(nac, r, false, false).isNew);
    r.contMult2.assign("");
    EXPECT_FALSE(VhfMultiField(nac, r, true, true).isNew);  // no square known yet
    // A contest that counts neither shows nothing.
    if (!VhfHasMultiField(darc)) {
        EXPECT_EQ(VhfMultiField(darc, r, true, true).text, "");
    }
}

TEST(VhfWindowRules, MapSquaresWithTheirContestHour) {
    std::vector<QsoRecord> records(4);
    const char* locators[] = {"JO62QM", "JN58TD", "", "JO40AA"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].callSign.assign("DL" + std::to_string(i) + "AB");
        records[i].locator.assign(locators[i]);
        records[i].band = 10;
        records[i].mode = static_cast<std::uint8_t>(ModeIndex(Mode::Ssb));
        records[i].date = {1, 7, 2026};
        records[i].utc1 = {0, static_cast<std::uint8_t>(14 + i)};
    }
    records[1].date = {2, 7, 2026};  // the next day: beyond two days of hours it stays at 48
    records[3].callSign.assign("");  // deleted
    const std::vector<VhfMapSquare> squares = VhfMapSquares(records);
    ASSERT_EQ(squares.size(), 2u);  // no locator, deleted: left out
    EXPECT_EQ(squares[0].hour, 1);
    EXPECT_EQ(squares[1].hour, 26);
    EXPECT_EQ(squares[1].cls, 1);
    QsoRecord later = records[0];
    later.date = {5, 7, 2026};
    EXPECT_EQ(VhfMapSquareOf(later, records).hour, kVhfMapHours);
}

// The file holds "001 JO62QM"; the entry goes on with the plain serial number "002".
TEST(VhfWindowRules, SentLocatorStoredWithEverySerial) {
    ContestEntryFixture f("DARC UKW-Sommer-Fieldday", kContestModeMixed, kAllContestBands, kNumberingPrivate, "DL1AAA",
                          "JO62QM");
    ASSERT_TRUE(f.c);
    f.c->setBand(10);
    f.c->setSentAppendix("JO62QM");
    f.c->setSent("001");
    ASSERT_EQ(f.Work("DL2ABC", "001 JN58TD"), LogOutcome::Logged);
    // The first two serial numbers are typed (as in every contest); then they count on.
    EXPECT_EQ(f.c->record().sentNr.str(), "001");
    f.c->setSent("002");
    ASSERT_EQ(f.Work("DL3ABC", "002 JO40AA"), LogOutcome::Logged);
    ASSERT_EQ(f.open->session.records().size(), 2u);
    EXPECT_EQ(f.open->session.records()[0].sentNr.str(), "001 JO62QM");
    EXPECT_EQ(f.open->session.records()[1].sentNr.str(), "002 JO62QM");
    EXPECT_EQ(f.c->record().sentNr.str(), "003");
    // A changed QSO keeps the locator it was sent with, not a second one.
    ASSERT_TRUE(f.c->ChangeQso(0));
    ContestField focus;
    ASSERT_EQ(f.c->Log(focus), LogOutcome::Logged);
    EXPECT_EQ(f.open->session.records()[0].sentNr.str(), "001 JO62QM");
}

// The locator list's locator for the call fills the exchange the check reads.
TEST(VhfWindowRules, ProposedLocatorScores) {
    ContestEntryFixture f("DARC UKW-Sommer-Fieldday", kContestModeMixed, kAllContestBands, kNumberingPrivate, "DL1AAA",
                          "JO62QM");
    ASSERT_TRUE(f.c);
    f.c->setBand(10);
    f.c->setCall("DL2ABC");
    f.c->proposeLocator("JN58TD");
    EXPECT_EQ(f.c->record().locator.str(), "JN58TD");
    EXPECT_EQ(f.c->record().points, 502);
    f.c->proposeLocator("JO40AA");  // a full locator stays
    EXPECT_EQ(f.c->record().locator.str(), "JN58TD");
}

// A VHF spot is new only for a multiplier the contest counts: a square on another band in NRAU
// (squares count there), never in the DARC Fieldday (no multipliers); otherwise workable, also
// without points.
TEST(VhfWindowRules, BandmapJudgesByTheCountedMultipliers) {
    for (const auto& [contest, rcvd, fresh] : {std::tuple{"NRAU Activity Contest", "JN58TD", SpotValue::NewMultiplier},
                                               std::tuple{"DARC UKW-Sommer-Fieldday", "001 JN58TD", SpotValue::Workable}}) {
        ContestEntryFixture f(contest, kContestModeMixed, kAllContestBands, kNumberingPrivate, "DL1AAA", "JO62QM");
        ASSERT_TRUE(f.c);
        f.c->setBand(11);
        ASSERT_EQ(f.Work("DL2ABC", rcvd), LogOutcome::Logged) << contest << " " << f.c->errorLine();
        QsoRecord spot;
        spot.callSign.assign("DL2ABC");
        spot.mode = static_cast<std::uint8_t>(ModeIndex(Mode::Ssb));
        spot.band = 11;
        EXPECT_EQ(f.c->calcBandmap(spot), SpotValue::Duplicate) << contest;
        spot.band = 10;
        EXPECT_EQ(f.c->calcBandmap(spot), fresh) << contest;
        QsoRecord unknown;  // nothing known of the call: no square yet
        unknown.callSign.assign("DL3XYZ");
        unknown.mode = spot.mode;
        unknown.band = 10;
        EXPECT_EQ(f.c->calcBandmap(unknown), SpotValue::Workable) << contest;
    }
}

}  // namespace
}  // namespace orvane
