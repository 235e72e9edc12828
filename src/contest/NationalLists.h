// The district, province and county lists of the national contests, as their sponsors
// publish them.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace orvane::exchange {

using CodeList = std::span<const std::string_view>;

extern const std::array<std::string_view, 20> kHaCounties;
extern const std::array<std::string_view, 12> kPaProvinces;
extern const std::array<std::string_view, 102> kOeDistricts;
extern const std::array<std::string_view, 61> kOk1Districts;
extern const std::array<std::string_view, 25> kOk2Districts;
// The Mexican states as the ARRL counts them in its 10-m contest.
extern const std::array<std::string_view, 32> kMexicanStates;

// The Spanish provinces of call area 1..9; empty outside.
CodeList EaProvinces(int area);
// The Italian provinces of an area ("I1".."I0", "IX1", "IN3", "IV3", "IT9", "IS0"); empty when
// the area is unknown.
CodeList ItalianProvinces(std::string_view area);
// The Romanian counties of call area 2..9; empty outside.
CodeList YoCounties(int area);
// The Slovak districts of region 0..8 (region 3 has none); empty outside.
CodeList OmRegion(int region);

}  // namespace orvane::exchange
