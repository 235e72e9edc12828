// A contest entry written by another logger in Cabrillo (2.0 or 3.0) taken in as a contest file
// of this program: the contest named by "CONTEST:", the mode and band of the entry's category,
// the year of its first QSO. Every QSO line becomes a record, resolved and scored in file order
// as the contest window scores it, so that the window opened on the file shows the score the
// entry earns. X-QSO lines stay out, as in the sponsor's scoring.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/CabrilloLog.h"
#include "contest/ContestImport.h"
#include "contest/QtcFile.h"
#include "country/CountryTables.h"
#include "log/QsoRecord.h"

namespace orvane {

class FileSystem;
class LogFiles;

// What the entry's header says about the file to make: the mode from "CATEGORY-MODE:" (else from
// the QSOs: one mode class, or MIXED), the band from "CATEGORY-BAND:" where the contest is held
// per band and every QSO is on it (else all bands), the year of the first QSO, private
// numbering. A mode the contest does not offer falls back to one it does. None with a reason when
// the log has no QSO.
std::optional<ContestSelection> CabrilloSelection(const CabrilloLog& log, const ContestDescriptor& contest,
                                                  std::string& reason);

// The records of the QSO lines, in file order: country, continent and zones of the received
// call under the contest's country list, points and multipliers as the contest's checks give
// them (a duplicate at 0 points). uncertain counts the calls without a certain entity.
std::vector<QsoRecord> CabrilloContestRecords(const CabrilloLog& log, const ContestDescriptor& contest,
                                              const CountryTables& tables, long& uncertain);

// The "QTC:" lines of the entry as lines of the contest's QTC file: a QTC the own station
// ("CALLSIGN:") sent, or one it received, with the other station as partner. A line that does
// not read or names the own station on neither side is refused with the reason.
struct CabrilloQtcs {
    std::vector<QtcLine> lines;
    std::vector<std::string> refused;  // "QTC: ...: reason"
};
CabrilloQtcs QtcLinesOfCabrillo(const CabrilloLog& log);

// The QTC file of a contest file just made by an import (and its twin in the backup folder when
// the backup is on), written whole: a QTC file left behind by a contest file of that name that
// is gone no longer counts for the new one. False with the reason when the working file could not
// be written; a failed twin switches the backup off and says so in warning.
bool WriteImportedQtcFile(LogFiles& logs, FileSystem& fs, std::string_view stem, const std::vector<QtcLine>& lines,
                          std::string& error, std::string& warning);

// The QTCs of the entry into the QTC file of the contest file of stem that the import just made
// (contests with QTC traffic only), so that the file scores what the entry claims. The message
// adds to the import's box: the QTCs imported, the lines refused (the first ten named); failed
// when the QTC file could not be written.
struct QtcImportResult {
    long imported = 0;
    long refused = 0;
    bool failed = false;
    std::string message;
};
QtcImportResult ImportCabrilloQtcs(LogFiles& logs, FileSystem& fs, const CabrilloLog& log,
                                   const ContestDescriptor& contest, std::string_view stem);

}  // namespace orvane
