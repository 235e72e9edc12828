// The full log editor's model: one yearly log or contest file as pages of ten QSOs, the
// current QSO as a stored and a working record, the rules of the edit controls, and the store
// that checks the working record and writes it through the log writer before every move.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "country/CountryResult.h"
#include "edit/EditServices.h"
#include "log/QsoRecord.h"

namespace orvane {

inline constexpr int kFullPageRows = 10;
// The current QSO stays on this row (1-based) while the page can scroll.
inline constexpr int kFullCurrentRow = 5;

namespace editmsg {
inline constexpr std::string_view kCountryRequired = "Country required.";
// "Store "X" as Deleted Country ?"
std::string DeletedCountryQuestion(std::string_view country);
// "Value outside range of 1...30."
std::string OutsideRange(int minimum, int maximum);
}  // namespace editmsg

// Where the focus goes when a store is refused.
enum class EditField { None, Day, Month, BeginTime, EndTime, Frequency, Mode, Call, Country };

struct StoreResult {
    bool ok = true;
    EditField focus = EditField::None;
};

// The first listed row after a move from oldPosition to newPosition (both 0..count, count the
// empty row after the last QSO): the current QSO stays on the fifth row while the page can
// scroll, and the last page shows nine QSOs and the empty row.
int PageFirstAfterMove(int first, int oldPosition, int newPosition, int count);
// The first record after (down) or before from whose call holds text (upper-cased), skipping
// deleted records; -1 when none.
int FindCallInLog(LogFiles& logs, const std::string& fileName, int from, bool down, std::string_view text);

// The two text lines of a listed row: date, times, frequency, mode, call, reports, name, QTH,
// remarks, QSL marks and manager; then the numbers, country, zones, district, awards, power,
// sent date, flags, IOTA, locator, operator and cash. Zero numbers are left out.
std::array<std::string, 2> FullRowLines(const QsoRecord& rec);

// The first listed row when the editor opens at position.
int PageFirstAtOpen(int position, int last);

class FullEditor {
public:
    explicit FullEditor(LogEditServices services) : s_(services) {}

    // fileName: a yearly log ("LOG_2026.ORV") or a contest file; position -1 is the last QSO.
    void open(std::string fileName, bool yearlyLog, int position);
    const std::string& fileName() const { return fileName_; }
    LogFiles& logs() { return s_.logs; }
    Messages& messages() { return s_.messages; }
    bool yearlyLog() const { return yearlyLog_; }
    int year() const { return year_; }
    int last() const { return last_; }
    int count() const { return last_ + 1; }
    int position() const { return position_; }
    int first() const { return first_; }
    // The listed rows from first: empty beyond the file and for deleted records.
    const std::array<std::optional<QsoRecord>, kFullPageRows>& page() const { return page_; }

    const QsoRecord& stored() const { return stored_; }
    bool storedPresent() const { return storedPresent_; }
    // The controls write their fields here; the setters below carry the rules of the controls
    // whose change reaches further.
    QsoRecord& working() { return working_; }

    // Begin time; a change is copied to the end time.
    void setBeginTime(int hour, int minute);
    // An end field left empty takes the begin value when the QSO is stored.
    void setEndTimeEmpty(bool hourEmpty, bool minuteEmpty);
    // The MHz/kHz text: read quietly; false (the text shown blue) when unreadable. The band's
    // default power goes into a new QSO and into one whose band changed.
    bool setFrequencyText(std::string_view text);
    const std::string& frequencyText() const { return frequencyText_; }
    // The call as typed (Windows-1252): a slashed zero becomes "0"; the first character of a
    // new QSO's call fills its reports, operator and power; the country follows the call.
    void setCall(std::string_view text);
    // The country typed: CountryState and the WAE country follow.
    void setCountry(std::string_view text);

    // The QSL-sent mark; ticking it on a QSO without a sent date dates it today, as shown.
    void setQslSent(bool sent);

    // Empties the working record and prepares a new entry from the QSO above.
    void deleteQso();
    // Checks and writes the current QSO; after a write the page and the current QSO are read
    // again. question answers come from the boxes.
    StoreResult store();
    // Stores, then moves to newPosition (0..count).
    StoreResult moveTo(int newPosition);
    // Undo: the page and the current QSO read again from the file.
    void reload();
    // The next (or previous) QSO whose call holds text, skipping deleted ones; -1 when none.
    int find(std::string_view text, bool down) const;

    // Yearly logs: the contest file (its log-file table index, 0 none) that lies at each
    // boundary of the page: before the first row, between two rows, after the last.
    const std::array<int, kFullPageRows + 1>& contestMarks() const { return marks_; }
    // Stores, remembers the yearly log and its position, and opens the contest file of the
    // boundary at its first QSO.
    StoreResult openContestMark(int boundary);
    // Whether a contest file reached from a mark is shown; backToYearlyLog stores it and goes
    // back to the remembered yearly log and position (false when none is remembered).
    bool inMarkedContest() const { return !returnFile_.empty(); }
    StoreResult backToYearlyLog();
    void forgetYearlyLog() { returnFile_.clear(); }

    // "Check countries" and the country dialog: whether the working QSO's country needs a
    // decision (its WAE country is recomputed on the way); the decision, or the country kept
    // as a deleted one.
    bool countryNeedsDecision(CountryResult& result);
    void applyCountryChoice(const CountryResult& result);
    void keepAsDeletedCountry() { working_.countryState = 2; }
    // The WAE prefixes offered by "(WAE)"; empty without a country file.
    std::vector<std::string> waePrefixes() const;
    // "Show Country wkd": the logged QSOs of the country's entity, at most limit.
    std::vector<std::string> countryQsoLines(std::string_view country, std::size_t limit,
                                             std::vector<std::pair<int, int>>* places) const;
    const LogEditServices& services() const { return s_; }

private:
    void loadPage();
    void loadMarks();
    void loadCurrent();
    void prepareNew();
    void resolveCountry();
    bool countryKnown(std::string_view prefix) const;

    LogEditServices s_;
    std::string fileName_;
    bool yearlyLog_ = true;
    int year_ = 0;
    int last_ = -1;
    int position_ = 0;
    int first_ = 0;
    std::array<std::optional<QsoRecord>, kFullPageRows> page_{};
    QsoRecord stored_;
    bool storedPresent_ = false;
    QsoRecord working_;
    std::string frequencyText_;
    bool frequencyEdited_ = false;
    bool endHourEmpty_ = false;
    bool endMinuteEmpty_ = false;
    std::array<int, kFullPageRows + 1> marks_{};
    std::string returnFile_;  // the yearly log a contest mark left
    int returnPosition_ = 0;
};

}  // namespace orvane
