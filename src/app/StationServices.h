// The narrow services of each subsystem, built from the station's tables and settings, and
// the station's own forms of the core functions that take them.
#pragma once

#include <string>

#include "contest/ContestEntryController.h"
#include "edit/EditServices.h"
#include "edit/GroupModify.h"
#include "exchange/AdifImport.h"
#include "log/OldLogConversion.h"
#include "qso/OwnNotes.h"
#include "qso/QsoEntryController.h"

namespace orvane {

class Station;

OldLogServices OldLogServicesOf(Station& station);
OwnNotesServices OwnNotesServicesOf(Station& station);
QsoEntryServices QsoEntryServicesOf(Station& station);
// The contest windows' entry (HF and VHF alike) with the station's own values.
ContestEntryServices ContestEntryServicesOf(Station& station, const CountryTables& tables);
LogEditServices LogEditServicesOf(Station& station);
GroupModifyServices GroupModifyServicesOf(Station& station);
// Countries from the station's country file when it is loaded; every appended QSO into the
// worked index and the statistics.
AdifImportServices AdifImportServicesOf(Station& station);

// The import of the station's menu and of orvane-cli: countries from its country file,
// duplicates through its worked index, which must hold the logs already (the start-up loader
// has finished), every appended QSO into the index and the statistics.
AdifImportResult ImportAdif(Station& station, const std::string& path, const AdifImportOptions& options,
                            AdifImportUi& ui);


}  // namespace orvane
