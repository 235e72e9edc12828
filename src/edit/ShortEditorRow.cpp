/*
 * Converts between a QSO record and the cells of one short-editor row, stores an edited row back
 * into a log file, and keeps a page of kShortPageRows rows around the current record.
 * ShortRowCells renders a record. StoreShortRow parses the cells, starting from the stored record
 * when there is one. It compares each cell with what ShortRowCells shows for that stored record,
 * so values a cell cannot show exactly survive an unchanged cell. Writing, or declining to write,
 * is left to FinishRowStore. OpenShortPage and ScrollShortPage treat index last+1 as the empty row
 * after the last record.
 */
#include "edit/ShortEditorRow.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/Bands.h"
#include "base/DateTime.h"
#include "base/Frequency.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "edit/EditedQsoStore.h"
#include "edit/EditorRowParts.h"
#include "edit/FullEditor.h"
#include "log/BandFromText.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {

namespace {

constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const std::string& Cell(const ShortCells& cells, ShortColumn c) { return cells[static_cast<std::size_t>(c)]; }

// Report and number from a report cell; the stored ones when the cell shows them unchanged.
template <class Rst, class Nr>
void TakeReport(std::string_view cell, Rst& rst, Nr& nr, bool fromStored, const Rst& storedRst, const Nr& storedNr) {
    if (fromStored && cell == ReportCellText(storedRst.view(), storedNr.view())) {
        rst = storedRst;
        nr = storedNr;
        return;
    }
    rst.assign(TrimBlanks(cell.substr(0, std::min<std::size_t>(3, cell.size()))));
    nr.assign(cell.size() > 3 ? TrimBlanks(cell.substr(3)) : std::string_view());
}

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

}  // namespace

std::string_view MonthName(int month) {
    // Months outside 1-12 give an empty view, so a record with a bad month shows an empty month
    // cell.
    return month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : std::string_view();
}

std::string ReportCellText(std::string_view rst, std::string_view number) {
    const std::string r(TrimBlanks(rst));
    const std::string n(TrimBlanks(number));
    if (r.empty() && n.empty()) return {};
    // The report is padded or cut to three characters only when a number follows, so TakeReport
    // can split the cell at position 3. Both empty gives an empty cell.
    return n.empty() ? r : PadOrCut(r, 3) + n;
}

ShortCells ShortRowCells(const QsoRecord& rec) {
    ShortCells c;
    // A deleted record shows as an all-empty row.
    if (rec.deleted()) return c;
    auto set = [&](ShortColumn col, std::string text) { c[static_cast<std::size_t>(col)] = std::move(text); };
    char buf[16];
    set(ShortColumn::Month, std::string(MonthName(rec.date.month)));
    std::snprintf(buf, sizeof buf, "%02u", unsigned{rec.date.day});
    set(ShortColumn::Day, buf);
    // Hour and minute are taken modulo 100 so each stays at most two digits in the four-digit UTC
    // cell.
    std::snprintf(buf, sizeof buf, "%02u%02u", unsigned{rec.utc1.hour} % 100u, unsigned{rec.utc1.minute} % 100u);
    set(ShortColumn::Utc, buf);
    set(ShortColumn::Band, FrequencyText(rec.band, rec.frequencyHz));
    set(ShortColumn::Mode, rec.mode < kModeCount ? Trimmed(kModes[rec.mode].display) : std::string());
    set(ShortColumn::Call, Trimmed(rec.callSign.view()));
    set(ShortColumn::Sent, ReportCellText(rec.sentRst.view(), rec.sentNr.view()));
    set(ShortColumn::Rcvd, ReportCellText(rec.rcvdRst.view(), rec.rcvdNr.view()));
    set(ShortColumn::Name, Trimmed(rec.name.view()));
    set(ShortColumn::Qth, Trimmed(rec.qth.view()));
    set(ShortColumn::Remarks, Trimmed(rec.remarks.view()));
    set(ShortColumn::Manager, Trimmed(rec.manager.view()));
    set(ShortColumn::QslSent, (rec.qslFlags & qsl::kSent) ? "X" : "");
    set(ShortColumn::QslReceived, (rec.qslFlags & qsl::kReceived) ? "X" : "");
    set(ShortColumn::Country, Trimmed(rec.country.view()));
    return c;
}

ShortStoreResult StoreShortRow(LogEditServices& s, const std::string& fileName, int year, int position,
                               const ShortCells& cells, std::uint8_t continent) {
    const int last = s.logs.LastQsoIndexQuiet(fileName);
    QsoRecord stored;
    bool present = false;
    // A position past the last index is a new row; a failed read is also treated as no stored
    // record.
    if (position <= last && !s.logs.ReadQsoQuiet(stored, fileName, position, present)) present = false;
    if (present) PadQsoRecord(stored);
    ShortStoreResult result;

    bool allEmpty = true;
    // An all-blank row does not return early: it becomes a default record with 599 reports and no
    // call, which still goes through FinishRowStore.
    for (const std::string& c : cells) allEmpty = allEmpty && TrimBlanks(c).empty();
    QsoRecord rec;
    if (allEmpty) {
        InitQsoRecord(rec, s.stationNumber);
        rec.sentRst = "599";
        rec.rcvdRst = "599";
        rec.sentNr.clear();
        rec.frequencyHz = 0;
        rec.callSign.clear();
    } else {
        if (present) {
            // Starting from the stored record keeps every field that has no column in the row.
            rec = stored;
        } else {
            InitQsoRecord(rec, s.stationNumber);
            rec.frequencyHz = 0;
        }
        rec.sentNr.clear();
        const ShortCells shown = present ? ShortRowCells(stored) : ShortCells{};
        // True only for an existing record whose cell still equals what the stored record shows.
        auto unchanged = [&](ShortColumn c) { return present && Cell(cells, c) == Cell(shown, c); };

        const int month = MonthOfCell(Cell(cells, ShortColumn::Month));
        // A month cell that does not parse gives 0 and points back at the month column.
        if (month == 0) return {false, ShortColumn::Month, true};
        bool dayFailed = false;
        // ReadRowDayAndTime fills the date and times; dayFailed chooses whether the day or the UTC
        // column is reported.
        if (!ReadRowDayAndTime(s.messages, year, month, Cell(cells, ShortColumn::Day), Cell(cells, ShortColumn::Utc), 2,
                               rec, dayFailed))
            return {false, dayFailed ? ShortColumn::Day : ShortColumn::Utc};
        // A missing end time takes the start time.
        if (rec.utc2.hour == kNullTimeByte || rec.utc2.minute == kNullTimeByte) rec.utc2 = rec.utc1;

        // A frequency shown unchanged keeps its hertz (the cell has 100 Hz resolution).
        if (!unchanged(ShortColumn::Band) && !BandFromText(Cell(cells, ShortColumn::Band), rec, false, s.messages))
            return {false, ShortColumn::Band};

        int mode = ModeOfCell(Cell(cells, ShortColumn::Mode));
        // Kept only when the cell is unchanged; an unparsable changed cell is refused.
        if (mode < 0 && unchanged(ShortColumn::Mode)) mode = stored.mode;  // "other" shows no name
        if (mode < 0) return {false, ShortColumn::Mode, true};
        rec.mode = static_cast<std::uint8_t>(mode);

        rec.callSign.assign(UpperText(TrimBlanks(Cell(cells, ShortColumn::Call))));
        TakeReport(Cell(cells, ShortColumn::Sent), rec.sentRst, rec.sentNr, present, stored.sentRst,
                   stored.sentNr);
        TakeReport(Cell(cells, ShortColumn::Rcvd), rec.rcvdRst, rec.rcvdNr, present, stored.rcvdRst,
                   stored.rcvdNr);
        rec.name.assign(TrimBlanks(Cell(cells, ShortColumn::Name)));
        rec.qth.assign(TrimBlanks(Cell(cells, ShortColumn::Qth)));
        rec.remarks.assign(TrimBlanks(Cell(cells, ShortColumn::Remarks)));
        rec.manager.assign(TrimBlanks(Cell(cells, ShortColumn::Manager)));
        auto bit = [&](ShortColumn c, std::uint8_t b) {
            // Any non-blank content in a QSL cell sets the flag, and a blank cell clears it.
            rec.qslFlags = TrimBlanks(Cell(cells, c)).empty() ? (rec.qslFlags & ~b) : (rec.qslFlags | b);
        };
        bit(ShortColumn::QslSent, qsl::kSent);
        bit(ShortColumn::QslReceived, qsl::kReceived);
        const std::string country = Trimmed(Cell(cells, ShortColumn::Country));
        rec.country.assign(country);
        // The given continent is applied only when the country cell changed, so an unchanged
        // country keeps its stored continent.
        if (!unchanged(ShortColumn::Country)) rec.continent = continent;

        // The call is checked only after all other cells have parsed, so an earlier cell error is
        // reported first.
        if (rec.callSign.length == 0) {
            s.messages.error(editmsg::kCallRequired);
            return {false, ShortColumn::Call};
        }
        if (country.empty()) {
            // Only Ignore stores a row without a country, and marks it with countryState 1. A
            // changed country, or one previously marked 1, resets the state to 0.
            if (s.messages.ask(MessageKind::Error, editmsg::kCountryRequired, Buttons::OkIgnore) != Answer::Ignore)
                return {false, ShortColumn::Country};
            rec.countryState = 1;
        } else if (!unchanged(ShortColumn::Country) || rec.countryState == 1) {
            // A country accepted as deleted (2) keeps that while it stays.
            rec.countryState = 0;
        }
        // A corrected call or country takes the WAE country that goes with it.
        if (!unchanged(ShortColumn::Call) || !unchanged(ShortColumn::Country)) {
            // The local shared_ptr copy keeps the country data alive during the lookup. When no
            // data is loaded, the WAE country stays as it was.
            std::shared_ptr<const CountryData> data = s.countryData;
            if (data && data->loaded())
                rec.waeCountry.assign(WaeCountryOfCall(*data->tables(), TrimBlanks(rec.callSign.view())));
        }
    }

    // When the stored record had no frequency and the new one sits at its band's lower edge, the
    // frequency goes back to 0, keeping the stored no-frequency value.
    if (present && stored.frequencyHz == 0 && rec.frequencyHz == BandLowerEdgeHz(rec.band)) rec.frequencyHz = 0;
    switch (FinishRowStore(s, fileName, position, last, stored, present, rec, editmsg::kSaveChanges)) {
    case RowStoreEnd::Unchanged: break;
    // Declined also reports restored, unlike Failed.
    case RowStoreEnd::Declined: result.ok = false, result.restored = true; break;
    case RowStoreEnd::Failed: result.ok = false; break;
    case RowStoreEnd::Written: result.written = true; break;
    }
    return result;
}

}  // namespace orvane

namespace orvane {

ShortPage OpenShortPage(int last, int position) {
    ShortPage p;
    p.last = last;
    // A position outside 0 to last+1 falls back to the last record, and is never below 0 even for
    // an empty file (last -1).
    if (position < 0 || position > last + 1) position = last;
    p.position = std::max(position, 0);
    p.bottom = last + 1;
    // With R rows, last 99 and position 10, bottom becomes 10+R-1 and top 10, so the page starts
    // at the current record. With few records, top stays 0.
    if (p.bottom - p.position + 1 > kShortPageRows) p.bottom = p.position + kShortPageRows - 1;
    p.top = p.bottom + 1 < kShortPageRows ? 0 : p.bottom - (kShortPageRows - 1);
    return p;
}

ShortPage ScrollShortPage(ShortPage p, int newPosition) {
    // The position may be last+1, the empty row for a new record.
    newPosition = std::clamp(newPosition, 0, p.last + 1);
    const int oldRow = p.position - p.top;
    const int newRow = newPosition - p.top;
    // Moving below the page shifts bottom by the step, capped at last+1, and top follows R-1 rows
    // above it. For example, with top 0, position R-1 and a new position R, both move down by one.
    if (newRow > kShortPageRows - 1) {
        p.bottom = std::min(p.bottom + (newRow - oldRow), p.last + 1);
        p.top = std::max(p.bottom - (kShortPageRows - 1), 0);
    } else if (newRow < 0) {
        // Moving above the page shifts top up by the same step, not below 0, and bottom follows.
        p.top = std::max(p.top + (newRow - oldRow), 0);
        p.bottom = std::min(p.top + kShortPageRows - 1, p.last + 1);
    }
    p.position = newPosition;
    // Whatever the step, the current record stays on the page.
    if (p.position > p.top + kShortPageRows - 1) p.top = p.position - (kShortPageRows - 1);
    if (p.position < p.top) p.top = p.position;
    // bottom is kept at or past the position, but never beyond the page's last row or last+1.
    p.bottom = std::min(std::max(p.bottom, p.position), std::min(p.top + kShortPageRows - 1, p.last + 1));
    return p;
}

}  // namespace orvane
