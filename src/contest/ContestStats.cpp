/*
 * Accumulates contest statistics from QSOs fed in file order. Each QSO counts in its band cell and
 * the total, and also in an hour cell and a minute cell when its hour lies within 48 hours of the
 * first QSO's hour. Worked minutes are estimated from the gaps between QSOs on a band. The
 * station's own QSOs also feed a run of absolute minutes, from which the rates are computed, and
 * the band-change times that tenMinuteRule reads. MakeScoreTable combines these counts with the
 * multiplier lists.
 */
#include "contest/ContestStats.h"

#include <cmath>

#include "base/DateTime.h"

namespace orvane {

namespace {
// Returned by reference for out-of-range questions.
const ContestStatCell kEmptyCell{};
constexpr long kGap = 10;  // minutes: a longer pause is no work time and starts a new run
}  // namespace

// An invalid date counts as day 0 and an invalid time as minute 0. Example: 13:25 on day D gives D
// × 1440 + 805.
long AbsoluteMinute(const QsoDate& date, const QsoTime& time) {
    long days = 0;
    if (IsValidDate(date.year, date.month, date.day))
        days = static_cast<long>(EncodeDate(date.year, date.month, date.day));
    const long minute = time.hour < 24 && time.minute < 60 ? time.hour * 60L + time.minute : 0;
    return days * 1440 + minute;
}

// Assigning a fresh object resets every counter and refills the hour and minute vectors.
void ContestStats::clear() { *this = ContestStats(); }

ContestStatCell* ContestStats::hourCell(int hourIndex, int contestBand) {
    if (hourIndex < 0 || hourIndex >= kStatHours) return nullptr;
    // Row-major order: hour times the band count plus the band. Bands without an index use the
    // kAllContestBands slot.
    return &hours_[static_cast<std::size_t>(hourIndex) * kContestBandCount + Clamp(contestBand)];
}

const ContestStatCell& ContestStats::hour(int hourIndex, int contestBand) const {
    if (hourIndex < 0 || hourIndex >= kStatHours) return kEmptyCell;
    return hours_[static_cast<std::size_t>(hourIndex) * kContestBandCount + Clamp(contestBand)];
}

const ContestStatCell& ContestStats::minute(int hourIndex, int minuteIndex, int contestBand) const {
    if (hourIndex < 0 || hourIndex >= kStatHours || minuteIndex < 0 || minuteIndex >= 60) return kEmptyCell;
    return minutes_[(static_cast<std::size_t>(hourIndex) * 60 + static_cast<std::size_t>(minuteIndex)) *
                        kContestBandCount +
                    Clamp(contestBand)];
}

void ContestStats::add(const QsoRecord& record, const EnteredMultipliers& entered, bool own) {
    const int cb = static_cast<int>(Clamp(ContestBandOfBand(record.band)));
    const long absolute = AbsoluteMinute(record.date, record.utc1);
    if (!started_) {
        started_ = true;
        // The first QSO fixes hour 0. An earlier QSO later gives a negative index and no hour
        // cell.
        firstHour_ = absolute / 60;
    }
    const long hourIndexL = absolute / 60 - firstHour_;
    const int hourIndex = hourIndexL >= 0 && hourIndexL < kStatHours ? static_cast<int>(hourIndexL) : -1;

    // Worked minutes on the scale of the minute of the day, before this QSO is counted.
    const long minuteOfDay = record.utc1.hour < 24 && record.utc1.minute < 60 ? record.utc1.hour * 60L + record.utc1.minute : 0;
    // Runs before the counts below, so workedMinutes sees the total without this QSO.
    workedMinutes(cb, minuteOfDay, hourIndex);

    auto count = [&](ContestStatCell& c) {
        ++c.qsos;
        c.points += record.points;
        c.mult1 += entered.weight1;
        c.mult2 += entered.weight2;
    };
    count(bands_[static_cast<std::size_t>(cb)]);
    count(total_);
    if (ContestStatCell* h = hourCell(hourIndex, cb)) {
        count(*h);
        // The day part is a multiple of 60, so the remainder is the minute within the hour.
        const auto m = static_cast<std::size_t>(absolute % 60);
        count(minutes_[(static_cast<std::size_t>(hourIndex) * 60 + m) * kContestBandCount + static_cast<std::size_t>(cb)]);
    }

    if (!own) return;
    // The run: a band change or a pause of 10 minutes starts a new one; so does a QSO entered
    // earlier than the last one (a log typed in afterwards), which would give no rate.
    if (run_.empty() || cb != runBand_ || absolute - run_.back() >= kGap || absolute < run_.back()) run_.clear();
    run_.push_back(absolute);
    // Only the last 300 minutes are kept, so the first-QSO rate uses at most those.
    if (run_.size() > kRunMemory) run_.pop_front();
    runBand_ = cb;

    const bool newMultiplier = entered.new1 || entered.new2;
    // The run band moves on a QSO without a new multiplier on another band. The multiplier band
    // moves on a QSO with a new multiplier on another band.
    if (!newMultiplier && cb != ruleRunBand_) {
        ruleRunBand_ = cb;
        ruleRunChange_ = absolute;
    }
    if (newMultiplier && cb != ruleMultiBand_) {
        ruleMultiBand_ = cb;
        ruleMultiChange_ = absolute;
    }
}

void ContestStats::workedMinutes(int cb, long minuteOfDay, int hourIndex) {
    const auto b = static_cast<std::size_t>(cb);
    ContestStatCell& band = bands_[b];
    ContestStatCell* hour = hourCell(hourIndex, cb);
    long t = minuteOfDay + dayOffset_;
    // A minute more than 10 before the band's last one is taken as past midnight, and a day is
    // added. The offset is shared by all bands. Example: last at 1435 and now 00:02 gives t =
    // 1442, a gap of 7.
    if (bandWorked_[b] && t < lastOnBand_[b] - kGap) {
        dayOffset_ += 1440;
        t = minuteOfDay + dayOffset_;
    }
    const bool hadPrevious = bandWorked_[b];
    const long previous = lastOnBand_[b];
    bandWorked_[b] = true;
    lastOnBand_[b] = t;
    // The first two QSOs only give their hour one minute.
    if (total_.qsos < 2) {
        if (hour) hour->minutes += 1;
        return;
    }
    // A QSO at or before the band's last minute adds no time.
    if (hadPrevious && t <= previous) return;
    // The first QSO on a band counts as a pause.
    const long gap = hadPrevious ? t - previous : kGap;
    if (gap < kGap) {
        band.minutes += gap;
        total_.minutes += gap;
        if (hour) hour->minutes += gap;
        return;
    }
    // A pause adds an average instead of the gap. Example: 60 total minutes over 30 QSOs add 2. A
    // band with fewer than 3 QSOs only gives the hour one minute.
    if (total_.qsos >= 3) total_.minutes += total_.minutes / total_.qsos;
    if (band.qsos >= 3) {
        const long average = band.minutes / band.qsos;
        band.minutes += average;
        if (hour) hour->minutes += average;
    } else if (hour) {
        hour->minutes += 1;
    }
}

RateText ContestStats::rate(int window) const {
    RateText r;
    const std::size_t n = run_.size();
    if (n < 2) return r;
    const long t = run_.back();
    // The scan always stops by the last entry, whose distance to t is 0.
    std::size_t first = n;  // 1-based: the first QSO less than `window` minutes before t
    for (std::size_t k = 0; k < n; ++k)
        if (t - run_[k] < window) {
            first = k + 1;
            break;
        }
    // Only the last QSO inside the window leaves the text at " -".
    if (first == n) return r;
    long value = 0;
    if (first == 1) {
        const long span = t - run_.front();
        if (span <= 0) {
            r.text = " >>>";
            r.network = 999;
            return r;
        }
        // The whole run lies inside the window: QSOs after the first, per hour of span. Example:
        // 100, 103, 106, 109 gives 3 × 60 / 9 = 20.
        value = static_cast<long>(n - 1) * 60 / span;
    } else {
        // Counts the QSOs after the first one inside the window. The 10-minute window is scaled to
        // an hour. Example: 90, 100, 103, 106, 109 gives first = 2 and (5 − 2) × 6 = 18.
        value = static_cast<long>(n - first) * (window == 10 ? 6 : 1);
    }
    r.text = " " + std::to_string(value);
    r.network = static_cast<int>(value);
    return r;
}

long ContestStats::QsosPerHour(const ContestStatCell& cell) {
    // Example: 31 QSOs over 60 minutes give 30.
    return cell.minutes == 0 || cell.qsos < 1 ? 0 : (cell.qsos - 1) * 60 / cell.minutes;
}

ContestStats::TenMinuteRule ContestStats::tenMinuteRule(long nowMinute) {
    TenMinuteRule rule;
    if (ruleRunBand_ >= 0) {
        // A change time later than now is pulled back to now, so the elapsed minutes are never
        // negative. This is why the method is not const.
        if (ruleRunChange_ > nowMinute) ruleRunChange_ = nowMinute;
        const long elapsed = nowMinute - ruleRunChange_;
        rule.bandRecent = elapsed < kGap;
        rule.bandChange = rule.bandRecent ? "  " + std::to_string(elapsed) : ">10";
    }
    if (ruleMultiBand_ >= 0) {
        if (ruleMultiChange_ > nowMinute) ruleMultiChange_ = nowMinute;
        const long elapsed = nowMinute - ruleMultiChange_;
        // The multiplier band is shown only within 10 minutes and only when it differs from the
        // run band.
        if (elapsed < kGap && ruleMultiBand_ != ruleRunBand_) {
            rule.multiChange = "  " + std::to_string(elapsed);
            rule.multiBand = std::string(TrimmedBandLabel(BandOfContestBand(ruleMultiBand_)));
        }
    }
    return rule;
}

int BandScoreShare(long long bandPoints, int bandMultipliers, long long totalPoints, int totalMultipliers) {
    if (totalPoints == 0 || totalMultipliers == 0) return 0;
    // The multiplier part stays fractional, while the points part is divided as integers. Example:
    // 5 of 20 multipliers and 300 of 1000 points give 12.5 + 15 = 27.5, rounded to 28.
    const double share = static_cast<double>(bandMultipliers) * 50.0 / totalMultipliers +
                         static_cast<double>(bandPoints * 50 / totalPoints);
    return static_cast<int>(std::lround(share));
}

ScoreTable MakeScoreTable(const ContestDescriptor& contest, const ContestStats& stats, const MultiplierLists& lists,
                          long long score) {
    ScoreTable table;
    const ContestStatCell& total = stats.total();
    const int totalMultis = lists.total(1) + lists.total(2);
    // Only bands 0 to 5 that the contest has get a column. A share below 1% is shown empty.
    for (int cb = 0; cb < 6; ++cb) {
        if (!contest.hasBand(cb)) continue;
        const ContestStatCell& c = stats.band(cb);
        table.columns.emplace_back(TrimmedBandLabel(BandOfContestBand(cb)));
        const int m1 = lists.onBand(1, cb), m2 = lists.onBand(2, cb);
        const int share = BandScoreShare(c.points, m1 + m2, total.points, totalMultis);
        table.cells.push_back({std::to_string(c.qsos), std::to_string(c.points), std::to_string(m1),
                               std::to_string(m2), std::to_string(ContestStats::QsosPerHour(c)),
                               share >= 1 ? std::to_string(share) + "%" : std::string()});
    }
    table.columns.emplace_back("Total");
    // The Total column's last row holds the score passed in rather than a share.
    table.cells.push_back({std::to_string(total.qsos), std::to_string(total.points), std::to_string(lists.total(1)),
                           std::to_string(lists.total(2)), std::to_string(ContestStats::QsosPerHour(total)),
                           std::to_string(score)});
    return table;
}

}  // namespace orvane
