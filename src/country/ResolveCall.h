// Resolution of a call sign against the country tables: the slash parts, portable and
// maritime suffixes, special calls, the WAE or R150S list, the prefix ranges, the choice of
// the part that names the location, the WPX prefix and the call-area refinements.
#pragma once

#include <string>
#include <string_view>

#include "country/CountryResult.h"
#include "country/CountryTables.h"

namespace orvane {

// countryList: 0 DXCC only, 1 also the WAE list, 2 also the R150S list. context may be null
// (spots, imports): then no hand-picked entity is kept or honoured.
void ResolveCall(const CountryTables& tables, std::string_view call, std::string_view locator, CountryResult& result,
                 int countryList, ResolveContext* context = nullptr);

// Empties every field (status 1) and the override cache of the context.
void ClearResult(CountryResult& result, ResolveContext* context = nullptr);

// The WAE prefix of a European call whose WAE entity differs from its DXCC entity; else empty.
std::string WaeCountryOfCall(const CountryTables& tables, std::string_view call);

// Fills the result from an entry, as a hand-picked or resolved entity shows it.
void TakeEntry(const CountryTables& tables, int entry, CountryResult& result);

// Bearing and distance of every entry from the own station: from the own locator when valid,
// else from the own country's entry and the resolved own call. Entries of the own country get
// 0 and 0.
void ComputeEntryBearings(CountryTables& tables, std::string_view ownLocator, std::string_view ownCountryPrefix,
                          std::string_view ownCall);

}  // namespace orvane
