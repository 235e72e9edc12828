// The statistics of an open contest as its window shows them: QSOs, points and multipliers per
// contest band, per hour of the contest and per minute of each hour; the worked minutes with
// their gap rules; the "10 min" and "Hour" rates of the current run; the ten-minute rule
// displays and the score table. Fed with every QSO taken in, in file order.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/Bands.h"
#include "contest/ContestMultipliers.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr int kStatHours = 48;
inline constexpr std::size_t kRunMemory = 300;

struct ContestStatCell {
    long qsos = 0;
    long long points = 0;  // kilometres in VHF contests: 64-bit
    int mult1 = 0, mult2 = 0;
    long minutes = 0;
    // Room for the distance contests: the farthest QSO and the sum of distances.
    long longestKm = 0;
    long long distanceKm = 0;
};

// The rate displays: " -", " >>>" or a blank and the number; the network gets 999 for " >>>".
struct RateText {
    std::string text = " -";
    int network = 0;
};

// A QSO's minute on one running scale (days times 1440 plus the minute of the day).
long AbsoluteMinute(const QsoDate& date, const QsoTime& time);

class ContestStats {
public:
    void clear();
    // A QSO taken in (loaded or logged) with what it entered into the multiplier lists. own:
    // the station's own QSO (not one of another station of the network), which feeds the rates
    // and the ten-minute rule.
    void add(const QsoRecord& record, const EnteredMultipliers& entered, bool own);

    const ContestStatCell& band(int contestBand) const { return bands_[Clamp(contestBand)]; }
    const ContestStatCell& total() const { return total_; }
    // Hour 0 is the hour of the first QSO; QSOs outside hours 0..47 count only in the band and
    // total rows. Out-of-range questions answer an empty cell.
    const ContestStatCell& hour(int hour, int contestBand) const;
    const ContestStatCell& minute(int hour, int minute, int contestBand) const;
    long firstHour() const { return firstHour_; }  // absolute hour of the first QSO

    RateText tenMinuteRate() const { return rate(10); }
    RateText hourRate() const { return rate(60); }
    std::size_t runLength() const { return run_.size(); }

    // "QSOs/h" of a band (or the total): (QSOs - 1) x 60 / worked minutes; 0 without minutes.
    static long QsosPerHour(const ContestStatCell& cell);

    // The ten-minute rule displays at a time (absolute minutes): the minutes since the run band
    // changed (empty text past 10 minutes: ">10"), and those since the multiplier band changed
    // with its band label (both empty past 10 minutes or when it is the run band).
    struct TenMinuteRule {
        std::string bandChange;  // "  3" or ">10"
        bool bandRecent = false; // cyan while recent, else light grey
        std::string multiChange, multiBand;
    };
    TenMinuteRule tenMinuteRule(long nowMinute);

private:
    static std::size_t Clamp(int contestBand) {
        return contestBand >= 0 && contestBand < kContestBandCount ? static_cast<std::size_t>(contestBand)
                                                                   : static_cast<std::size_t>(kAllContestBands);
    }
    void workedMinutes(int contestBand, long t, int hourIndex);
    RateText rate(int window) const;
    ContestStatCell* hourCell(int hourIndex, int contestBand);

    std::array<ContestStatCell, kContestBandCount> bands_{};
    ContestStatCell total_;
    std::vector<ContestStatCell> hours_ = std::vector<ContestStatCell>(kStatHours * kContestBandCount);
    std::vector<ContestStatCell> minutes_ = std::vector<ContestStatCell>(kStatHours * 60 * kContestBandCount);
    bool started_ = false;
    long firstHour_ = 0;
    long dayOffset_ = 0;
    std::array<long, kContestBandCount> lastOnBand_{};
    std::array<bool, kContestBandCount> bandWorked_{};
    std::deque<long> run_;
    int runBand_ = -1;
    // The ten-minute rule.
    int ruleRunBand_ = -1, ruleMultiBand_ = -1;
    long ruleRunChange_ = 0, ruleMultiChange_ = 0;
};

// The score table: one column per contest band from 1.8 to 28 MHz the contest allows, and
// "Total"; rows "QSOs", "Points", "Multi 1", "Multi 2", "QSOs/h", "Score".
struct ScoreTable {
    std::vector<std::string> columns;               // band labels, then "Total"
    static constexpr std::array<const char*, 6> kRows{"QSOs", "Points", "Multi 1", "Multi 2", "QSOs/h", "Score"};
    std::array<std::string, 6> rowTitles{"QSOs", "Points", "Multi 1", "Multi 2", "QSOs/h", "Score"};
    std::vector<std::array<std::string, 6>> cells;  // per column
};

// The band's share of the score in percent: its multipliers' share (exact) plus its points'
// share (integer), each out of 50, rounded; 0 when either total is 0.
int BandScoreShare(long long bandPoints, int bandMultipliers, long long totalPoints, int totalMultipliers);

ScoreTable MakeScoreTable(const ContestDescriptor& contest, const ContestStats& stats, const MultiplierLists& lists,
                          long long score);

}  // namespace orvane
