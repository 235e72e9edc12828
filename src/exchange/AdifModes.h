// The ADIF mode enumeration: its modes and the submodes that belong to each. A log says
// "FT4" as MODE MFSK with SUBMODE FT4; older files put a submode into MODE ("PSK31").
#pragma once

#include <string_view>

namespace orvane {

struct AdifModeName {
    bool known = false;
    // The MODE a submode belongs to; empty when the name is a MODE itself (or not known).
    std::string_view parent;
};

// What ADIF says of a name (upper case): a mode, a submode of some mode, or nothing it knows.
AdifModeName LookUpAdifMode(std::string_view upperName);

}  // namespace orvane
