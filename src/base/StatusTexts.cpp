/*
 * Formats a lone date or time through the UTC texts, with the other half left empty.
 */
#include "base/StatusTexts.h"

namespace orvane {

std::string StatusDateText(const CivilDate& date) { return UtcDateText({date, {}}); }

std::string StatusTimeText(const CivilTime& time) { return UtcTimeText({{}, time}); }

}  // namespace orvane
