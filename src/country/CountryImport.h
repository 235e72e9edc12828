// Loading the country file at start: a newer delivered "COUNTRY.TXT" replaces the station's
// own copy "CNTY_OWN.TXT" (the old copy stays as "CNTY_OLD.TXT" and its special calls are
// carried across), then the own copy is parsed, with the old one as a fallback.
#pragma once

#include "country/CountryTables.h"

namespace orvane {

class CountryData;

// True when the tables are loaded; false ends the start.
bool ImportCountryFile(CountryData& data);

// Copies the special calls after the "=S" line of "CNTY_OLD.TXT" that the tables lack into the
// tables and the end of "CNTY_OWN.TXT".
void RecoverOwnSpecialCalls(CountryData& data, CountryTables& tables);

}  // namespace orvane
