// The country questions other subsystems ask, answered from the loaded country data: for the
// conversion of older logs and for the ADIF reader and writer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/AdifImport.h"
#include "exchange/AdifReader.h"
#include "log/OldLogConversion.h"

namespace orvane {

class CountryData;

class CountryConversion final : public ConversionCountry {
public:
    explicit CountryConversion(std::shared_ptr<const CountryData> data) : data_(std::move(data)) {}
    std::optional<Zones> entityOfPrefix(const std::string& prefix) const override;
    std::optional<Zones> resolveCall(const std::string& call) const override;

private:
    std::shared_ptr<const CountryData> data_;
};

// The ADIF DXCC number of the entity with this prefix; 0 when none.
int DxccOfPrefix(const CountryData& data, std::string_view prefix);
std::optional<AdifEntity> EntityOfDxcc(const CountryData& data, int dxcc);
// The entity of a call when the resolution is certain (resolved, or resolved through a portable part).
std::optional<ResolvedCountry> ResolveCallCountry(const CountryData& data, const std::string& call);

}  // namespace orvane
