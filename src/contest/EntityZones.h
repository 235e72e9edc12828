// The zones of whole entities. The country file splits a large entity into blocks of one zone
// each (the W call areas, the Russian oblasts); a call resolves to its block, but a station
// may send any zone of its entity (a W3 call living in zone 4). The zone checks of the
// contests test against the entity's set; a maritime mobile station may be in any zone.
#pragma once

#include <string>
#include <unordered_map>

#include "country/CountryResult.h"
#include "country/CountryTables.h"

namespace orvane {

class EntityZones {
public:
    explicit EntityZones(const CountryTables& tables);
    // Replaces the block's zones of a resolution by those of its entity (none for /MM).
    void widen(CountryResult& result) const;

private:
    struct Sets {
        CqZoneSet cq;
        ItuZoneSet itu;
    };
    std::unordered_map<std::string, Sets> byPrefix_;
};

}  // namespace orvane
