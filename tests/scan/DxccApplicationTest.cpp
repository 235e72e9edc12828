// The DXCC application: the slots the awards need, the fewest cards, the lines and the file.
#include <gtest/gtest.h>

#include "ScanFixture.h"
#include "scan/DxccApplication.h"

namespace orvane {
namespace {

DxccSlots Confirmed(std::initializer_list<std::pair<int, int>> slots) {
    DxccSlots s{};
    for (auto [b, c] : slots) s[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)] = true;
    return s;
}

std::vector<std::pair<int, int>> Needed(const DxccSlots& s) {
    std::vector<std::pair<int, int>> out;
    for (int b = 0; b < kBandCount; ++b)
        for (int c = 0; c < 3; ++c)
            if (s[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)]) out.emplace_back(b, c);
    return out;
}

TEST(DxccPlan, SlotsPerAward) {
    std::array<int, kDxccBands> counters{};
    DxccChoice mixed;
    mixed.classes.set(3);
    // Only MIXED: one slot; 160 m only when no other band is confirmed.
    EXPECT_EQ(Needed(PlanDxccSlots(Confirmed({{0, 0}, {4, 1}, {6, 0}}), mixed, counters)),
              (std::vector<std::pair<int, int>>{{6, 0}}));
    EXPECT_EQ(Needed(PlanDxccSlots(Confirmed({{0, 1}}), mixed, counters)), (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(Needed(PlanDxccSlots(Confirmed({}), mixed, counters)).empty());  // LOTW only: no card

    // 5-band DXCC with a limit of 1: the first entity takes each band, the second none.
    DxccChoice fiveBand;
    fiveBand.classes.set(0);
    for (int b : {1, 2, 4, 6, 8}) fiveBand.bands.set(static_cast<std::size_t>(b));
    fiveBand.limit = 1;
    std::array<int, kDxccBands> bands{};
    EXPECT_EQ(Needed(PlanDxccSlots(Confirmed({{4, 1}, {4, 0}, {6, 2}}), fiveBand, bands)),
              (std::vector<std::pair<int, int>>{{4, 0}, {6, 2}}));
    // The second entity: no band left for the band award; the CW award takes 20 m anyway.
    EXPECT_EQ(Needed(PlanDxccSlots(Confirmed({{4, 0}, {6, 2}}), fiveBand, bands)),
              (std::vector<std::pair<int, int>>{{4, 0}}));

    // The class award takes a band of the band set first, then the others.
    DxccChoice phone;
    phone.classes.set(1);
    phone.bands.set(2);
    std::array<int, kDxccBands> none{};
    phone.limit = 0;
    EXPECT_EQ(Needed(PlanDxccSlots(Confirmed({{8, 1}, {2, 1}}), phone, none)), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(Needed(PlanDxccSlots(Confirmed({{8, 1}, {3, 1}}), phone, none)), (std::vector<std::pair<int, int>>{{8, 1}}));
}

TEST(DxccChooser, FewestCardsShorterCallFirstFound) {
    const QsoDate d{1, 2, 2025};
    DxccSlots needed = Confirmed({{4, 0}, {6, 0}, {8, 0}});
    // One station on three slots beats three stations on one each.
    std::vector<DxccQso> qsos{{"AA1AA", 4, 0, d}, {"BB1BB", 6, 0, d}, {"CC1CC", 8, 0, d},
                              {"DD1DDD", 4, 0, d}, {"DD1DDD", 6, 0, d}, {"DD1DDD", 8, 0, d}, {"DD1DDD", 8, 0, d}};
    auto cards = ChooseDxccCards(qsos, needed);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].call, "DD1DDD");
    EXPECT_EQ(cards[0].qsos.size(), 3u);
    // Equal slots: the shorter call; equal length: the one found first.
    cards = ChooseDxccCards({{"LONG1CALL", 4, 0, d}, {"K1AB", 4, 0, d}, {"K1AC", 4, 0, d}}, Confirmed({{4, 0}}));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].call, "K1AB");
    // A needed slot without a card QSO ends the entity.
    EXPECT_TRUE(ChooseDxccCards({}, Confirmed({{4, 0}})).empty());
}

TEST(DxccLines, ModeOfTheClassSortAndFile) {
    const DxccQso rtty{"DL1AA", 4, 2, {5, 6, 2024}};
    EXPECT_EQ(DxccModeWord(0), "CW      ");
    EXPECT_EQ(DxccModeWord(1), "Phone   ");
    EXPECT_EQ(DxccModeWord(2), "RTTY    ");
    EXPECT_EQ(DxccSortLine(rtty, true, 7, "Germany"), "1  20 m  RTTY    007 DL1AA            05 06 24 Germany");
    EXPECT_EQ(DxccSortLine(rtty, false, 7, "Germany"), "2 DL1AA             20 m  RTTY    007 05 06 24 Germany");
    EXPECT_EQ(DxccFileLine(rtty, "Germany"), "DL1AA            05 06 24    20 m  RTTY      Germany");
    EXPECT_EQ(DxccFileLine({"W1AW", 0, 0, {1, 1, 2020}}, "United States").substr(0, 37),
              "W1AW             01 01 20   160 m  CW");
}

TEST(DxccApplication, OverTheLogCardsOnlyEachLineOnce) {
    ScanFixture f;
    f.log({ScanFixture::Q("DL1AA", "DL", 4, 0, qsl::kReceived), ScanFixture::Q("DL1AA", "DL", 4, 2, qsl::kReceived),
           ScanFixture::Q("DL2BB", "DL", 6, 1, qsl::kReceived), ScanFixture::Q("K1AA", "K", 4, 0, qsl::kLotw),
           ScanFixture::Q("F1AA", "F", 8, 1, qsl::kReceived), ScanFixture::Q("F2BB", "F", 8, 1)});
    DxccChoice choice;
    choice.classes.set(0).set(1).set(2);
    DxccResult r;
    BuildDxccApplication(f.t.world.statistics(), *f.tables, f.t.world.worked(), f.t.logs(), choice, r);
    EXPECT_EQ(r.available, (std::array<int, 4>{1, 2, 1, 2}));  // K only by LOTW
    EXPECT_EQ(r.availableBands[4], 1);
    EXPECT_EQ(r.writtenClasses, (std::array<int, 4>{1, 2, 1, 2}));
    EXPECT_EQ(r.records, 4);
    EXPECT_EQ(r.cards, 3);  // DL1AA for CW and RTTY, DL2BB for phone, F1AA
    EXPECT_EQ(r.text,
              "F1AA             14 03 26    10 m  Phone     France\r\n"
              "DL2BB            14 03 26    15 m  Phone     Germany\r\n"
              "DL1AA            14 03 26    20 m  CW        Germany\r\n"
              "DL1AA            14 03 26    20 m  RTTY      Germany\r\n");
    EXPECT_TRUE(WriteDxccApplication(f.t.files, f.t.messages, f.t.dir / "DXCC_rec.txt", r));
    EXPECT_FALSE(WriteDxccApplication(f.t.files, f.t.messages, f.t.dir / "NO/DXCC_rec.txt", r));
    EXPECT_EQ(f.t.messages.texts().back(), "File writing failed !");
}

}  // namespace
}  // namespace orvane
