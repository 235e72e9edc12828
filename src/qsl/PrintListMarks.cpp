/*
 * Builds the rows and flags of the "Print QSLs" window for one call's logged QSOs. The print list
 * is consulted only to tell which QSOs are already queued.
 */
#include "qsl/PrintListMarks.h"

#include <algorithm>
#include <set>

#include "base/TextHelpers.h"

namespace orvane {

namespace {

bool Sent(const QsoRecord& r) { return r.qslFlags & qsl::kSent; }

}  // namespace

CallQsoRow CallQsoRowOf(const LoggedQso& q, const PrintList& list) {
    const QslRowTexts t = RowTexts(q.record, q.record.callSign.view(), list.contains(q.fileIndex, q.recordIndex));
    CallQsoRow row{t.now, t.qsl, t.state, t.date, t.utc, t.mhz, t.mode, {}};
    // Only a CBA value of exactly 1 gives the marker.
    if (q.record.cba == 1) row.remarks = "CBA ";
    const std::string manager(TrimBlanks(q.record.manager.view()));
    if (!manager.empty()) row.remarks += manager + " ";
    row.remarks += std::string(TrimBlanks(q.record.remarks.view()));
    return row;
}

bool AnyCardSent(const std::vector<LoggedQso>& qsos) {
    return std::any_of(qsos.begin(), qsos.end(), [](const LoggedQso& q) { return Sent(q.record); });
}

bool AllBandModesSent(const std::vector<LoggedQso>& qsos, const PrintList& list) {
    // Every band and mode pair that has a card sent.
    std::set<std::pair<int, int>> sent;
    for (const LoggedQso& q : qsos)
        if (Sent(q.record)) sent.emplace(q.record.band, q.record.mode);
    // For example, with 20 m CW sent and a 40 m CW QSO unsent, the result is false. An empty QSO
    // list gives true.
    return std::all_of(qsos.begin(), qsos.end(), [&](const LoggedQso& q) {
        const bool wanted = list.contains(q.fileIndex, q.recordIndex) || !Sent(q.record);
        return !wanted || sent.count({q.record.band, q.record.mode}) > 0;
    });
}

}  // namespace orvane
