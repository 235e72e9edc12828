/*
 * Turns contest QSO records into the editor's 16 text cells and back, and runs the per-row work of
 * the contest editor on the in-memory vector of the file's records. StoreContestRow reads the
 * stored record at the position first and lays the edited cells over it. It checks the cells
 * column by column and returns the column to focus at the first failure; the write itself is left
 * to FinishRowStore. RecalculateRecord resolves the call, runs the contest check in two phases and
 * then applies EarlierDuplicate. NextCrossCheck, built on ReceivedMismatch, and FindCall walk the
 * same vector and skip deleted records.
 */
#include "contest/ContestEditRows.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/Bands.h"
#include "base/DateTime.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "contest/ContestCallIndex.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestStats.h"
#include "contest/EntityZones.h"
#include "country/ResolveCall.h"
#include "edit/EditServices.h"
#include "edit/EditedQsoStore.h"
#include "edit/EditorRowParts.h"
#include "edit/FullEditor.h"
#include "edit/ShortEditorRow.h"
#include "log/BandFromText.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"

namespace orvane {

namespace conteditmsg {
// Hour and minute are taken modulo 100, so each prints as at most two digits and the head stays
// inside its 64-byte buffer. A mode index outside the mode table prints as an empty field instead
// of reading past the table.
std::string DoubleQso(const QsoRecord& r) {
    char head[64];
    std::snprintf(head, sizeof head, "%s/%02u %02u:%02u ", std::string(MonthName(r.date.month)).c_str(),
                  unsigned{r.date.day}, unsigned{r.utc1.hour} % 100u, unsigned{r.utc1.minute} % 100u);
    return "======== Double QSO ========\r\n" + std::string(head) + std::string(TrimmedBandLabel(r.band)) + " " +
           std::string(TrimBlanks(r.mode < kModeCount ? kModes[r.mode].display : std::string_view())) + " " +
           std::string(TrimBlanks(r.callSign.view())) + " " + std::string(TrimBlanks(r.sentRst.view())) + ", " +
           std::string(TrimBlanks(r.sentNr.view())) + ", " + std::string(TrimBlanks(r.rcvdRst.view())) + ", " +
           std::string(TrimBlanks(r.rcvdNr.view()));
}
}  // namespace conteditmsg

namespace {

// Indexes the cell array by the enum's value, so the order of ContestColumn must stay the order of
// the cells.
const std::string& Cell(const ContestCells& cells, ContestColumn c) { return cells[static_cast<std::size_t>(c)]; }
std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// Empty text is not all digits. In ReceivedMismatch this means an empty received exchange never
// counts as a number.
bool AllDigits(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return IsAsciiDigit(c); });
}

// From the first character that is no digit on; empty when there is none.
std::string_view FromFirstNonDigit(std::string_view t) {
    // Finds the first character that is no digit. For "15A" the rest is "A"; for "599" the
    // iterator reaches the end and substr gives an empty view.
    const auto it = std::find_if(t.begin(), t.end(), [](char c) { return !IsAsciiDigit(c); });
    return t.substr(static_cast<std::size_t>(it - t.begin()));
}

// Gives an absolute minute count, so a QSO just before midnight and one just after it differ by
// minutes and not by a day's worth.
long Minutes(const QsoRecord& r) { return AbsoluteMinute(r.date, r.utc1); }

}  // namespace

// A deleted record returns the default cells, all empty strings, so the row shows blank.
ContestCells ContestRowCells(const QsoRecord& r) {
    ContestCells c;
    if (r.deleted()) return c;
    auto set = [&](ContestColumn col, std::string text) { c[static_cast<std::size_t>(col)] = std::move(text); };
    // Sixteen bytes is enough here: the day is at most three digits, and hour and minute are cut
    // to two digits each.
    char buf[16];
    set(ContestColumn::Month, std::string(MonthName(r.date.month)));
    std::snprintf(buf, sizeof buf, "%02u", unsigned{r.date.day});
    set(ContestColumn::Day, buf);
    // Hour and minute are joined with no colon, so 9:05 shows as "0905".
    std::snprintf(buf, sizeof buf, "%02u%02u", unsigned{r.utc1.hour} % 100u, unsigned{r.utc1.minute} % 100u);
    set(ContestColumn::Utc, buf);
    set(ContestColumn::Band, Trimmed(TrimmedBandLabel(r.band)));
    set(ContestColumn::Mode, r.mode < kModeCount ? Trimmed(kModes[r.mode].display) : std::string());
    set(ContestColumn::Call, Trimmed(r.callSign.view()));
    set(ContestColumn::RstSent, Trimmed(r.sentRst.view()));
    set(ContestColumn::NrSent, Trimmed(r.sentNr.view()));
    set(ContestColumn::RstRcvd, Trimmed(r.rcvdRst.view()));
    set(ContestColumn::NrRcvd, Trimmed(r.rcvdNr.view()));
    set(ContestColumn::Multi1, Trimmed(r.contMult1.view()));
    set(ContestColumn::Multi2, Trimmed(r.contMult2.view()));
    set(ContestColumn::Points, std::to_string(r.points));
    set(ContestColumn::QslSent, (r.qslFlags & qsl::kSent) ? "X" : "");
    set(ContestColumn::QslRcvd, (r.qslFlags & qsl::kReceived) ? "X" : "");
    set(ContestColumn::Country, Trimmed(r.country.view()));
    return c;
}

// Builds the record in field order and stops at the first bad cell with that column as focus. A
// failure with openList set opens the month or mode list instead of a message.
ContestStoreResult StoreContestRow(LogEditServices& s, const std::string& fileName, int year, int position,
                                   const ContestCells& cells, std::uint8_t continent) {
    // A position past the last index is a new row. A read that fails is treated the same as a
    // record that is not there.
    const int last = s.logs.LastQsoIndexQuiet(fileName);
    QsoRecord stored;
    bool present = false;
    if (position <= last && !s.logs.ReadQsoQuiet(stored, fileName, position, present)) present = false;
    if (present) PadQsoRecord(stored);
    ContestStoreResult result;

    // A row whose cells are all blank after trimming keeps the stored record with its call
    // emptied. A declined deletion comes back from the store as restored.
    bool allEmpty = true;
    for (const std::string& c : cells) allEmpty = allEmpty && TrimBlanks(c).empty();
    QsoRecord rec;
    if (allEmpty) {
        rec = present ? stored : QsoRecord{};
        rec.callSign.assign("");
    } else {
        if (present) {
            rec = stored;
        } else {
            // A new row starts from a fresh record for this station, with ordinary and the
            // frequency cleared.
            InitQsoRecord(rec, s.stationNumber);
            rec.ordinary = 0;
            rec.frequencyHz = 0;
        }
        const int month = MonthOfCell(Cell(cells, ContestColumn::Month));
        // A month of 0 means the cell was not understood. The third field sets openList, so the
        // month list opens instead of an error box.
        if (month == 0) return {false, ContestColumn::Month, true};
        // The day must exist in that month of the contest's year: 31 February has no date. "930"
        // is 9:30; fewer than three digits leave no hour and are refused.
        bool dayFailed = false;
        if (!ReadRowDayAndTime(s.messages, year, month, Cell(cells, ContestColumn::Day), Cell(cells, ContestColumn::Utc), 3,
                               rec, dayFailed))
            return {false, dayFailed ? ContestColumn::Day : ContestColumn::Utc};
        // The end time follows the start time for a new row, or when the stored end time has an
        // unset byte.
        if (rec.utc2.hour == kNullTimeByte || rec.utc2.minute == kNullTimeByte || !present) rec.utc2 = rec.utc1;
        // The frequency stays while the band does.
        const int bandBefore = present ? stored.band : -1;
        const std::int64_t hzBefore = present ? stored.frequencyHz : 0;
        if (!BandFromText(Cell(cells, ContestColumn::Band), rec, true, s.messages) || rec.band >= kUnknownBand) {
            s.messages.error("Unknown band: " + Trimmed(Cell(cells, ContestColumn::Band)));
            return {false, ContestColumn::Band};
        }
        if (rec.band == bandBefore) rec.frequencyHz = hzBefore;
        int mode = ModeOfCell(Cell(cells, ContestColumn::Mode));
        // A mode cell that ModeOfCell rejects is still accepted when it equals the stored record's
        // mode label. The min keeps an out-of-range stored mode inside the table.
        if (mode < 0 && present && TrimBlanks(Cell(cells, ContestColumn::Mode)) ==
                                       TrimBlanks(kModes[std::min<std::size_t>(stored.mode, kModeCount - 1)].display))
            mode = stored.mode;
        if (mode < 0) return {false, ContestColumn::Mode, true};
        rec.mode = static_cast<std::uint8_t>(mode);

        // The text cells are stored trimmed and in upper case.
        auto text = [&](ContestColumn c) { return UpperText(TrimBlanks(Cell(cells, c))); };
        rec.callSign.assign(text(ContestColumn::Call));
        rec.sentRst.assign(text(ContestColumn::RstSent));
        rec.sentNr.assign(text(ContestColumn::NrSent));
        rec.rcvdRst.assign(text(ContestColumn::RstRcvd));
        rec.rcvdNr.assign(text(ContestColumn::NrRcvd));
        rec.contMult1.assign(text(ContestColumn::Multi1));
        rec.contMult2.assign(text(ContestColumn::Multi2));
        int points = 0;
        // An empty points cell counts as 0. The range 0 to 65535 is exactly what the 16-bit points
        // field can hold.
        if (!CellInRange(s.messages, Cell(cells, ContestColumn::Points).empty() ? "0" : Cell(cells, ContestColumn::Points), 0,
                     65535, points))
            return {false, ContestColumn::Points};
        rec.points = static_cast<std::uint16_t>(points);
        // Any non-blank QSL cell sets its bit and a blank cell clears it; the other flag bits are
        // left as stored.
        auto bit = [&](ContestColumn c, std::uint8_t b) {
            rec.qslFlags = TrimBlanks(Cell(cells, c)).empty() ? (rec.qslFlags & ~b) : (rec.qslFlags | b);
        };
        bit(ContestColumn::QslSent, qsl::kSent);
        bit(ContestColumn::QslRcvd, qsl::kReceived);
        const std::string country = text(ContestColumn::Country);
        rec.country.assign(country);
        rec.continent = continent;
        // The call is checked only after every field has been assigned, so the error focuses the
        // call column.
        if (rec.callSign.length == 0) {
            s.messages.error(editmsg::kCallRequired);
            return {false, ContestColumn::Call};
        }
        // With no country, only Ignore lets the row through, and then countryState is set to 1;
        // any other answer focuses the country column.
        if (country.empty()) {
            if (s.messages.ask(MessageKind::Error, editmsg::kCountryRequired, Buttons::OkIgnore) != Answer::Ignore)
                return {false, ContestColumn::Country};
            rec.countryState = 1;
        } else {
            rec.countryState = 0;
        }
    }

    // Unchanged rows keep ok true and written false. Declined sets restored so the grid shows the
    // stored QSO again.
    switch (FinishRowStore(s, fileName, position, last, stored, present, rec, conteditmsg::kSaveChanges)) {
    case RowStoreEnd::Unchanged: break;
    case RowStoreEnd::Declined: result.ok = false, result.restored = true; break;
    case RowStoreEnd::Failed: result.ok = false; break;
    case RowStoreEnd::Written: result.written = true; break;
    }
    return result;
}

std::optional<std::size_t> EarlierDuplicate(const std::vector<QsoRecord>& records, std::size_t index,
                                            const ContestDescriptor& contest) {
    if (index >= records.size() || records[index].deleted()) return std::nullopt;
    const QsoRecord& q = records[index];
    const ContestCallKey key(q.callSign.view());
    const bool perModeClass = (contest.countFlags & countflag::kPerBandAndModeClass) != 0;
    const bool otherModeNoDupe = (contest.headerFlags & headerflag::kOtherModeNoDupe) != 0;
    const bool within3Hours = (contest.entryFlags & entryflag::kDupeWithin3Hours) != 0;
    // Only records before index are searched, and the first match is returned, so the earliest
    // qualifying QSO is the one named.
    for (std::size_t i = 0; i < index; ++i) {
        const QsoRecord& r = records[i];
        if (r.deleted() || r.band != q.band || ContestCallKey(r.callSign.view()) != key) continue;
        if (perModeClass && RstClass(r.mode) != RstClass(q.mode)) continue;
        if (otherModeNoDupe && r.mode != q.mode) continue;
        // The difference is absolute, so the order of the two QSOs does not matter. For example,
        // 14:00 and 16:59 are 179 minutes apart and make a duplicate; 14:00 and 17:00 are 180
        // apart and do not.
        if (within3Hours && std::labs(Minutes(q) - Minutes(r)) >= 180) continue;
        return i;
    }
    return std::nullopt;
}

// Points and both multipliers are cleared before anything else, so every early stop leaves the row
// unscored.
RecalcResult RecalculateRecord(std::vector<QsoRecord>& records, std::size_t index, const CheckContext& context,
                               const CountryTables& tables, Messages& messages) {
    RecalcResult result;
    QsoRecord& r = records[index];
    r.contMult1.assign("");
    r.contMult2.assign("");
    r.points = 0;
    // A deleted record is skipped only after being cleared.
    if (r.deleted()) {
        result.stop = RecalcStop::Skipped;
        return result;
    }
    const ContestDescriptor& contest = *context.contest;
    CountryResult worked;
    ResolveCall(tables, r.callSign.view(), r.locator.view(), worked, contest.countryList, nullptr);
    EntityZones(tables).widen(worked);
    // These four resolution statuses need the user's word on the country.
    const bool uncertain = worked.status == kNotResolved || worked.status == kChooseEntry ||
                           worked.status == kMaritimeMobile || worked.status == kUnknown;
    if (uncertain) {
        // With no country typed, the resolver's prefix is written in as the proposal and the row
        // stops for the user to choose.
        if (TrimBlanks(r.country.view()).empty()) {
            messages.error(conteditmsg::kChooseCountry);
            r.country.assign(worked.prefix);
            result.stop = RecalcStop::Country;
            return result;
        }
        if (messages.ask(MessageKind::Confirmation, conteditmsg::kCountryOk, Buttons::YesNo) != Answer::Yes) {
            result.stop = RecalcStop::Country;
            return result;
        }
        // After confirmation, the typed country and the row's stored continent replace what the
        // resolver found.
        worked.prefix = std::string(TrimBlanks(r.country.view()));
        worked.continent = r.continent;
    } else {
        r.country.assign(worked.prefix);
        r.continent = worked.continent;
    }
    r.countryState = TrimBlanks(r.country.view()).empty() ? 1 : 0;
    // The log phase runs only when the exchange phase returned no message.
    result.message = CheckExchange(context, r, worked, kPhaseExchange);
    if (result.message.empty()) result.message = CheckExchange(context, r, worked, kPhaseLog);
    if (!result.message.empty()) {
        messages.error(result.message);
        result.stop = RecalcStop::Message;
        return result;
    }
    // The duplicate rule comes after the checks, because they may have set points; the multipliers
    // they set stay.
    if (const auto earlier = EarlierDuplicate(records, index, contest)) {
        r.points = 0;
        result.message = conteditmsg::DoubleQso(records[*earlier]);
        messages.error(result.message);
        result.stop = RecalcStop::Duplicate;
    }
    return result;
}

// Worked examples after trimming: sent "001" and "001" with received "12" and "13" is a mismatch.
// Received "12" against "12A" is a mismatch because only one of them is all digits. "15ON" against
// "16OK" is a mismatch because "ON" differs from "OK". "15 ON" against "16 ON" is not, since both
// rests are " ON".
bool ReceivedMismatch(std::string_view sentA, std::string_view rcvdA, std::string_view sentB, std::string_view rcvdB) {
    sentA = TrimBlanks(sentA), rcvdA = TrimBlanks(rcvdA), sentB = TrimBlanks(sentB), rcvdB = TrimBlanks(rcvdB);
    if (rcvdA == rcvdB) return false;
    if (sentA == sentB && AllDigits(sentA)) return true;
    if (AllDigits(rcvdA) != AllDigits(rcvdB)) return true;
    const std::string_view a = FromFirstNonDigit(rcvdA), b = FromFirstNonDigit(rcvdB);
    return !a.empty() && !b.empty() && a != b;
}

// For each row, gathers every non-deleted QSO with the same call key from that row on and tests
// every pair. The search is quadratic in the number of QSOs with that call, and it returns at the
// first row that has any mismatching pair.
std::optional<CrossCheckHit> NextCrossCheck(const std::vector<QsoRecord>& records, std::size_t from) {
    for (std::size_t row = from; row < records.size(); ++row) {
        const QsoRecord& q = records[row];
        if (q.deleted()) continue;
        const ContestCallKey key(q.callSign.view());
        std::vector<std::size_t> same;
        for (std::size_t i = row; i < records.size(); ++i)
            if (!records[i].deleted() && ContestCallKey(records[i].callSign.view()) == key) same.push_back(i);
        bool mismatch = false;
        for (std::size_t a = 0; a < same.size() && !mismatch; ++a)
            for (std::size_t b = a + 1; b < same.size() && !mismatch; ++b) {
                const QsoRecord &x = records[same[a]], &y = records[same[b]];
                mismatch = ReceivedMismatch(x.sentNr.view(), x.rcvdNr.view(), y.sentNr.view(), y.rcvdNr.view());
            }
        if (!mismatch) continue;
        CrossCheckHit hit;
        hit.row = row;
        hit.title = "Correct rcvd nr of  " + std::string(TrimBlanks(q.callSign.view()));
        std::vector<std::pair<std::string, std::size_t>> lines;
        for (std::size_t i : same) {
            const QsoRecord& r = records[i];
            char head[32];
            std::snprintf(head, sizeof head, "%02u/%02u %02u:%02u", unsigned{r.date.month}, unsigned{r.date.day},
                          unsigned{r.utc1.hour} % 100u, unsigned{r.utc1.minute} % 100u);
            lines.emplace_back(std::string(head) + " - rcvd nr: " + std::string(TrimBlanks(r.rcvdNr.view())), i);
        }
        // The lines are sorted by their text, so they come in "mm/dd hh:mm" order within a year.
        // The record place breaks ties, and places are moved in step with their lines.
        std::sort(lines.begin(), lines.end());
        for (auto& [text, place] : lines) {
            hit.lines.push_back(std::move(text));
            hit.places.push_back(place);
        }
        return hit;
    }
    return std::nullopt;
}

std::optional<std::size_t> FindCall(const std::vector<QsoRecord>& records, std::size_t from, std::string_view text,
                                    bool forward) {
    // The match is a substring of the upper-case call, so "K1" finds "DK1XY".
    const std::string wanted = UpperText(TrimBlanks(text));
    if (wanted.empty() || records.empty()) return std::nullopt;
    // The start is clamped to the last record. The bounds are tested inside the loop because the
    // index is unsigned: going back stops after index 0 instead of wrapping.
    for (std::size_t i = std::min(from, records.size() - 1);; forward ? ++i : --i) {
        if (forward && i >= records.size()) break;
        if (!records[i].deleted() && UpperText(records[i].callSign.view()).find(wanted) != std::string::npos) return i;
        if (!forward && i == 0) break;
    }
    return std::nullopt;
}

}  // namespace orvane
