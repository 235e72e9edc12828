// Loading the country file at start: a newer delivered "COUNTRY.TXT" that loads cleanly
// replaces the station's own copy "CNTY_OWN.TXT" (the old copy stays as "CNTY_OLD.TXT" and its
// special calls are carried across; calls only the former old copy held join the own copy
// first), then the own copy is parsed, with the old one as a fallback. A new file that does
// not load is refused with its error lines and changes nothing.
#pragma once

#include "country/CountryTables.h"

namespace orvane {

class CountryData;

// True when the tables are loaded; false ends the start.
bool ImportCountryFile(CountryData& data);

// Copies the special calls of the "=S" sections of "CNTY_OLD.TXT" that the tables lack into the
// tables and the special-calls section of "CNTY_OWN.TXT".
void RecoverOwnSpecialCalls(CountryData& data, CountryTables& tables);

}  // namespace orvane
