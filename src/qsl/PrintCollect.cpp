/*
 * Fills the print list with the QSOs of a date range that pass the selection. It walks the log
 * files the table puts in the period, then each QSO of those files. A QSO passes only if its date
 * is in range, its choice and print mark allow it, and the operator fits. The other QSOs of the
 * same call are then consulted through the worked index: a "never" mark or a card already sent on
 * that band and mode can still exclude it. Those lookups are cached per call, so each call's QSOs
 * are read once per collect.
 */
#include "qsl/PrintCollect.h"

#include <cmath>
#include <map>
#include <set>

#include "base/TextHelpers.h"
#include "log/LogFiles.h"
#include "platform/Paths.h"
#include "qsl/QslMarking.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// Values of the print-mark bits (qsl::kPrintMarkMask). Print is what MarkedPrint collects, NoPrint
// excludes only its own QSO, and Never excludes every QSO of the call.
constexpr std::uint8_t kMarkPrint = 1, kMarkNoPrint = 2, kMarkNever = 3;

// What the other QSOs of a call say about a new card for it.
struct CallCards {
    bool never = false;                           // one is marked "N"
    std::set<std::pair<int, int>> sentBandModes;  // (band, mode) of QSOs with a card sent
};

}  // namespace

CollectResult CollectPrintList(LogFiles& logs, FileSystem& fs, const WorkedIndex& worked, const CollectSelection& sel,
                               PrintList& list) {
    CollectResult result;
    list.clear();
    // Both ends are floored to whole days. The file period ends one day after last, so a file
    // covering the last day is still included.
    const DateTimeValue first = std::floor(sel.begin), last = std::floor(sel.end);
    const Period period{first, last + 1};
    // Also applied when reading a call's other QSOs, so with onlyCurrentOperator only that
    // operator's QSOs can block a card.
    auto ofOperator = [&](const QsoRecord& r) {
        return !sel.onlyCurrentOperator || TrimBlanks(r.op.view()) == TrimBlanks(sel.currentOperator);
    };
    // Every QSO of a call is read once per collect.
    std::map<std::string, CallCards> calls;
    auto cardsOf = [&](const std::string& call) -> const CallCards& {
        // try_emplace reports whether the call is new; only a new call triggers reading its QSOs.
        auto [it, fresh] = calls.try_emplace(call);
        if (!fresh) return it->second;
        for (const WorkedEntry& e : worked.CollectWorked(call, false)) {
            QsoRecord r;
            if (!ReadLoggedQso(logs, e.fileIndex, e.recordIndex, r)) continue;
            // The record's own call is compared because the index may return other calls; QSOs
            // that cannot be read are skipped.
            if (TrimBlanks(r.callSign.view()) != call || !ofOperator(r)) continue;
            if ((r.qslFlags & qsl::kPrintMarkMask) == kMarkNever) it->second.never = true;
            if (r.qslFlags & qsl::kSent) it->second.sentBandModes.insert({r.band, r.mode});
        }
        return it->second;
    };
    for (int t = 1; t <= logs.table().count(); ++t) {
        const std::string name = logs.table().at(t).name;
        if (name.empty() || !logs.FileInPeriod(t, period)) continue;
        // Files whose name starts with "LOG_" (any case) count as yearly logs; all others count as
        // contest files.
        const bool yearly = UpperText(name).rfind("LOG_", 0) == 0;
        if (yearly ? !sel.normal : !sel.contest) continue;
        std::string error;
        logs.ForEachQso(
            t, ResolveNoCase(fs, logs.dataDirectory(), name), error,
            [&](const QsoRecord& r, int table, int index) {
                const DateTimeValue date = EncodeDate(r.date.year, r.date.month, r.date.day);
                // The file-level period check is coarse; each QSO's own date decides.
                if (date < first || date > last) return;
                const int mark = r.qslFlags & qsl::kPrintMarkMask;
                const bool sent = r.qslFlags & qsl::kSent;
                switch (sel.choice) {
                    case CollectChoice::MarkedPrint:
                        if (mark != kMarkPrint) return;
                        break;
                    case CollectChoice::NotSentForBandOrMode:
                    case CollectChoice::NotSent:
                        // Both "not sent" choices drop a QSO with a card sent; the band-and-mode
                        // choice then also looks at the call's other QSOs below.
                        if (sent) return;
                        break;
                    case CollectChoice::All: break;
                }
                if (!ofOperator(r) || mark == kMarkNoPrint || mark == kMarkNever) return;
                const std::string call(TrimBlanks(r.callSign.view()));
                // Looked up only after the cheaper checks, so calls whose QSOs all fail them are
                // never read.
                const CallCards& cards = cardsOf(call);
                if (cards.never) return;
                if (sel.choice == CollectChoice::NotSentForBandOrMode && cards.sentBandModes.count({r.band, r.mode}))
                    return;
                // add returns false when the list is full; such QSOs are not counted as collected.
                if (list.add(PrintRequestOf(r, table, index))) ++result.collected;
            },
            false);
    }
    result.skipped = list.skipped();
    if (result.skipped > 0)
        result.message = std::to_string(result.collected) + " QSOs collected. List full. \r\n" +
                         std::to_string(result.skipped) + " QSOs skipped.";
    return result;
}

}  // namespace orvane
