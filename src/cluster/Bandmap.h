// The bandmap: one band segment of one mode class as rows of a fixed frequency step, each row
// holding the newest spot or contest QSO whose frequency falls into it, judged by the work
// window (new multiplier, workable, not workable, worked). The transceiver's row is marked, and
// "next station" finds the next workable row. One row mapping serves placing, the transceiver
// and clicks, so they always agree.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

inline constexpr int kBandmapBands = 13;  // 1.8 MHz to 1240 MHz
inline constexpr int kMaxBandmapRows = 1100;

struct BandSegment {
    std::int32_t lowerKHz;
    std::int32_t upperKHz;
    std::uint16_t labelHz;  // a label where the frequency is a multiple of this
    std::uint16_t stepHz;   // one row
};

// The built-in segments, [band][mode class CW, FONE, REST].
const BandSegment& DefaultSegment(int band, int modeClass);

enum class RowStatus : std::uint8_t { NewMultiplier = 0, Workable = 1, NotWorkable = 2, Worked = 3, NotJudged = 4 };

struct BandmapRow {
    std::int64_t frequency100 = 0;  // in units of 100 Hz; 0: empty
    std::int64_t time = 0;          // minutes since the day origin
    std::string call;               // at most 12
    std::string text;               // at most 15: the spot's comment or the QSO's text
    std::string info1, info2;       // at most 11 each
    RowStatus status = RowStatus::NotWorkable;
};

// What the work window says of a row: its status and two hint texts ("-" for none).
struct RowJudgement {
    RowStatus status = RowStatus::NotJudged;
    std::string info1, info2;
};
using BandmapJudge = std::function<RowJudgement(const BandmapRow& row, int band, int modeClass)>;

class Bandmap {
public:
    // The view of a work window; nothing changes when band, class and log are the same and the
    // map is active. A band of 13 and up or class 3 leaves the map without rows.
    void SetBandmapView(int modeClass, int band, const std::string& logName);
    // Empties the rows; the caller then places spots and QSOs and judges.
    void clear();
    void setActive(bool active) { active_ = active; }
    bool active() const { return active_; }

    // 1-based row of a frequency, none outside the segment.
    std::optional<int> rowOf(std::int64_t hertz) const;
    bool PlaceSpot(std::int64_t hertz, int band, std::int64_t time, const std::string& call, const std::string& comment);
    // A logged QSO; a neighbouring row with the same call is emptied, so the spot of a worked
    // station leaves the map.
    bool PlaceQso(std::int64_t hertz, int band, std::int64_t time, const std::string& call, const std::string& text);
    // Rows not yet judged (or all that hold a call).
    void JudgeRows(bool all, const BandmapJudge& judge);

    // The transceiver's row: -1 outside the segment. True when the grid is to be centred on it:
    // not right after a click, which leaves the grid where the user clicked.
    bool TrxMoved(std::int64_t hertz);
    int trxRow() const { return trxRow_; }
    // The next row after the transceiver's with a new multiplier or a workable station not older
    // than the cut-off, wrapping once to the top; it becomes the transceiver's row.
    std::optional<int> setNextQSO(std::int64_t cutoffMinutes);
    // A click: the row becomes the transceiver's row when it holds a spot within the age.
    std::optional<BandmapRow> clickRow(int row, std::int64_t cutoffMinutes);

    int band() const { return band_; }
    int modeClass() const { return modeClass_; }
    const std::string& logName() const { return logName_; }
    int rowCount() const { return rowCount_; }
    const BandSegment& segment() const { return segment_; }
    // The frequency a row stands for, in hertz.
    std::int64_t rowHertz(int row) const;
    bool isLabelRow(int row) const;
    BandmapRow row(int row) const;  // 1-based

private:
    BandmapRow& at(int row) { return rows_[static_cast<std::size_t>(row - 1)]; }
    bool place(std::int64_t hertz, int band, std::int64_t time, const std::string& call, const std::string& text,
               RowStatus kind);

    mutable std::mutex mutex_;  // rows are placed by the intake and read by the window
    std::vector<BandmapRow> rows_ = std::vector<BandmapRow>(kMaxBandmapRows);
    int band_ = 17;
    int modeClass_ = 3;
    std::string logName_;
    BandSegment segment_{0, 0, 1000, 200};
    std::int64_t lower100_ = 0, upper100_ = 0;
    int rowCount_ = 0;
    int trxRow_ = -1;
    bool active_ = false;
    bool keepPlace_ = false;  // set by a click: the next transceiver move does not re-centre
};

}  // namespace orvane
