// What the log store asks of the country module: the prefix replacement applied when a record
// is validated and the WAE country filled in when a record is written. Until the country
// data are loaded the null hooks change nothing.
#pragma once

#include <string>

#include "base/CountedString.h"

namespace orvane {

struct QsoRecord;

class CountryHooks {
public:
    virtual ~CountryHooks() = default;
    // May rewrite an old country prefix to its current form.
    virtual void replacePrefix(CountedString<7>& country) const = 0;
    // The WAE country of the record's call, or empty.
    virtual std::string waeCountry(const QsoRecord& rec) const = 0;
};

class NullCountryHooks final : public CountryHooks {
public:
    void replacePrefix(CountedString<7>&) const override {}
    std::string waeCountry(const QsoRecord&) const override { return {}; }
};

}  // namespace orvane
