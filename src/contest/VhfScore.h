// The score table of a VHF contest: one column per band from 50 MHz to 10 GHz and "Total";
// QSOs, points, countries (cantons, DOKs), squares, QSOs per hour and the longest distance
// ("ODX/km"), with the contest score or the average distance in the last cell.
#pragma once

#include <vector>

#include "contest/ContestStats.h"

namespace orvane {

ScoreTable MakeVhfScoreTable(const ContestDescriptor& contest, const ContestStats& stats, const MultiplierLists& lists,
                             long long score, const std::vector<QsoRecord>& records);

}  // namespace orvane
