// Notes in the remarks that the log keeps in their own fields: "CBA" (QSL direct) and
// "VIA " or "QSL " followed by the QSL manager, a "!" behind it marking the manager as sure.
// A satellite QSO keeps its mode on the air (FM, SSB, FT8) and carries the word "SAT" in its
// remarks, which the ADIF export writes as the satellite propagation again.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

struct QsoRecord;

void ApplyRemarkConventions(QsoRecord& rec);

// The satellite mark: "SAT" as a blank-separated word of the remarks (any case).
inline constexpr std::string_view kSatelliteMark = "SAT";
bool HasSatelliteMark(std::string_view remarks);
// The remarks with the mark in front, or behind the first word when that word names the mode
// (the "other" mode); unchanged when they carry it already.
std::string WithSatelliteMark(std::string_view remarks, bool firstWordIsMode);

}  // namespace orvane
