// The short log editor's rows: the 15 cells of one QSO and the store of one row, which reads
// the cells back into the record and writes it through the log writer. A cell left as it was
// shown keeps the stored values behind it (reports and numbers, exact frequency, country state).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "edit/EditServices.h"
#include "log/QsoRecord.h"

namespace orvane {

enum class ShortColumn : int {
    Month, Day, Utc, Band, Mode, Call, Sent, Rcvd, Name, Qth, Remarks, Manager, QslSent, QslReceived, Country
};
inline constexpr int kShortColumnCount = 15;
inline constexpr int kShortPageRows = 24;
// What a report cell takes: three characters of report and the whole number behind them.
inline constexpr int kReportCellLength = 3 + 19;

using ShortCells = std::array<std::string, kShortColumnCount>;

namespace editmsg {
inline constexpr std::string_view kCallRequired = "Call required.";
inline constexpr std::string_view kSaveChanges = "Save changes to QSO file ?";
}  // namespace editmsg

// "Jan" ... "Dec" for 1..12, else empty.
std::string_view MonthName(int month);
// The cells of a record; a deleted record gives empty cells.
ShortCells ShortRowCells(const QsoRecord& rec);
// The report cell: the report padded to three characters, then the number.
std::string ReportCellText(std::string_view rst, std::string_view number);

struct ShortStoreResult {
    bool ok = true;
    ShortColumn focus = ShortColumn::Call;
    bool openList = false;  // month or mode: the list opens instead of a message
    bool restored = false;  // a deletion declined: the row shows the stored QSO again
    bool written = false;
};

// Stores the row at position of fileName (position last + 1 appends a new QSO). year: the
// editor's year; continent: the row's continent slot.
ShortStoreResult StoreShortRow(LogEditServices& s, const std::string& fileName, int year, int position,
                               const ShortCells& cells, std::uint8_t continent);

}  // namespace orvane

namespace orvane {

// The short editor's page: the records top..bottom shown in rows 0..bottom - top (rows after
// bottom are empty), position the current record, last + 1 the empty row for a new QSO.
struct ShortPage {
    int last = -1;
    int position = 0;
    int top = 0;
    int bottom = 0;
    int row() const { return position - top; }
};

// The page on opening at position (-1: the last QSO).
ShortPage OpenShortPage(int last, int position);
// The page after moving to newPosition (clamped to 0..last + 1): it scrolls only when the
// position leaves it.
ShortPage ScrollShortPage(ShortPage page, int newPosition);

}  // namespace orvane
