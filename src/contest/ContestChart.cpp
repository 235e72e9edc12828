/*
 * Builds a 48-hour, per-minute table of a contest log and turns it into bar series for the
 * statistics chart; it also formats the worked multipliers of a band. ChartMinutesOf feeds every
 * record that is not deleted through a ContestScorer, so new multipliers and the running result
 * follow the scorer's counting, and fills one cell per minute and contest band. BuildChart reads
 * that table for one view and groups its minutes into bars of the view's interval.
 * WorkedMultipliersText works only on a MultiplierLists and shares no state with the chart code.
 */
#include "contest/ContestChart.h"

#include <algorithm>
#include <array>

#include "contest/ContestScoring.h"
#include "contest/ContestStats.h"

namespace orvane {

namespace {

// One row per ChartView; the interval is the width of a bar in minutes. Multi Rate uses 30-minute
// bars, and every other view uses 10.
constexpr std::array<ChartViewInfo, 7> kViews{{
    {ChartView::QsoRate, "&QSO Rate", "QSOs / hour", 10},
    {ChartView::PointRate, "&Point Rate", "Points / hour", 10},
    {ChartView::MultiRate, "&Multi Rate", "Multis / hour", 30},
    {ChartView::Qsos, "Number of Q&SOs", "Number of QSOs", 10},
    {ChartView::Points, "Number of P&oints", "Number of QSO Points", 10},
    {ChartView::Multis, "Number of M&ultis", "Number of Multis", 10},
    {ChartView::TotalResult, "&Total Result", "Total Result", 10},
}};

// 9, 6 and 3 cm: the bands of 3.4, 5.7 and 10 GHz.
constexpr std::array<std::string_view, 8> kHfNames{"160m", "80m", "40m", "20m", "15m", "10m", "", ""};
// Series s of a chart shows contest band s for HF, or band 6 + s for VHF. The two empty HF names
// leave series 6 and 7 unshown.
constexpr std::array<std::string_view, 8> kVhfNames{"6m", "2m", "70cm", "23cm", "13cm", "9cm", "6cm", "3cm"};

// Total Result has no per-cell value and yields 0, because BuildChart reads the running result for
// it instead.
long long CellValue(const ChartCell& c, ChartView view) {
    switch (view) {
    case ChartView::QsoRate:
    case ChartView::Qsos: return c.qsos;
    case ChartView::PointRate:
    case ChartView::Points: return c.points;
    case ChartView::MultiRate:
    case ChartView::Multis: return c.mults;
    case ChartView::TotalResult: break;
    }
    return 0;
}

}  // namespace

// The chart's start is taken from the first record in file order, not the earliest time. A later
// record timed before that hour gives a negative minute and is left out of the cells.
ChartMinutes ChartMinutesOf(const ContestDescriptor& contest, const std::vector<QsoRecord>& records) {
    ChartMinutes m;
    ContestScorer scorer(CheckContext{&contest, {}});
    long firstHour = -1;
    for (const QsoRecord& r : records) {
        if (r.deleted()) continue;
        // Scoring comes before any range check, so QSOs that are out of range still count towards
        // the multipliers and the running result.
        const EnteredMultipliers entered = scorer.addLogged(r);
        const long minute = AbsoluteMinute(r.date, r.utc1);
        if (firstHour < 0) {
            firstHour = minute / 60;
            m.start = EncodeDate(r.date.year, r.date.month, r.date.day) + EncodeTime(r.utc1.hour, 0);
        }
        // If the first QSO is at 14:37, firstHour is its absolute hour, so that QSO lands at
        // minute 37 and a QSO at 16:05 lands at 125.
        const long at = minute - firstHour * 60;
        const int band = ContestBandOfBand(r.band);
        // Minutes beyond 48 hours, and bands outside 0..13, are dropped here.
        if (at < 0 || at >= kChartHours * 60 || band < 0 || band >= kChartBands) continue;
        ChartCell& c = m.cells[static_cast<std::size_t>(at)][static_cast<std::size_t>(band)];
        ++c.qsos;
        c.points += r.points;
        c.mults += (entered.new1 ? 1 : 0) + (entered.new2 ? 1 : 0);
        m.bandHasData[static_cast<std::size_t>(band)] = true;
        // Points from QTC traffic are taken out of the running result.
        const long long points = scorer.points() - scorer.qtcPoints();
        const long long multipliers = scorer.lists().total(1) + scorer.lists().total(2);
        m.running[static_cast<std::size_t>(at)] = multipliers == 0 ? points : points * multipliers;
        m.lastMinute = std::max(m.lastMinute, static_cast<int>(at));
    }
    return m;
}

std::span<const ChartViewInfo> ChartViews() { return kViews; }

// An unknown view falls back to the last row, Total Result.
const ChartViewInfo& ChartViewOf(ChartView view) {
    for (const ChartViewInfo& v : kViews)
        if (v.view == view) return v;
    return kViews.back();
}

// A last hour of 0..5 gives 6, 6..23 gives 24, and 24 or more gives 48.
int ChartAxisHours(int lastHour) {
    if (lastHour < 6) return 6;
    if (lastHour < 24) return 24;
    return 48;
}

ChartBars BuildChart(const ChartMinutes& m, ChartView view) {
    const ChartViewInfo& info = ChartViewOf(view);
    ChartBars bars;
    bars.title = std::string(info.title);
    bars.interval = info.interval;
    bars.hours = ChartAxisHours(m.lastMinute < 0 ? 0 : m.lastMinute / 60);
    bars.legend = view != ChartView::TotalResult;
    bool hfData = false;
    for (int b = 0; b < 6; ++b) hfData = hfData || m.bandHasData[static_cast<std::size_t>(b)];
    // The chart switches to VHF names only when none of bands 0..5 has data and some other band
    // does. An empty log stays HF.
    bars.vhf = !hfData && std::any_of(m.bandHasData.begin(), m.bandHasData.end(), [](bool d) { return d; });
    const int firstBand = bars.vhf ? 6 : 0;
    for (std::size_t s = 0; s < bars.series.size(); ++s) {
        bars.series[s].name = std::string(bars.vhf ? kVhfNames[s] : kHfNames[s]);
        const int band = firstBand + static_cast<int>(s);
        // A series is shown only if it has a name and its band has data. Total Result shows none
        // of them here.
        bars.series[s].shown = band < kChartBands && !bars.series[s].name.empty() &&
                               m.bandHasData[static_cast<std::size_t>(band)] && view != ChartView::TotalResult;
    }
    // Total Result is drawn as one series, series 1, labelled with the view's title.
    if (view == ChartView::TotalResult) {
        bars.series[1].shown = true;
        bars.series[1].name = std::string(info.title);
    }
    const bool rate = view == ChartView::QsoRate || view == ChartView::PointRate || view == ChartView::MultiRate;
    std::array<long long, 8> total{};
    for (int start = 0; start < bars.hours * 60; start += info.interval) {
        bars.minutes.push_back(start);
        // A bar that starts after the last minute with data gets 0 in every view.
        const bool after = start > m.lastMinute;  // no data from here on: 0
        if (view == ChartView::TotalResult) {
            // The best running value in the bar starts at 0, so the -1 of minutes without a QSO
            // never shows and a bar without any QSO is 0 rather than the previous result.
            long long best = 0;
            for (int t = start; t < start + info.interval && !after; ++t)
                best = std::max(best, m.running[static_cast<std::size_t>(t)]);
            for (std::size_t s = 0; s < 8; ++s) bars.series[s].values.push_back(s == 1 ? best : 0);
            continue;
        }
        for (std::size_t s = 0; s < 8; ++s) {
            const int band = firstBand + static_cast<int>(s);
            long long sum = 0;
            if (band < kChartBands)
                for (int t = start; t < start + info.interval; ++t)
                    sum += CellValue(m.cells[static_cast<std::size_t>(t)][static_cast<std::size_t>(band)], view);
            total[s] += sum;
            // A rate is scaled to one hour. For example, 5 QSOs in a 10-minute bar give 30, and 4
            // multipliers in a 30-minute bar give 8. The count views show the running total per
            // series instead.
            long long value = rate ? sum * 60 / info.interval : total[s];
            if (after) value = 0;
            bars.series[s].values.push_back(value);
        }
    }
    return bars;
}

std::string WorkedMultipliersText(const ContestDescriptor& contest, const MultiplierLists& lists, int contestBand,
                                  int recordMode, int widthChars) {
    std::string text;
    for (int k = 1; k <= 2; ++k) {
        // When multiplier 1 counts once per contest, its entries from every band are listed. List
        // 2 is always filtered by band.
        const bool anyBand = k == 1 && (contest.countFlags & countflag::kMulti1OncePerContest);
        const bool perMode = (contest.countFlags & countflag::kMultipliersPerMode) != 0;
        std::vector<std::string> texts;
        for (const MultiplierEntry& e : lists.entries(k)) {
            if (!anyBand && e.contestBand != contestBand) continue;
            if (perMode && ContestModeClass(e.mode) != ContestModeClass(recordMode)) continue;
            // Only texts that sort strictly between "#####" and "ZZZZZ" are listed.
            if (e.text > "#####" && e.text < "ZZZZZ") texts.push_back(e.text);
        }
        std::sort(texts.begin(), texts.end());
        texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
        if (texts.empty()) continue;
        std::size_t longest = 0;
        for (const std::string& t : texts) longest = std::max(longest, t.size());
        // With widthChars 40 and a longest text of 5, each cell is 6 wide and 6 fit on a line. A
        // width of 0 or less still gives one per line.
        const std::size_t perLine = std::max<std::size_t>(1, static_cast<std::size_t>(std::max(widthChars, 0)) / (longest + 1));
        if (!text.empty() && text.back() != '\n') text += '\n';
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::string cell = texts[i];
            cell.resize(longest + 1, ' ');
            text += cell;
            if ((i + 1) % perLine == 0 || i + 1 == texts.size()) {
                while (!text.empty() && text.back() == ' ') text.pop_back();
                text += '\n';
            }
        }
    }
    return text;
}

}  // namespace orvane
