// A contest logged in fixed columns by another program ("Import ASCII file"): a mask of letters
// laid over each line says which field each column belongs to, as for the yearly logs, with the
// contest's own letters: B band in metres, H MHz or kHz, O mode, DD day, MM month, hh hour, mm
// minute, C call, S and R the reports, s and r the sent and received numbers, x X P the QSL
// marks. Lines that do not read stay for correction; the others make a new contest file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/SelectContestModel.h"
#include "country/CountryTables.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr std::string_view kDefaultContestMask = "BB   MMDD hhmm CCCCCCCCCCCC SSS sssssss RRR rrrrrrr";
inline constexpr std::size_t kContestMaskLength = 100;
inline constexpr std::size_t kContestImportLines = 100000;

namespace asciimsg {
inline constexpr std::string_view kLetters1 =
    " B... Meter  |  H... MHz or kHz  |  O... Mode |  DD Day  |  MM Month  |  hh hour  |  mm min  |  C... Call  |  "
    "S... Sent RST  |  R... Rcvd RST ";
inline constexpr std::string_view kLetters2 =
    " s... sent Nr  |  r... rcvd Nr  |  x qsl sent  |  X qsl rcvd  |  P print qsl ";
inline constexpr std::string_view kTooBig = "Input file too big.\r\nSplit to files < 100000 lines.";
// count + " lines imported.\r\nCheck skipped lines listed in File input field."
std::string Imported(long count);
}  // namespace asciimsg

// One line as a QSO of the target contest in the given year; none when the line is skipped: a
// band that is no contest band (a frequency in MHz may have decimals: "3.795" is 80 m), no mode
// (without an O column the contest's mode; a MIXED contest needs the column), an impossible date
// or time, no call, a report that is no number from 1 to 599 (an empty one is "599", "59" in
// phone, unless the contest keeps reports empty).
std::optional<QsoRecord> ReadContestLine(std::string_view line, std::string_view mask, const ContestSelection& target,
                                         int year);

struct ContestLinesRead {
    bool tooBig = false;                // more lines than an import takes: nothing read
    std::vector<QsoRecord> records;     // the lines read, in order
    std::vector<std::string> skipped;   // the lines left, in order
};

// Every line; a file of more than 100000 lines is refused before any line is read.
ContestLinesRead ReadContestLines(const std::vector<std::string>& lines, std::string_view mask,
                                  const ContestSelection& target, int year);

// The QSOs read made contest QSOs of the contest: a sent exchange the line left empty filled as
// the contest window proposes it when it starts (the own zone, "001" ...), then the calls resolved
// and the QSOs scored in order against the own station (ScoreImportedRecords).
void PrepareContestLines(std::vector<QsoRecord>& records, const ContestDescriptor& contest, std::string_view ownCall,
                         const CountryTables& tables, long& uncertain);

}  // namespace orvane
