/*
 * Builds the VHF score table from the per-band statistics, the multiplier lists and the QSO
 * records. The records give each band's longest distance and the average distance. The statistics
 * and lists fill the other rows for contest bands 6 to 13 and the total.
 */
#include "contest/VhfScore.h"

#include <array>

#include "contest/VhfLocator.h"

namespace orvane {

ScoreTable MakeVhfScoreTable(const ContestDescriptor& contest, const ContestStats& stats, const MultiplierLists& lists,
                             long long score, const std::vector<QsoRecord>& records) {
    ScoreTable t;
    const bool noDistance = (contest.exportFlags & exportflag::kVhfBit2) != 0;
    const bool noSquareTitles = noDistance || (contest.exportFlags & exportflag::kVhfBit1) != 0;
    const bool cantons = (contest.exchangeFlags & exchangeflag::kSwissCantons) != 0;
    const bool bonus = (contest.entryFlags & entryflag::kNrauBands) != 0;
    t.rowTitles = {"QSOs", "Points", cantons ? "Kantons" : (contest.headerFlags & headerflag::kMulti1IsDok) ? "DOKs" : "Countries",
                   noSquareTitles ? "" : "Squares", "QSOs/h", noSquareTitles ? "" : "ODX/km"};
    // The distance of each QSO: its points, without the band factor where squares bring a bonus.
    std::array<long, kContestBandCount> odx{};
    long long sum = 0;
    long counted = 0;
    for (const QsoRecord& r : records) {
        if (r.deleted()) continue;
        const int cb = ContestBandOfBand(r.band);
        // Where the NRAU bonus applies, stored points are the distance times the band factor, so
        // dividing recovers the kilometres: 150 points on band 14 give 50.
        const long v = noDistance ? 0 : bonus ? r.points / NrauBandFactor(r.band) : r.points;
        odx[static_cast<std::size_t>(cb)] = std::max(odx[static_cast<std::size_t>(cb)], v);
        sum += v;
        ++counted;
    }
    int bandsWorked = 0;
    for (int cb = 6; cb <= 13; ++cb) {
        const ContestStatCell& c = stats.band(cb);
        bandsWorked += c.qsos > 0;
        t.columns.emplace_back(TrimmedBandLabel(BandOfContestBand(cb)));
        // A band without QSOs keeps its column but gets an empty cell list.
        if (c.qsos == 0) {
            t.cells.push_back({});
            continue;
        }
        const long best = odx[static_cast<std::size_t>(cb)];
        t.cells.push_back({std::to_string(c.qsos), std::to_string(c.points), std::to_string(lists.onBand(1, cb)),
                           std::to_string(lists.onBand(2, cb)), std::to_string(ContestStats::QsosPerHour(c)),
                           best > 0 ? std::to_string(best) : std::string()});
    }
    const ContestStatCell& total = stats.total();
    long long points = total.points;
    // Each square adds 500 points: 3 squares add 1500.
    if (bonus) points += 500LL * lists.total(2);
    std::string last;
    // With at most one band worked (cantons excepted), or with band logs, the last cell shows the
    // mean distance instead of the score. For example, a sum of 1250 over 4 QSOs gives "ø 312",
    // truncated. QSOs with no distance still count in the divisor.
    const bool average = (bandsWorked <= 1 && !cantons) || (contest.exchangeFlags & exchangeflag::kVhfBandLogs);
    if (!average) last = std::to_string(score);
    else if (sum > 0 && counted > 0) last = "\xF8 " + std::to_string(sum / counted);  // "ø" in the program's 8-bit text
    t.columns.emplace_back("Total");
    t.cells.push_back({std::to_string(total.qsos), std::to_string(points), std::to_string(lists.total(1)),
                       std::to_string(lists.total(2)), std::to_string(ContestStats::QsosPerHour(total)), last});
    return t;
}

}  // namespace orvane
