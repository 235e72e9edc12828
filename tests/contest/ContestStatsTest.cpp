// The statistics of the contest window: the rates of the current run, the worked minutes with
// their gap rules, the tables of the 48 hours and the band's share of the score.
#include "contest/ContestStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

// The contest band of 14 MHz, the band of the QSOs below unless they say otherwise.
const int k14 = ContestBandOfBand(4);

QsoRecord At(int day, int hour, int minute, int band = 4, std::uint16_t points = 1) {
    QsoRecord r;
    r.ordinary = 0;
    r.date = {static_cast<std::uint8_t>(day), 11, 2026};
    r.utc1 = {static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(hour)};
    r.band = static_cast<std::uint8_t>(band);
    r.points = points;
    r.callSign.assign("K1ABC");
    return r;
}

TEST(ContestStats, RatesOfTheRun) {
    struct QsoAt {
        int minute, band;
    };
    struct Case {
        const char* name;
        std::vector<QsoAt> qsos;
        const char* tenMinutes;
        const char* hour;
        int network;
    } const cases[] = {
        {"one QSO", {{0, 4}}, " -", " -", 0},
        {"two in one minute", {{5, 4}, {5, 4}}, " >>>", " >>>", 999},
        {"11 minutes later starts a run", {{0, 4}, {1, 4}, {12, 4}}, " -", " -", 0},
        {"band change starts a run", {{0, 4}, {1, 4}, {2, 2}}, " -", " -", 0},
        {"earlier than the run starts a run", {{10, 4}, {12, 4}, {5, 4}}, " -", " -", 0},
        {"every two minutes", {{0, 4}, {2, 4}, {4, 4}, {6, 4}, {8, 4}}, " 30", " 30", 30},
        {"every two minutes for 20", {{0, 4}, {2, 4}, {4, 4}, {6, 4}, {8, 4}, {10, 4}, {12, 4}, {14, 4}, {16, 4}, {18, 4}, {20, 4}},
         " 24", " 30", 30},
    };
    for (const Case& c : cases) {
        ContestStats s;
        for (const QsoAt& q : c.qsos) s.add(At(1, 10, q.minute, q.band), {}, true);
        EXPECT_EQ(s.tenMinuteRate().text, c.tenMinutes) << c.name;
        EXPECT_EQ(s.hourRate().text, c.hour) << c.name;
        EXPECT_EQ(s.hourRate().network, c.network) << c.name;
    }
}

TEST(ContestStats, RunMemoryHoldsThreeHundred) {
    ContestStats s;
    for (int i = 0; i < 301; ++i) s.add(At(1, 10 + i / 60 % 14, i % 60), {}, true);
    EXPECT_EQ(s.runLength(), kRunMemory);
    // QSOs of other stations of the network count in the totals, not in the run.
    s.add(At(1, 16, 0, 2), {}, false);
    EXPECT_EQ(s.runLength(), kRunMemory);
    EXPECT_EQ(s.total().qsos, 302);
}

TEST(ContestStats, WorkedMinutesAndTheirGaps) {
    ContestStats s;
    for (int m : {0, 5, 10, 15, 20, 25}) s.add(At(1, 10, m), {}, true);
    // The first two QSOs only give the hour a minute each; then the gaps below 10 minutes count.
    EXPECT_EQ(s.band(k14).minutes, 20);
    EXPECT_EQ(s.total().minutes, 20);
    EXPECT_EQ(s.hour(0, k14).minutes, 22);
    // A pause: the averages, not the pause.
    s.add(At(1, 11, 0), {}, true);
    EXPECT_EQ(s.band(k14).minutes, 23);
    EXPECT_EQ(s.total().minutes, 23);
    EXPECT_EQ(s.hour(1, k14).minutes, 3);
    EXPECT_EQ(ContestStats::QsosPerHour(s.band(k14)), 6 * 60 / 23);
    // Midnight: 23:58 then 00:03 of the next day is a gap of 5.
    ContestStats n;
    for (auto [d, h, m] : {std::tuple{1, 23, 50}, {1, 23, 53}, {1, 23, 58}, {2, 0, 3}}) n.add(At(d, h, m), {}, true);
    EXPECT_EQ(n.band(k14).minutes, 10);
}

TEST(ContestStats, QsosOutsideTheFortyEightHoursCountOnlyInTheTotals) {
    ContestStats s;
    s.add(At(10, 12, 0, 4, 3), {true, false, 1, 0, {}}, true);
    s.add(At(12, 14, 30, 4, 2), {}, true);  // 50 hours later
    s.add(At(10, 10, 0, 2, 1), {false, true, 0, 1, {}}, true);  // 2 hours before the first
    EXPECT_EQ(s.total().qsos, 3);
    EXPECT_EQ(s.total().points, 6);
    EXPECT_EQ(s.total().mult1, 1);
    EXPECT_EQ(s.total().mult2, 1);
    EXPECT_EQ(s.band(k14).qsos, 2);
    long inHours = 0;
    for (int h = 0; h < kStatHours; ++h)
        for (int b = 0; b < kContestBandCount; ++b) inHours += s.hour(h, b).qsos;
    EXPECT_EQ(inHours, 1);
    EXPECT_EQ(s.hour(0, k14).points, 3);
    EXPECT_EQ(s.minute(0, 0, k14).qsos, 1);
    EXPECT_EQ(s.hour(-1, k14).qsos, 0);
    EXPECT_EQ(s.hour(50, k14).qsos, 0);
    EXPECT_EQ(s.minute(0, 60, k14).qsos, 0);
}

TEST(ContestStats, BandShareOfTheScore) {
    EXPECT_EQ(BandScoreShare(100, 10, 300, 40), 29);  // 12.5 + 16
    EXPECT_EQ(BandScoreShare(0, 0, 300, 40), 0);
    EXPECT_EQ(BandScoreShare(100, 10, 0, 40), 0);
    // Kilometre points of VHF contests do not overflow.
    EXPECT_EQ(BandScoreShare(3'000'000'000LL, 5, 6'000'000'000LL, 10), 50);
}

TEST(ContestStats, TenMinuteRule) {
    ContestStats s;
    s.add(At(1, 10, 0, 4), {}, true);
    s.add(At(1, 10, 3, 2), {true, false, 1, 0, {}}, true);  // a new multiplier on 7 MHz
    ContestStats::TenMinuteRule r = s.tenMinuteRule(AbsoluteMinute({1, 11, 2026}, {5, 10}));
    EXPECT_EQ(r.bandChange, "  5");
    EXPECT_TRUE(r.bandRecent);
    EXPECT_EQ(r.multiChange, "  2");
    EXPECT_EQ(r.multiBand, "7");
    r = s.tenMinuteRule(AbsoluteMinute({1, 11, 2026}, {20, 10}));
    EXPECT_EQ(r.bandChange, ">10");
    EXPECT_FALSE(r.bandRecent);
    EXPECT_TRUE(r.multiChange.empty());
}

}  // namespace
}  // namespace orvane
