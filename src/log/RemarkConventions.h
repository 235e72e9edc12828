// Notes in the remarks that the log keeps in their own fields: "CBA" (QSL direct) and
// "VIA " or "QSL " followed by the QSL manager, a "!" behind it marking the manager as sure.
#pragma once

namespace orvane {

struct QsoRecord;

void ApplyRemarkConventions(QsoRecord& rec);

}  // namespace orvane
