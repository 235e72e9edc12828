// A typed band label or frequency into the band and frequency of a record.
#pragma once

#include <string_view>

#include "base/Messages.h"
#include "log/QsoRecord.h"

namespace orvane {

// Sets Band and Frequency of the record from a typed band label or frequency. A frequency
// outside every band gives band 17: with quiet the result is false; otherwise the user is
// warned and OK keeps it (true) while Retry asks for the field again (false).
bool BandFromText(std::string_view text, QsoRecord& record, bool quiet, Messages& messages);

}  // namespace orvane
