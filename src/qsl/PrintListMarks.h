// What the "Print QSLs" window shows and marks for one call of the print list: the QSOs of the
// call with their QSL state, and whether the call already had cards ("Mark if any card already
// sent", "Mark if all bands/modes already sent"), so that such lines can be removed at once.
#pragma once

#include <string>
#include <vector>

#include "qsl/PrintList.h"
#include "qsl/QslMarking.h"

namespace orvane {

// One row of "List of all QSOs for selected call:": "Now", "QSL", the received state, date,
// time, band, mode, and "CBA " for a direct card, the manager and the remarks.
struct CallQsoRow {
    std::string now, qsl, state, date, utc, mhz, mode, remarks;
};
CallQsoRow CallQsoRowOf(const LoggedQso& qso, const PrintList& list);

// At least one QSO of the call has a card sent.
bool AnyCardSent(const std::vector<LoggedQso>& qsos);
// Every band and mode of the call's QSOs that still want a card (on the list, or not sent) has
// a QSO with a card sent already.
bool AllBandModesSent(const std::vector<LoggedQso>& qsos, const PrintList& list);

}  // namespace orvane
