/*
 * Connects the log store to the country tables: old prefixes are translated in place, and the WAE
 * country comes from the call sign.
 */
#include "country/CountryLogHooks.h"

#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "log/QsoRecord.h"

namespace orvane {

void CountryLogHooks::replacePrefix(CountedString<7>& country) const {
    std::string prefix = country.str();
    std::string before = prefix;
    data_->tables()->TranslatePrefix(prefix);
    // The record is rewritten only when translation changed the prefix.
    if (prefix != before) country.assign(prefix);
}

std::string CountryLogHooks::waeCountry(const QsoRecord& rec) const {
    return WaeCountryOfCall(*data_->tables(), rec.callSign.str());
}

}  // namespace orvane
