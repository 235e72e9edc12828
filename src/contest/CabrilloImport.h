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
#include "contest/SelectContestModel.h"
#include "country/CountryTables.h"
#include "log/QsoRecord.h"

namespace orvane {

class FileSystem;
class LogFiles;

namespace importmsg {
inline constexpr std::string_view kExisting =
    "Contest file already existing - merging not supported.\r\nChange contest name.";
std::string Imported(long count, std::string_view stem);  // count + " QSOs into file " + stem + " imported."
std::string Uncertain(long count);  // the line about uncertain country determinations
}  // namespace importmsg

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

struct ContestImportResult {
    bool ok = false;
    long imported = 0;
    std::string fileName;  // stem + ".ORV"
    std::string message;   // the final box, or why nothing was written
};

// Writes the records into the new contest file of the selection, entered in the table of known
// files, its twin made when the backup is on. An existing file is refused (nothing is merged).
// A failed write leaves the records written before it; the message says so.
ContestImportResult WriteNewContestFile(LogFiles& logs, FileSystem& fs, const ContestSelection& selection,
                                        std::vector<QsoRecord>& records);

}  // namespace orvane
