/*
 * Answers country questions from the loaded country tables in three ways: a prefix is looked up to
 * its table entry, a call is resolved by ResolveCall, and an ADIF DXCC number is mapped through
 * the ADIF table. Each lookup fetches the tables from the CountryData at the moment of the call.
 * FirstZone reduces every zone set to one zone number. CountryConversion answers nullopt to every
 * question while it holds no data, and its resolveCall goes through ResolveCallCountry.
 */
#include "exchange/CountryLookups.h"

#include "country/CountryData.h"
#include "country/ResolveCall.h"

namespace orvane {

namespace {

// The lowest zone number set, starting at 1 so bit 0 never counts; 0 when no zone from 1 up is
// set. For example, bits 14 and 15 set gives 14.
template <class Bits>
std::uint8_t FirstZone(const Bits& zones) {
    for (std::size_t z = 1; z < zones.size(); ++z)
        if (zones.test(z)) return static_cast<std::uint8_t>(z);
    return 0;
}

}  // namespace

std::optional<ConversionCountry::Zones> CountryConversion::entityOfPrefix(const std::string& prefix) const {
    if (!data_) return std::nullopt;
    auto tables = data_->tables();
    int entry = tables->FindEntryByPrefix(prefix);
    // Entry 0 is FindEntryByPrefix's answer for an unknown prefix.
    if (entry == 0) return std::nullopt;
    const CountryEntry& e = tables->entry(entry);
    return Zones{e.prefix, FirstZone(e.cqZones), FirstZone(e.ituZones)};
}

std::optional<ConversionCountry::Zones> CountryConversion::resolveCall(const std::string& call) const {
    if (!data_) return std::nullopt;
    auto resolved = ResolveCallCountry(*data_, call);
    if (!resolved) return std::nullopt;
    return Zones{resolved->prefix, resolved->cq, resolved->itu};
}

int DxccOfPrefix(const CountryData& data, std::string_view prefix) {
    auto tables = data.tables();
    int entry = tables->FindEntryByPrefix(prefix);
    return entry == 0 ? 0 : tables->entry(entry).adifCode;
}

std::optional<AdifEntity> EntityOfDxcc(const CountryData& data, int dxcc) {
    auto tables = data.tables();
    // Index 0 and indexes past the table's end have no entity. A slot that holds 0 below is also
    // empty.
    if (dxcc < 1 || dxcc >= static_cast<int>(tables->adifTable.size())) return std::nullopt;
    int entry = tables->adifTable[static_cast<std::size_t>(dxcc)];
    if (entry == 0) return std::nullopt;
    const CountryEntry& e = tables->entry(entry);
    // The prefix is cut to its first seven characters.
    return AdifEntity{e.prefix.substr(0, 7), e.continent};
}

std::optional<ResolvedCountry> ResolveCallCountry(const CountryData& data, const std::string& call) {
    auto tables = data.tables();
    CountryResult result;
    ResolveCall(*tables, call, {}, result, 0);
    // Only the two certain statuses pass, and even they need a non-empty prefix.
    if ((result.status != kResolved && result.status != kResolvedPortable) || result.prefix.empty()) return std::nullopt;
    return ResolvedCountry{result.prefix, result.continent, FirstZone(result.cqZones), FirstZone(result.ituZones)};
}

}  // namespace orvane
