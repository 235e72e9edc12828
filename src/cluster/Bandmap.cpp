/*
 * Maps one band segment of one mode class onto rows of a fixed frequency step, and each row keeps
 * the newest spot or QSO that falls into it. SetBandmapView takes the segment from the built-in
 * table and computes the edges and the row count. rowOf turns a frequency into a row for place and
 * TrxMoved, and rowHertz turns a row back into a frequency. Spots and QSOs enter through place,
 * JudgeRows then fills in the status and hints from a judge the caller supplies, and setNextQSO
 * and clickRow move the transceiver's row. A mutex guards the rows, but rowOf, rowHertz and
 * isLabelRow take no lock of their own.
 */
#include "cluster/Bandmap.h"

#include <algorithm>
#include <utility>

#include "base/TextHelpers.h"

namespace orvane {

namespace {
// [band][CW, FONE, REST]: lower and upper edge in kHz, label interval and step in Hz.
constexpr BandSegment kSegments[kBandmapBands][3] = {
    {{1810, 2000, 1000, 200}, {1810, 2000, 5000, 1000}, {1810, 2000, 1000, 200}},
    {{3500, 3600, 1000, 200}, {3600, 4000, 5000, 1000}, {3550, 3650, 1000, 200}},
    {{7000, 7100, 1000, 200}, {7020, 7200, 5000, 1000}, {7000, 7100, 1000, 200}},
    {{10100, 10150, 1000, 200}, {10100, 10150, 5000, 1000}, {10100, 10150, 1000, 200}},
    {{14000, 14100, 1000, 200}, {14100, 14350, 5000, 1000}, {14050, 14150, 1000, 200}},
    {{18068, 18168, 1000, 200}, {18068, 18168, 5000, 1000}, {18068, 18168, 1000, 200}},
    {{21000, 21150, 1000, 200}, {21100, 21450, 5000, 1000}, {21050, 21150, 1000, 200}},
    {{24890, 24990, 1000, 200}, {24890, 24990, 5000, 1000}, {24890, 24990, 1000, 200}},
    {{28000, 28200, 1000, 200}, {28200, 29300, 5000, 1000}, {28050, 28200, 1000, 200}},
    {{50000, 50200, 1000, 200}, {50100, 51000, 5000, 1000}, {50050, 50200, 1000, 200}},
    {{144000, 144400, 2000, 500}, {144150, 145000, 5000, 1000}, {144600, 145000, 2000, 500}},
    {{432000, 432400, 2000, 500}, {432100, 433600, 10000, 2000}, {432600, 434000, 10000, 2000}},
    {{1296000, 1296200, 1000, 200}, {1296150, 1296700, 5000, 1000}, {1296100, 1296700, 5000, 1000}},
};
}  // namespace

// Out-of-range input is clamped into the table instead of rejected: band 17 gives the last band's
// entry, and class 3 gives REST.
const BandSegment& DefaultSegment(int band, int modeClass) {
    return kSegments[std::clamp(band, 0, kBandmapBands - 1)][std::clamp(modeClass, 0, 2)];
}

void Bandmap::SetBandmapView(int modeClass, int band, const std::string& logName) {
    std::lock_guard lock(mutex_);
    // A repeated view of an active map keeps its rows and its transceiver row.
    if (active_ && band == band_ && modeClass == modeClass_ && logName == logName_) return;
    // Any other view deactivates the map, so the caller must call setActive(true) again before
    // spots land, rows are judged or the transceiver is tracked.
    active_ = false;
    trxRow_ = -1;
    band_ = band;
    modeClass_ = modeClass;
    logName_ = logName;
    // An invalid band or class is still stored as the view, but with zero rows, so rowOf, row and
    // setNextQSO find nothing. segment_ and the edges keep their old values.
    if (band < 0 || band >= kBandmapBands || modeClass < 0 || modeClass > 2) {
        rowCount_ = 0;
        return;
    }
    segment_ = kSegments[band][modeClass];
    // The edges are kept in 100 Hz units (kHz times 10): 7000 to 7100 kHz becomes 70000 to 71000.
    lower100_ = static_cast<std::int64_t>(segment_.lowerKHz) * 10;
    upper100_ = static_cast<std::int64_t>(segment_.upperKHz) * 10;
    const std::int64_t step = segment_.stepHz / 100;
    // With a 200 Hz step (2 units) that segment gives (71000 - 70000) / 2 = 500 rows. A partial
    // last step is dropped, and the count is capped at kMaxBandmapRows; on the cap the upper edge
    // is pulled down to the end of the last row.
    rowCount_ = static_cast<int>(std::min<std::int64_t>((upper100_ - lower100_) / step, kMaxBandmapRows));
    if (rowCount_ == kMaxBandmapRows) upper100_ = lower100_ + kMaxBandmapRows * step;
    // Row indices now stand for other frequencies, so every slot is emptied. rows_ keeps its
    // kMaxBandmapRows size.
    for (BandmapRow& r : rows_) r = BandmapRow{};
}

// Only the rows are emptied; the view, the active flag and the transceiver row stay as they are.
void Bandmap::clear() {
    std::lock_guard lock(mutex_);
    for (BandmapRow& r : rows_) r = BandmapRow{};
}

// Callers inside this class hold mutex_ while calling this.
std::optional<int> Bandmap::rowOf(std::int64_t hertz) const {
    if (rowCount_ == 0) return std::nullopt;
    const std::int64_t f100 = hertz / 100;
    // Tested before dividing: a frequency just below the edge would otherwise land in row 1.
    if (f100 < lower100_) return std::nullopt;
    // 7000350 Hz gives f100 70003, and (70003 - 70000) / 2 + 1 = row 2, so row 1 covers 7000.0 up
    // to 7000.2 kHz.
    const std::int64_t row = (f100 - lower100_) / (segment_.stepHz / 100) + 1;
    // The upper edge itself is outside: 7100000 Hz would be row 501 of 500.
    if (row < 1 || row > rowCount_) return std::nullopt;
    return static_cast<int>(row);
}

// This is the lower edge of the row: row 2 gives (70000 + 1 * 2) * 100 = 7000200 Hz. No bounds
// check is made.
std::int64_t Bandmap::rowHertz(int row) const { return (lower100_ + static_cast<std::int64_t>(row - 1) * (segment_.stepHz / 100)) * 100; }

bool Bandmap::isLabelRow(int row) const {
    // With a 1000 Hz label and a 200 Hz step, every fifth row is labelled. A labelHz of 0 means no
    // labels.
    return segment_.labelHz > 0 && rowHertz(row) % segment_.labelHz == 0;
}

BandmapRow Bandmap::row(int row) const {
    std::lock_guard lock(mutex_);
    if (row < 1 || row > rowCount_) return {};
    return rows_[static_cast<std::size_t>(row - 1)];
}

bool Bandmap::place(std::int64_t hertz, int band, std::int64_t time, const std::string& call, const std::string& text,
                    RowStatus kind) {
    std::string trimmed(TrimBlanks(call));
    // Blank calls and spots of another band than the view's are rejected before the lock is taken.
    if (band != band_ || trimmed.empty()) return false;
    std::lock_guard lock(mutex_);
    std::optional<int> r = rowOf(hertz);
    if (!r) return false;
    BandmapRow& row = at(*r);
    // Only a newer entry takes the row.
    if (row.frequency100 != 0 && row.time >= time) return false;
    row.frequency100 = hertz / 100;
    row.time = time;
    row.call = trimmed.substr(0, 12);
    row.text = std::string(TrimBlanks(text)).substr(0, 15);
    row.status = kind;
    // Spots get "-" as hint placeholders until JudgeRows fills them in; QSOs keep blank hints.
    const bool judged = kind == RowStatus::NotWorkable || kind == RowStatus::Worked;
    row.info1 = row.info2 = judged ? "" : "-";
    // Only the two adjacent rows are checked, and the compare uses the truncated call. A QSO in
    // row 10 empties a same-call spot in row 9 or 11, but not in row 12.
    if (kind == RowStatus::Worked)
        for (int n : {*r - 1, *r + 1})
            if (n >= 1 && n <= rowCount_ && at(n).call == row.call) at(n) = BandmapRow{};
    return true;
}

bool Bandmap::PlaceSpot(std::int64_t hertz, int band, std::int64_t time, const std::string& call, const std::string& comment) {
    // Spots enter as NotJudged, so the next JudgeRows(false) picks them up.
    return place(hertz, band, time, call, comment, RowStatus::NotJudged);
}

bool Bandmap::PlaceQso(std::int64_t hertz, int band, std::int64_t time, const std::string& call, const std::string& text) {
    return place(hertz, band, time, call, text, RowStatus::Worked);
}

void Bandmap::JudgeRows(bool all, const BandmapJudge& judge) {
    // Nothing happens while the map is inactive or when no judge is given.
    if (!active_ || !judge) return;
    std::lock_guard lock(mutex_);
    for (int i = 1; i <= rowCount_; ++i) {
        BandmapRow& row = at(i);
        // Rows that are Worked or NotWorkable are never passed to the judge again, not even when
        // all is true.
        if (row.call.empty() || row.status == RowStatus::NotWorkable || row.status == RowStatus::Worked) continue;
        // all also re-judges rows already marked NewMultiplier or Workable.
        if (!all && row.status != RowStatus::NotJudged) continue;
        RowJudgement j = judge(row, band_, modeClass_);
        row.status = j.status;
        // A "-" from the judge becomes blank; any other hint is clipped to 11 characters.
        row.info1 = j.info1 == "-" ? "" : j.info1.substr(0, 11);
        row.info2 = j.info2 == "-" ? "" : j.info2.substr(0, 11);
    }
}

bool Bandmap::TrxMoved(std::int64_t hertz) {
    std::lock_guard lock(mutex_);
    if (!active_ || rowCount_ == 0 || hertz <= 0) {
        trxRow_ = -1;
        return false;
    }
    trxRow_ = rowOf(hertz).value_or(-1);
    // The flag left by a click is consumed here, so only the first move after the click returns
    // false.
    if (std::exchange(keepPlace_, false)) return false;
    return trxRow_ >= 1;
}

std::optional<int> Bandmap::setNextQSO(std::int64_t cutoffMinutes) {
    std::lock_guard lock(mutex_);
    if (rowCount_ == 0) return std::nullopt;
    // With no valid transceiver row, the search starts at row 1.
    const int start = trxRow_ >= 1 && trxRow_ <= rowCount_ ? trxRow_ : 0;
    // After the transceiver's row to the end, then once from the top up to and including it,
    // so that a single candidate is found wherever it stands.
    for (int k = 1; k <= rowCount_; ++k) {
        // With 500 rows and start 498, k runs over rows 499, 500, 1, ..., 498, so the
        // transceiver's own row is tried last.
        const int i = (start + k - 1) % rowCount_ + 1;
        const BandmapRow& row = at(i);
        // The cut-off is on the same minutes-since-origin scale as row.time.
        if (row.frequency100 == 0 || row.time < cutoffMinutes) continue;
        if (row.status != RowStatus::NewMultiplier && row.status != RowStatus::Workable) continue;
        // The hit becomes the transceiver row, so the next call continues after it.
        trxRow_ = i;
        return i;
    }
    return std::nullopt;
}

std::optional<BandmapRow> Bandmap::clickRow(int row, std::int64_t cutoffMinutes) {
    std::lock_guard lock(mutex_);
    if (row < 1 || row > rowCount_) return std::nullopt;
    const BandmapRow& r = at(row);
    // An empty or too old row leaves the transceiver row unchanged.
    if (r.frequency100 == 0 || r.time < cutoffMinutes) return std::nullopt;
    trxRow_ = row;
    // The next TrxMoved then returns false, so the grid is not re-centred away from the clicked
    // row.
    keepPlace_ = true;
    return r;
}

}  // namespace orvane
