/*
 * Builds, per entity prefix, the union of the CQ and ITU zones of all country-file blocks with
 * that prefix, and adds that union to a resolved call's zones; maritime mobile results get both
 * sets cleared instead.
 */
#include "contest/EntityZones.h"

namespace orvane {

EntityZones::EntityZones(const CountryTables& tables) {
    for (const CountryEntry& e : tables.entries) {
        Sets& s = byPrefix_[e.prefix];
        s.cq |= e.cqZones;
        s.itu |= e.ituZones;
    }
}

void EntityZones::widen(CountryResult& result) const {
    if (result.status == kMaritimeMobile) {
        result.cqZones.reset();
        result.ituZones.reset();
        return;
    }
    const auto it = byPrefix_.find(result.prefix);
    if (it == byPrefix_.end()) return;
    result.cqZones |= it->second.cq;
    result.ituZones |= it->second.itu;
}

}  // namespace orvane
