// What every import of contest QSOs shares: the contest file the imported QSOs make (contest,
// mode, band and year chosen from the QSOs), and the writing of that new file, which never
// merges into an existing one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ExchangeCheck.h"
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

// The file a list of QSOs makes for the contest: wantedMode (a contest mode, -1 for none) else
// the mode of the QSOs (one mode class, else MIXED), falling back to MIXED or the first mode the
// contest offers; wantedBand (a contest band, -1 for none) where the contest is held per band and
// every QSO is on it, else all bands (a contest of one band: its band); the year of the first
// QSO; for a contest held several times a year the period of the first QSO's month; private
// numbering. None with the reason when there is no QSO or the contest is a check log.
std::optional<ContestSelection> ImportSelection(const ContestDescriptor& contest, const std::vector<QsoRecord>& records,
                                                int wantedMode, int wantedBand, std::string& reason);

struct ContestImportResult {
    bool ok = false;
    long imported = 0;
    std::string fileName;  // stem + ".ORV"
    std::string message;   // the final box, or why nothing was written
};

// Writes the records into the new contest file of the selection, entered in the table of known
// files, its twin made when the backup is on, in one append: a failed write leaves the file
// without any of them. An existing file is refused (nothing is merged).
ContestImportResult WriteNewContestFile(LogFiles& logs, FileSystem& fs, const ContestSelection& selection,
                                        std::vector<QsoRecord>& records);

// The records as contest QSOs, in order: the call resolved under the contest's country list
// (a certain entity gives country, continent and a zone the entity has only one of; an uncertain
// one keeps a country the source gave, else leaves none and is counted in uncertain), then the
// points and multipliers the contest's checks give against the own station, as the contest
// window gives them when the QSOs are logged in this order (a duplicate at 0 points).
void ScoreImportedRecords(std::vector<QsoRecord>& records, const ContestDescriptor& contest, const OwnStation& own,
                          const CountryTables& tables, long& uncertain);

// The one zone of a set, else 0: what a record keeps without guessing.
template <typename Bits>
std::uint8_t OnlyZone(const Bits& zones) {
    if (zones.count() != 1) return 0;
    for (std::size_t z = 0; z < zones.size(); ++z)
        if (zones.test(z)) return static_cast<std::uint8_t>(z);
    return 0;
}

}  // namespace orvane
