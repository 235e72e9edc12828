// IOTA references ("EU-005"): a continent index 0..6 (EU, AS, AF, NA, SA, OC, AN) and a
// number 1..300; number 0 with continent 0 is the no-IOTA pair.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct IotaRef {
    std::uint16_t number = 0;
    std::uint8_t continent = 0;
    bool operator==(const IotaRef&) const = default;
};

// "EU-005": more than 3 characters, "-" third, a known code, characters 4 to 6 a number 1..300.
std::optional<IotaRef> ParseIota(std::string_view text);
std::string IotaText(const IotaRef& ref);

struct IotaMatch {
    IotaRef ref;
    std::size_t position = 0;  // where the reference starts in the text
    std::size_t length = 0;
};

// The first reference written in a text: a continent code, "-" and a three-digit number 1..300,
// standing as a word of its own.
std::optional<IotaMatch> FindIotaInText(std::string_view text);

}  // namespace orvane
