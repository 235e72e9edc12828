// The worked multipliers (newness per band and mode, the QTC weights, the full list), the
// multipliers still needed, and the score formulas.
#include "contest/ContestScoring.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Modes.h"

namespace orvane {
namespace {

QsoRecord Mult(const std::string& m1, int band, int mode = 0, const std::string& m2 = "") {
    QsoRecord r;
    r.ordinary = 0;
    r.callSign = "X1X";
    r.band = static_cast<std::uint8_t>(band);
    r.mode = static_cast<std::uint8_t>(mode);
    r.contMult1 = m1;
    r.contMult2 = m2;
    return r;
}

const int kCw = ModeIndex(Mode::Cw), kSsb = ModeIndex(Mode::Ssb), kFm = ModeIndex(Mode::Fm);

TEST(MultiplierLists, NewnessPerBandAndMode) {
    // WPX counts a prefix once per contest.
    MultiplierLists wpx(ContestByName("CQ World Wide WPX"));
    wpx.EnterMultipliers(Mult("DL1", 4));
    EXPECT_FALSE(wpx.IsNewMultiplier(1, Mult("DL1", 6)));
    EXPECT_TRUE(wpx.IsNewMultiplier(1, Mult("DL2", 6)));
    EXPECT_FALSE(wpx.IsNewMultiplier(1, Mult("", 6)));  // none is never new
    // CQ WW counts per band.
    MultiplierLists ww(ContestByName("CQ World Wide DX"));
    ww.EnterMultipliers(Mult("DL", 4, kCw, "14"));
    EXPECT_TRUE(ww.IsNewMultiplier(1, Mult("DL", 6)));
    EXPECT_FALSE(ww.IsNewMultiplier(2, Mult("DL", 4, kSsb, "14")));
    // ARRL 10 m counts per mode: CW and SSB twice, SSB and FM once.
    MultiplierLists ten(ContestByName("ARRL 10m"));
    ten.EnterMultipliers(Mult("", 8, kCw, "MA"));
    EXPECT_TRUE(ten.IsNewMultiplier(2, Mult("", 8, kSsb, "MA")));
    ten.EnterMultipliers(Mult("", 8, kSsb, "MA"));
    EXPECT_FALSE(ten.IsNewMultiplier(2, Mult("", 8, kFm, "MA")));
    EXPECT_EQ(ten.total(2), 2);
}

TEST(MultiplierLists, WaedcWeightsByBand) {
    MultiplierLists wae(ContestByName("WAEDC - Europa DX"));
    EnteredMultipliers e80 = wae.EnterMultipliers(Mult("DL", 1));
    EnteredMultipliers e40 = wae.EnterMultipliers(Mult("DL", 2));
    EnteredMultipliers e20 = wae.EnterMultipliers(Mult("DL", 4));
    EnteredMultipliers again = wae.EnterMultipliers(Mult("DL", 4));
    EXPECT_EQ(e80.weight1, 4);
    EXPECT_EQ(e40.weight1, 3);
    EXPECT_EQ(e20.weight1, 2);
    EXPECT_FALSE(again.new1);
    EXPECT_EQ(wae.total(1), 9);
    EXPECT_EQ(wae.onBand(1, 1), 4);
}

TEST(MultiplierLists, AFullListCountsNoMoreAndSaysSoOnce) {
    MultiplierLists lists(ContestByName("CQ World Wide WPX"));
    for (int i = 0; i < 3000; ++i) EXPECT_EQ(lists.EnterMultipliers(Mult("P" + std::to_string(i), 4)).message, "");
    EnteredMultipliers full = lists.EnterMultipliers(Mult("P3000", 4));
    EXPECT_FALSE(full.new1);
    EXPECT_EQ(full.message, "Multi 1 list full. Upgrade program.");
    EXPECT_EQ(lists.EnterMultipliers(Mult("P3001", 4)).message, "");
    EXPECT_EQ(lists.total(1), 3000);
}

TEST(MultiplierLists, NeededMultipliers) {
    // CQ 160: multiplier 2 from the W/VE list, per band.
    MultiplierLists lists(ContestByName("CQ World Wide 160-meter"));
    const std::string all = lists.NeededMultipliers(0);
    EXPECT_EQ(all.substr(0, 12), "AB AL AR AZ ");  // the first 100 (all 63), sorted, blank after each
    EXPECT_EQ(all.back(), ' ');
    lists.EnterMultipliers(Mult("", 0, kCw, "AB"));
    EXPECT_EQ(lists.NeededMultipliers(0).substr(0, 9), "AL AR AZ ");
    // UBA: 47 entities and 11 provinces, list 1 first.
    MultiplierLists uba(ContestByName("UBA-DX"));
    std::string needed = uba.NeededMultipliers(4);
    EXPECT_NE(needed.find("SV/A "), std::string::npos);
    EXPECT_NE(needed.find("WV "), std::string::npos);
}

TEST(ContestScore, Formulas) {
    std::array<BandTally, kContestBandCount> bands{};
    bands[1].points = 10;
    bands[3].points = 5;
    // Default: points times both multipliers; points alone without any.
    const ContestDescriptor& ww = ContestByName("CQ World Wide DX");
    MultiplierLists lists(ww);
    EXPECT_EQ(ContestScore(ww, bands, 0, lists), 15);
    lists.EnterMultipliers(Mult("DL", 1, kCw, "14"));
    lists.EnterMultipliers(Mult("DL", 4, kCw, "14"));
    EXPECT_EQ(ContestScore(ww, bands, 0, lists), 15 * 4);
    // QTC points count as points.
    const ContestDescriptor& wae = ContestByName("WAEDC - Europa DX");
    MultiplierLists waeLists(wae);
    waeLists.EnterMultipliers(Mult("DL", 1));
    EXPECT_EQ(ContestScore(wae, bands, 5, waeLists), 20 * 4);
    // Per band: band points times band multiplier-1 count.
    const ContestDescriptor& qrp = ContestByName("AGCW QRP/QRP");
    MultiplierLists qrpLists(qrp);
    qrpLists.EnterMultipliers(Mult("DL", 1));
    qrpLists.EnterMultipliers(Mult("OK", 1));
    qrpLists.EnterMultipliers(Mult("DL", 4));  // 14 MHz, contest band 3
    EXPECT_EQ(ContestScore(qrp, bands, 0, qrpLists), 10 * 2 + 5 * 1);
    // Points plus multipliers.
    const ContestDescriptor& ft = ContestByName("Funkertag QSO-Party");
    MultiplierLists ftLists(ft);
    ftLists.EnterMultipliers(Mult("95", 1));
    EXPECT_EQ(ContestScore(ft, bands, 0, ftLists), 16);
    // VHF: points times multiplier 1 (points alone while there is none), or times both.
    const ContestDescriptor& eme = ContestByName("ARRL Int. EME Competition");
    MultiplierLists emeLists(eme);
    EXPECT_EQ(ContestScore(eme, bands, 0, emeLists), 15);
    emeLists.EnterMultipliers(Mult("JO62", 10));
    emeLists.EnterMultipliers(Mult("JO63", 10));
    EXPECT_EQ(ContestScore(eme, bands, 0, emeLists), 30);
    const ContestDescriptor& mvp = ContestByName("Mecklenburg-Vorpommern VHF");
    MultiplierLists mvpLists(mvp);
    mvpLists.EnterMultipliers(Mult("V05", 10, kCw, "OK"));
    EXPECT_EQ(ContestScore(mvp, bands, 0, mvpLists), 30);
}

TEST(ContestScorer, DuplicatesScoreNothing) {
    CheckContext ctx;
    ctx.contest = &ContestByName("CQ World Wide DX");
    ctx.own.call = "K3LR";
    ctx.own.country.prefix = "W";
    ctx.own.country.continent = 4;
    ContestScorer scorer(ctx);
    CountryResult dl;
    dl.prefix = "DL";
    dl.continent = 1;
    dl.status = kResolved;
    QsoRecord a = Mult("", 4);
    a.callSign = "DL1ABC";
    a.rcvdNr = "14";
    QsoRecord b = a, c = a;
    c.band = 6;
    EXPECT_FALSE(scorer.add(a, dl).duplicate);
    ScoredQso dupe = scorer.add(b, dl);
    EXPECT_TRUE(dupe.duplicate);
    EXPECT_EQ(b.points, 0);
    EXPECT_FALSE(scorer.add(c, dl).duplicate);
    EXPECT_EQ(scorer.qsos(), 3);
    EXPECT_EQ(scorer.dupes(), 1);
    EXPECT_EQ(scorer.points(), 6);
    EXPECT_EQ(scorer.lists().total(1), 2);
    EXPECT_EQ(scorer.lists().total(2), 2);
    EXPECT_EQ(scorer.score(), 24);
    // The preview counts nothing.
    QsoRecord d = a;
    d.callSign = "DL2ABC";
    d.band = 8;
    ScoredQso p = scorer.preview(d, dl);
    EXPECT_TRUE(p.multipliers.new1);
    EXPECT_EQ(scorer.qsos(), 3);
}

// A change or deletion of a logged QSO recounts the totals from the QSOs that remain: nothing
// is counted twice, a deleted QSO's points and multipliers go.
TEST(ContestScorer, RecountAfterChangeAndDelete) {
    CheckContext ctx;
    ctx.contest = &ContestByName("CQ World Wide WPX");
    ContestSession session(*ctx.contest, {});
    auto logged = [](const std::string& call, const std::string& prefix, int band, int points) {
        QsoRecord r = Mult(prefix, band);
        r.callSign = call;
        r.points = static_cast<std::uint16_t>(points);
        return r;
    };
    session.intake(logged("DL1ABC", "DL1", 4, 1), 0);
    session.intake(logged("OK1ABC", "OK1", 4, 1), 1);
    session.intake(logged("W1AW", "W1", 2, 6), 2);
    ContestScorer all = RecountSession(session, ctx);
    EXPECT_EQ(all.points(), 8);
    EXPECT_EQ(all.lists().total(1), 3);
    EXPECT_EQ(all.score(), 24);

    session.remove(1);                                  // deleted
    session.intake(logged("W1AW", "W1", 2, 3), 2);      // changed in place
    ContestScorer after = RecountSession(session, ctx);
    EXPECT_EQ(after.qsos(), 2);
    EXPECT_EQ(after.points(), 4);
    EXPECT_EQ(after.lists().total(1), 2);
    EXPECT_EQ(after.score(), 8);
}

}  // namespace
}  // namespace orvane
