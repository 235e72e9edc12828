// The import of a REG1TEST ("EDI") entry into a new contest file: the header read into the
// values of the export's header, every QSO line into a record of the log's band (serial number
// and locator as the VHF window stores them, the points as the station claimed them), and what
// is wrong with the file named line by line. Nothing of an existing contest file is touched.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ContestHeader.h"
#include "contest/ContestScoring.h"
#include "log/QsoRecord.h"

namespace orvane {

class CountryTables;
class FileSystem;
class LogFiles;

// Whether a text is an EDI file: it starts with "[REG1TEST" (also with the letter I for the
// digit 1, as some writers spell it), after a byte-order mark and blank lines.
bool IsEdiText(std::string_view text);

struct EdiLog {
    struct Line {
        int number = 0;  // 1-based line of the file
        std::vector<std::string> fields;
    };
    std::map<std::string, std::string> header;  // key as written, value (first one kept)
    std::vector<std::string> remarks;
    std::vector<Line> qsos;
    int declared = -1;  // "[QSORecords;N]"; -1 when missing
    std::string value(std::string_view key) const;
};

// Reads the sections of an EDI text; faults go to the list, nothing is refused here.
EdiLog ReadEdi(std::string_view text, std::vector<std::string>& faults);

// The record band of a "PBand=" value ("144 MHz", "145", "432MHz", "1,3 GHz", "2M", "70CM");
// the unknown band when it names none.
int EdiBandOf(std::string_view text);

// The header values an export of the entry writes back: the REG1TEST keys in the fields of the
// header window.
ContestHeaderValues EdiHeaderValues(const EdiLog& log);

struct EdiRecordContext {
    int band = kUnknownBand;
    int century = 2000;       // of the yymmdd dates
    std::string ownLocator;   // "PWWLo=": the sent exchange carries it
    const CountryTables* tables = nullptr;  // the worked entity (multiplier 1); may be null
    int countryList = 0;
};
// One QSO line as the contest file keeps it; none with the fault when the line does not read.
std::optional<QsoRecord> EdiRecord(const EdiLog::Line& line, const EdiRecordContext& context, std::string& fault);

// The contest an entry is taken into: the one named (a VHF contest of the catalogue), else the
// IARU Region 1 contest of the log's band; none with the reason.
const ContestDescriptor* EdiContest(const EdiLog& log, std::string_view name, std::string& error);

// The entry scored as the contest window scores it: the own station of "PCall=" at "PWWLo=",
// every QSO line through the contest's checks (points by distance), duplicates at 0.
struct EdiScore {
    std::unique_ptr<ContestScorer> scorer;
    std::vector<QsoRecord> records;  // as scored
    std::vector<ScoredQso> scored;
    std::vector<std::string> faults;
};
EdiScore ScoreEdi(const EdiLog& log, const ContestDescriptor& contest, const CountryTables& tables);

struct EdiImportRequest {
    std::string text;
    std::string contestName;  // a catalogue name or file code; empty: the IARU contest of the band
    const CountryTables* tables = nullptr;
};

struct EdiImportResult {
    bool ok = false;
    std::string fileName;  // the contest file written
    long qsos = 0, skipped = 0;
    std::vector<std::string> faults;  // "Line 12: ..." and faults of the whole file
    std::string error;                // why nothing was imported
    ContestHeaderValues header;
};

EdiImportResult ImportEdi(LogFiles& logs, FileSystem& fs, const EdiImportRequest& request);

}  // namespace orvane
