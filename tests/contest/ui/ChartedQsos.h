// The QSOs a contest chart knows: the most QSOs a bar of "Number of QSOs" counts.
#pragma once

#include <algorithm>

#include "contest/ui/TContChartForm.h"

namespace orvane {

inline long long ChartedQsos(const TContChartForm& chart) {
    long long most = 0;
    const ChartBars& b = chart.bars();
    for (std::size_t i = 0; i < b.minutes.size(); ++i) {
        long long sum = 0;
        for (const ChartSeries& s : b.series)
            if (i < s.values.size()) sum += s.values[i];
        most = std::max(most, sum);
    }
    return most;
}

}  // namespace orvane
