/*
 * Scores a contest from its QSOs. ContestScorer runs each QSO through the exchange checks, asks
 * its ContestSession whether the QSO is a duplicate, adds the QSO to the band tallies and enters
 * its multipliers into MultiplierLists. ContestScore then turns the tallies, QTC points and
 * weighted multiplier counts into the score by the contest's flags. The session, the tallies and
 * the lists are filled together by count and EnterMultipliers, so each QSO must pass through add
 * or addLogged once. RecountSession builds a new scorer from the session's records rather than
 * undoing counts.
 */
#include "contest/ContestScoring.h"

namespace orvane {

long long ContestScore(const ContestDescriptor& contest, const std::array<BandTally, kContestBandCount>& bands,
                       long qtcPoints, const MultiplierLists& lists) {
    long long points = qtcPoints;
    for (const BandTally& b : bands) points += b.points;
    if (IsVhf(contest)) {
        const bool times1 = contest.exchangeFlags & exchangeflag::kVhfTimesMulti1;
        const bool times2 = contest.exchangeFlags & exchangeflag::kVhfTimesMulti2;
        // Square bonus: every new square adds to the points.
        if (contest.entryFlags & entryflag::kNrauBands) points += 500LL * lists.total(2);
        // Both flags set: the points times the sum of both counts, e.g. 1200 points with 10 and 4
        // multipliers give 16800.
        if (times1 && times2) return points * (lists.total(1) + lists.total(2));
        if (times2) return points * lists.total(2);
        // With only multiplier 1 counted, a zero count leaves the points as they are instead of
        // multiplying them by 0.
        if (times1 && lists.total(1) != 0) return points * lists.total(1);
        return points;
    }
    if (contest.exportFlags & exportflag::kScoreByBand) {
        long long sum = 0;
        // Only contest bands 0 to 5 enter this sum, each with its own multiplier-1 count. QTC
        // points are left out. Example: 100 points times 5 plus 200 points times 10 gives 2500.
        for (int band = 0; band < 6; ++band)
            sum += static_cast<long long>(bands[static_cast<std::size_t>(band)].points) * lists.onBand(1, band);
        return sum;
    }
    if (contest.exportFlags & exportflag::kScorePointsPlusMultis) return points + lists.total(1);
    const long long multipliers = lists.total(1) + lists.total(2);
    // Example: 300 points with 20 + 5 multipliers give 7500. With no multipliers, the 300 points
    // stand alone.
    return multipliers == 0 ? points : points * multipliers;
}

// lists_ and session_ are declared after context_, so they are built from the context this member
// already holds. Both keep the contest descriptor it points to.
ContestScorer::ContestScorer(CheckContext context)
    : context_(std::move(context)), lists_(*context_.contest), session_(*context_.contest, {}) {}

ScoredQso ContestScorer::add(QsoRecord& record, const CountryResult& worked, const KnownExchange& known) {
    ScoredQso q;
    (void)CheckExchange(context_, record, worked, kPhaseCall, known);
    q.message = CheckExchange(context_, record, worked, kPhaseLog, known);
    // The duplicate test runs before count(), so the session does not yet hold this record and
    // cannot match it against itself.
    q.duplicate = session_.isDuplicate(record.callSign.view(), record.band, record.mode);
    // Zeroed before count(), so both the band tally and the session's copy hold 0 points for a
    // duplicate.
    if (q.duplicate) record.points = 0;
    count(record, q.duplicate);
    if (!q.duplicate) q.multipliers = lists_.EnterMultipliers(record);
    return q;
}

EnteredMultipliers ContestScorer::addLogged(const QsoRecord& record) {
    // Unlike add(), the points are taken as they were logged and are not zeroed here.
    const bool duplicate = session_.isDuplicate(record.callSign.view(), record.band, record.mode);
    count(record, duplicate);
    return duplicate ? EnteredMultipliers{} : lists_.EnterMultipliers(record);
}

void ContestScorer::count(const QsoRecord& record, bool duplicate) {
    BandTally& band = bands_[static_cast<std::size_t>(ContestBandOfBand(record.band))];
    ++band.qsos;
    if (duplicate) ++band.dupes;
    else band.points += record.points;
    // Each counted QSO takes the next place, starting at 0, in the order it is counted.
    session_.intake(record, nextIndex_++);
}

ContestScorer RecountSession(const ContestSession& session, const CheckContext& context) {
    ContestScorer scorer(context);
    for (const QsoRecord& r : session.records())
        if (!r.deleted()) scorer.addLogged(r);
    return scorer;
}

ScoredQso ContestScorer::preview(const QsoRecord& record, const CountryResult& worked) const {
    ScoredQso q;
    // The check runs on a copy, so the caller's record is never changed.
    QsoRecord copy = record;
    q.message = CheckExchange(context_, copy, worked, kPhaseExchange);
    q.duplicate = session_.isDuplicate(copy.callSign.view(), copy.band, copy.mode);
    // Only the new-flags are set. The weights stay 0, and a duplicate is not excluded here.
    q.multipliers.new1 = lists_.IsNewMultiplier(1, copy);
    q.multipliers.new2 = lists_.IsNewMultiplier(2, copy);
    return q;
}

long ContestScorer::qsos() const {
    long n = 0;
    for (const BandTally& b : bands_) n += b.qsos;
    return n;
}

long ContestScorer::dupes() const {
    long n = 0;
    for (const BandTally& b : bands_) n += b.dupes;
    return n;
}

long ContestScorer::points() const {
    long n = qtcPoints_;
    for (const BandTally& b : bands_) n += b.points;
    return n;
}

}  // namespace orvane
