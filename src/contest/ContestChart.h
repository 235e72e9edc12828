// "Contest Statistics" and "Worked Multipliers" without their windows: the per-minute table of a
// contest's QSOs, points, new multipliers and running result, the bars of each chart view over
// it, and the worked multipliers of a band as the list shows them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bands.h"
#include "base/DateTime.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestMultipliers.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr int kChartHours = 48;
inline constexpr int kChartBands = 14;  // contest bands 0..13

struct ChartCell {
    long qsos = 0;        // wide counters: imported logs with coarse times put many QSOs in one minute
    long long points = 0;
    long mults = 0;       // new multipliers
};

// The contest minute by minute from the hour of its first QSO (48 hours). QSOs before that hour
// or after the 48th count nowhere here (they do in the totals of the contest window).
struct ChartMinutes {
    DateTimeValue start = 0;  // date and hour of the first QSO
    std::vector<std::array<ChartCell, kChartBands>> cells = std::vector<std::array<ChartCell, kChartBands>>(kChartHours * 60);
    // After each QSO: (points - QTCs) x (multipliers 1 + 2), or the points while there is no
    // multiplier; a later QSO of the minute overwrites it. -1 where no QSO was taken.
    std::vector<long long> running = std::vector<long long>(kChartHours * 60, -1);
    std::array<bool, kChartBands> bandHasData{};
    int lastMinute = -1;  // the last minute (hour x 60 + minute) with data
};

// The QSOs of a contest file in file order, counted as the contest window counts them.
ChartMinutes ChartMinutesOf(const ContestDescriptor& contest, const std::vector<QsoRecord>& records);

enum class ChartView { QsoRate, PointRate, MultiRate, Qsos, Points, Multis, TotalResult };
struct ChartViewInfo {
    ChartView view;
    std::string_view menu;   // "&QSO Rate"
    std::string_view title;  // "QSOs / hour"
    int interval;            // minutes
};
std::span<const ChartViewInfo> ChartViews();
const ChartViewInfo& ChartViewOf(ChartView view);

struct ChartSeries {
    std::string name;  // "160m" ... "3cm"
    bool shown = false;
    std::vector<long long> values;  // one per bar
};

struct ChartBars {
    std::string title;
    int hours = 6;              // the time axis: 6, 24 or 48
    int interval = 10;
    bool legend = true;
    bool vhf = false;
    std::vector<int> minutes;   // each bar's time: minutes from the start
    std::array<ChartSeries, 8> series;
};

// 6 hours up to the 6th, 24 up to the 24th, else 48, from the last hour with data (0-based).
int ChartAxisHours(int lastHour);
ChartBars BuildChart(const ChartMinutes& minutes, ChartView view);

// The worked multipliers of a band (and, where the contest counts per mode, of a mode class):
// list 1 (of every band where the contest counts it once), then list 2, each in ascending order
// of its texts, padded to the longest text + 1 and flowed into lines of widthChars characters
// (at least one text a line); each list starts a new line.
std::string WorkedMultipliersText(const ContestDescriptor& contest, const MultiplierLists& lists, int contestBand,
                                  int recordMode, int widthChars);

}  // namespace orvane
