// The contest log editor without its grid: the 16 cells of a contest QSO, the store of one row
// (read back into the record over the stored one, so that the fields the grid does not show
// survive, and written through the log editors' store), the recalculation of points and
// multipliers with the contest's checks, the duplicate rule, the cross check of received
// exchanges and the search for a call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ExchangeCheck.h"
#include "log/QsoRecord.h"

namespace orvane {

class Messages;
struct LogEditServices;
class CountryTables;

enum class ContestColumn : int {
    Month, Day, Utc, Band, Mode, Call, RstSent, NrSent, RstRcvd, NrRcvd, Multi1, Multi2, Points, QslSent, QslRcvd, Country
};
inline constexpr int kContestColumnCount = 16;
inline constexpr int kContestEditRows = 24;
using ContestCells = std::array<std::string, kContestColumnCount>;

namespace conteditmsg {
inline constexpr std::string_view kSaveChanges = "Save changes to contest file ?";
inline constexpr std::string_view kOpenFailed = "Open of contest file failed !\r\nExit program, check files and try again.";
inline constexpr std::string_view kChooseCountry = "Choose country !";
inline constexpr std::string_view kCountryOk = "Country ok ?";
inline constexpr std::string_view kRenameQuestion = "Rename checklog to scored contest?";
inline constexpr std::string_view kRenameExisting = "Renaming to existing file prohibited.";
inline constexpr std::string_view kRenameCheckLog = "Renaming to (other) checklog useless.";
// "======== Double QSO ========\r\n" and the earlier QSO.
std::string DoubleQso(const QsoRecord& earlier);
}  // namespace conteditmsg

// The cells of a record; a deleted record gives an empty row.
ContestCells ContestRowCells(const QsoRecord& record);

struct ContestStoreResult {
    bool ok = true;
    ContestColumn focus = ContestColumn::Call;
    bool openList = false;  // month or mode: the list opens instead of a message
    bool restored = false;  // a deletion declined: the row shows the stored QSO again
    bool written = false;
};

// Stores the row at position of the contest file (last + 1 appends). year: the stem's year (the
// day must exist in that month); continent: the row's hidden continent. Unchanged rows are not
// written; an emptied row asks "Save changes to contest file ?" first.
ContestStoreResult StoreContestRow(LogEditServices& s, const std::string& fileName, int year, int position,
                                   const ContestCells& cells, std::uint8_t continent);

// The earlier QSO of the file that makes records[index] a duplicate: the same first 11
// characters of the call on the same band, in the same mode class where the contest counts per
// mode class, in the same record mode where the contest says so; in contests that count a
// station again after 3 hours, only one less than 3 hours before.
std::optional<std::size_t> EarlierDuplicate(const std::vector<QsoRecord>& records, std::size_t index,
                                            const ContestDescriptor& contest);

// One row recalculated: what stopped it, if anything.
enum class RecalcStop { None, Skipped, Country, Message, Duplicate };
struct RecalcResult {
    RecalcStop stop = RecalcStop::None;
    std::string message;
};

// The record at index of records (updated in place): the call resolved under the contest's list
// ("Choose country !" with an empty country, "Country ok ?" with one when the resolution is
// uncertain), entity, continent and zones taken, the check routine run (phase 2, then 3), the
// duplicate rule applied (the box names the earlier QSO, the points become 0). Boxes go to
// messages; a check message is shown as an error.
RecalcResult RecalculateRecord(std::vector<QsoRecord>& records, std::size_t index, const CheckContext& context,
                               const CountryTables& tables, Messages& messages);

// Two received exchanges of one station that cannot both be right: the sent exchanges equal and
// all digits while the received differ; one all digits and the other not; or their parts from
// the first non-digit on differ.
bool ReceivedMismatch(std::string_view sentA, std::string_view rcvdA, std::string_view sentB, std::string_view rcvdB);

struct CrossCheckHit {
    std::size_t row = 0;              // the row being checked
    std::string title;                // "Correct rcvd nr of  " + call
    std::vector<std::string> lines;   // sorted: "mm/dd hh:mm - rcvd nr: ..."
    std::vector<std::size_t> places;  // the QSO of each line
};
// From row from on: the first station whose QSOs at or after the row received mismatching
// exchanges; none when the file has no more.
std::optional<CrossCheckHit> NextCrossCheck(const std::vector<QsoRecord>& records, std::size_t from);

// The first QSO from `from` on (or back) whose call holds the text; none when there is none.
std::optional<std::size_t> FindCall(const std::vector<QsoRecord>& records, std::size_t from, std::string_view text,
                                    bool forward);

}  // namespace orvane
