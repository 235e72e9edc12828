// The contest chart's bars and the worked-multiplier list from a small synthetic contest: the
// rates and running totals of each view, the time axis and the band layout, records outside
// the 48 hours, and the ordering and flow of the multiplier texts.
#include "contest/ContestChart.h"

#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"

namespace orvane {
namespace {

QsoRecord Qso(const std::string& call, int day, int hour, int minute, int band, int points, const std::string& mult1 = "") {
    QsoRecord r = QsoRecordBuilder().call(call).date(2024, 11, day).time(hour, minute).band(band).mode(0);
    r.ordinary = 0;
    r.points = static_cast<std::uint16_t>(points);
    r.contMult1.assign(mult1);
    return r;
}

const ContestDescriptor& Wwdx() { return ContestByName("CQ World Wide DX"); }

TEST(ContestChart, RatesTotalsAndResult) {
    // Hour 0: three QSOs with new zones in the first half hour on 20 m; hour 1: two on 40 m.
    const std::vector<QsoRecord> records = {
        Qso("K1AB", 23, 10, 0, 4, 3, "05"), Qso("K2AB", 23, 10, 5, 4, 3, "04"), Qso("JA1AB", 23, 10, 20, 4, 3, "25"),
        Qso("K3AB", 23, 11, 0, 2, 3), Qso("K4AB", 23, 11, 1, 2, 3)};
    const ChartMinutes m = ChartMinutesOf(Wwdx(), records);
    EXPECT_EQ(m.lastMinute, 61);

    ChartBars b = BuildChart(m, ChartView::MultiRate);
    EXPECT_EQ(b.title, "Multis / hour");
    EXPECT_EQ(b.hours, 6);
    ASSERT_EQ(b.minutes.size(), 12u);  // 30-minute bars over 6 hours
    EXPECT_TRUE(b.series[3].shown);    // 20m
    EXPECT_EQ(b.series[3].name, "20m");
    EXPECT_EQ(b.series[3].values[0], 6);  // 3 new multipliers in half an hour
    EXPECT_FALSE(b.series[0].shown);

    b = BuildChart(m, ChartView::QsoRate);
    EXPECT_EQ(b.series[3].values[0], 12);  // 2 QSOs in ten minutes: 12 an hour
    EXPECT_EQ(b.series[2].values[6], 12);  // 40m, 11:00-11:10

    b = BuildChart(m, ChartView::Qsos);
    EXPECT_EQ(b.series[3].values[5], 3);  // running totals go on across the hours
    EXPECT_EQ(b.series[3].values[6], 3);
    EXPECT_EQ(b.series[2].values[6], 2);
    EXPECT_EQ(b.series[3].values[7], 0);  // after the last minute with data

    b = BuildChart(m, ChartView::TotalResult);
    EXPECT_FALSE(b.legend);
    EXPECT_TRUE(b.series[1].shown);
    EXPECT_FALSE(b.series[3].shown);
    // The largest result of each ten minutes: 6 points x 2 zones, 9 x 3, then 15 x 3.
    EXPECT_EQ(b.series[1].values[0], 12);
    EXPECT_EQ(b.series[1].values[1], 0);
    EXPECT_EQ(b.series[1].values[2], 27);
    EXPECT_EQ(b.series[1].values[6], 45);
}

TEST(ContestChart, AxisLayoutAndOutOfRange) {
    const struct {
        int lastHour, hours;
    } axes[] = {{0, 6}, {5, 6}, {6, 24}, {7, 24}, {23, 24}, {24, 48}, {30, 48}};
    for (const auto& a : axes) EXPECT_EQ(ChartAxisHours(a.lastHour), a.hours) << a.lastHour;

    // Only 144 and 432 MHz: the VHF layout with its two series.
    const ChartMinutes vhf = ChartMinutesOf(Wwdx(), {Qso("DL1AB", 23, 10, 0, 10, 1), Qso("DL2AB", 23, 17, 0, 11, 1)});
    const ChartBars b = BuildChart(vhf, ChartView::Qsos);
    EXPECT_TRUE(b.vhf);
    EXPECT_EQ(b.hours, 24);
    std::vector<std::string> shown;
    for (const ChartSeries& s : b.series)
        if (s.shown) shown.push_back(s.name);
    EXPECT_EQ(shown, (std::vector<std::string>{"2m", "70cm"}));
    EXPECT_EQ(b.series[5].name, "9cm");

    // A QSO before the first one's hour and one 50 hours on stay out of the tables.
    const ChartMinutes odd = ChartMinutesOf(
        Wwdx(), {Qso("K1AB", 23, 10, 0, 4, 3), Qso("K2AB", 23, 8, 0, 4, 3), Qso("K3AB", 25, 12, 0, 4, 3)});
    EXPECT_EQ(odd.lastMinute, 0);
    EXPECT_EQ(BuildChart(odd, ChartView::Qsos).series[3].values[0], 1);
}

TEST(ContestChart, WorkedMultipliersInOrderAndFlowed) {
    const ContestDescriptor& wwdx = Wwdx();
    MultiplierLists lists(wwdx);
    for (const char* zone : {"14", "05", "03"}) (void)lists.EnterMultipliers(Qso("X", 23, 10, 0, 4, 3, zone));
    (void)lists.EnterMultipliers(Qso("X", 23, 10, 0, 2, 3, "33"));
    EXPECT_EQ(WorkedMultipliersText(wwdx, lists, 3, 0, 80), "03 05 14\n");
    EXPECT_EQ(WorkedMultipliersText(wwdx, lists, 3, 0, 3), "03\n05\n14\n");
    EXPECT_EQ(WorkedMultipliersText(wwdx, lists, 3, 0, 0), "03\n05\n14\n");  // never 0 a line
    EXPECT_EQ(WorkedMultipliersText(wwdx, lists, 0, 0, 80), "");           // 160 m: none

    // Multiplier 1 counted once per contest: listed on every band.
    const ContestDescriptor& wpx = ContestByName("CQ World Wide WPX");
    MultiplierLists prefixes(wpx);
    (void)prefixes.EnterMultipliers(Qso("K1AB", 23, 10, 0, 4, 1, "K1"));
    EXPECT_EQ(WorkedMultipliersText(wpx, prefixes, 0, 0, 80), "K1\n");
}

}  // namespace
}  // namespace orvane
