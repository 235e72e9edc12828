/*
 * Reads and writes the contest header in the area of an operator section's kept bytes that the
 * layout names "contestSettings".
 */
#include "app/ContestHeaderSettings.h"

#include <span>

namespace orvane {

namespace {
constexpr SettingsField kArea = FieldOf(layout::kSection, "contestSettings");
static_assert(kArea.size == kContestAreaSize);
}  // namespace

StoredContestHeader ContestHeaderOf(const OperatorSection& section) {
    // A section too short to hold the whole area reads as a default header.
    if (section.kept.size() < kArea.offset + kArea.size) return {};
    return ReadContestArea(std::span<const std::uint8_t>(section.kept).subspan(kArea.offset, kArea.size));
}

void StoreContestHeader(OperatorSection& section, const StoredContestHeader& stored) {
    // Any other size is first replaced by zeros of the full section size, which drops the bytes it
    // held.
    if (section.kept.size() != kOperatorSectionSize) section.kept.assign(kOperatorSectionSize, 0);
    WriteContestArea(std::span<std::uint8_t>(section.kept).subspan(kArea.offset, kArea.size), stored);
}

}  // namespace orvane
