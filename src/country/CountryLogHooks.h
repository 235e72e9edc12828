// What the log store asks of the country data: the current form of an old country prefix when
// a record is read, and the WAE country of a call when a record is written.
#pragma once

#include <memory>

#include "log/CountryHooks.h"

namespace orvane {

class CountryData;

class CountryLogHooks final : public CountryHooks {
public:
    explicit CountryLogHooks(std::shared_ptr<CountryData> data) : data_(std::move(data)) {}
    void replacePrefix(CountedString<7>& country) const override;
    std::string waeCountry(const QsoRecord& rec) const override;

private:
    std::shared_ptr<CountryData> data_;
};

}  // namespace orvane
