// The score of a contest as the sponsor computes it: every QSO through the contest's checks,
// duplicates at 0 points, the worked multipliers, the points and multipliers per band and the
// score formula of the catalogue row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "contest/ContestMultipliers.h"
#include "contest/ContestSession.h"
#include "contest/ExchangeCheck.h"

namespace orvane {

// Per contest band (14: any band without a contest index).
struct BandTally {
    long qsos = 0;
    long dupes = 0;
    long points = 0;
};

// The score from the points and the weighted multiplier counts: the sum over the six bands
// 1.8 to 28 MHz of band points times band multiplier-1 count; or points plus multiplier-1
// count; or points times the sum of both counts (points alone without multipliers). A VHF
// contest multiplies by both counts, by one of them, or not at all, as its row says.
long long ContestScore(const ContestDescriptor& contest, const std::array<BandTally, kContestBandCount>& bands,
                       long qtcPoints, const MultiplierLists& lists);

// One QSO as scored.
struct ScoredQso {
    std::string message;  // what the Log press would have shown
    bool duplicate = false;
    EnteredMultipliers multipliers;
};

class ContestScorer {
public:
    explicit ContestScorer(CheckContext context);

    // The record (call, band, mode, sent and received exchange set) through phases 1 to 3; a
    // duplicate is kept at 0 points and brings no multiplier.
    ScoredQso add(QsoRecord& record, const CountryResult& worked, const KnownExchange& known = {});
    // What the window recomputes while the exchange is typed: phase 2 on a copy, and whether
    // its multipliers would be new; nothing is counted.
    ScoredQso preview(const QsoRecord& record, const CountryResult& worked) const;
    // A QSO read from the contest file: counted with the points and multipliers it was logged
    // with (a duplicate was logged at 0 points), as the file is loaded or recounted after a change.
    EnteredMultipliers addLogged(const QsoRecord& record);
    void addQtcPoints(long points) { qtcPoints_ += points; }

    const CheckContext& context() const { return context_; }
    const MultiplierLists& lists() const { return lists_; }
    const std::array<BandTally, kContestBandCount>& bands() const { return bands_; }
    long qsos() const;
    long dupes() const;
    long points() const;  // QTC points included
    long qtcPoints() const { return qtcPoints_; }
    long long score() const { return ContestScore(*context_.contest, bands_, qtcPoints_, lists_); }

private:
    void count(const QsoRecord& record, bool duplicate);

    CheckContext context_;
    MultiplierLists lists_;
    ContestSession session_;
    std::array<BandTally, kContestBandCount> bands_{};
    long qtcPoints_ = 0;
    int nextIndex_ = 0;
};

// The totals of an open contest recounted from its QSOs in file order (what a change or a
// deletion of a logged QSO calls for, so that nothing is counted twice or left counted).
ContestScorer RecountSession(const ContestSession& session, const CheckContext& context);

}  // namespace orvane
