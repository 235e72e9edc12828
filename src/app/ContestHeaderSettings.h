// The contest header values kept in the settings: the contest area of the operator section.
#pragma once

#include "app/Settings.h"
#include "contest/ContestHeader.h"

namespace orvane {

StoredContestHeader ContestHeaderOf(const OperatorSection& section);
// Written into the section's contest area; saved with the settings.
void StoreContestHeader(OperatorSection& section, const StoredContestHeader& stored);

}  // namespace orvane
