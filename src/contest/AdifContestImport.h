// Contests exported by another logger as ADIF, one contest file per contest: the records are
// grouped by their CONTEST_ID (not by runs of equal remarks, which a comment or two interleaved
// contests would split into groups that can no longer be imported), those without one into
// the group "???". Each group becomes a new contest file, its records resolved and scored in
// file order as the contest window scores them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ExchangeCheck.h"
#include "contest/ContestImport.h"
#include "country/CountryTables.h"
#include "exchange/AdifImport.h"
#include "exchange/AdifReader.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr std::string_view kNoContestGroup = "???";

struct AdifContestGroup {
    std::string key;                  // the CONTEST_ID as written, upper case; "???" without one
    std::vector<QsoRecord> records;   // in file order
    std::string ownCall, ownLocator;  // STATION_CALL (else OPERATOR) and MY_GRIDSQUARE of its first record
};

struct AdifContestRead {
    std::vector<AdifContestGroup> groups;  // in the order of their first record
    std::vector<std::string> skipped;      // message and record text of each skipped record
    bool aborted = false;                  // the user ended it at a faulty record
};

// Reads ADIF text (a UTF-8 file is recognised) and groups its QSOs. A faulty record asks
// onError (the "ADIF input error in line:" question); Abort ends the reading with nothing taken.
// The whole exchanges of SRX_STRING and STX_STRING, where given, are the received and sent numbers.
AdifContestRead ReadAdifContests(std::string_view text, const AdifReadContext& context,
                                 const std::function<AdifErrorAnswer(const std::string& question)>& onError);

// The records of a group as contest QSOs: the received call resolved under the contest's
// country list (an uncertain one keeps a country the file gave by DXCC number, else has none and
// is counted), remarks emptied, a VHF contest's short received number followed by the locator,
// then points and multipliers as the contest's checks give them against the own station.
std::vector<QsoRecord> AdifContestRecords(const AdifContestGroup& group, const ContestDescriptor& contest,
                                          const OwnStation& own, const CountryTables& tables, long& uncertain);

// The own station of a group: its own call (else fallbackCall) resolved, its locator.
OwnStation OwnStationOfGroup(const AdifContestGroup& group, const ContestDescriptor& contest,
                             const CountryTables& tables, std::string_view fallbackCall);

}  // namespace orvane
