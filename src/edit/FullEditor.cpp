/*
 * Implements the full editor model. open fixes the file, year and first page row; reload, loadPage
 * and loadCurrent read the page, the contest marks and the current QSO. The setters adjust
 * working_, and store checks it and writes it through StoreEditedQso. moveTo, openContestMark and
 * backToYearlyLog each call store first and stay where they are when it refuses. The shared state
 * is the file name, position_, first_, last_ and the stored_/working_ pair, which loadCurrent and
 * prepareNew refill after every move.
 */
#include "edit/FullEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/Bands.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Frequency.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "edit/EditedQsoStore.h"
#include "edit/EditorLookups.h"
#include "qso/CountryPanelModel.h"
#include "log/BandFromText.h"
#include "log/IotaReference.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "platform/Paths.h"

namespace orvane {

std::string editmsg::DeletedCountryQuestion(std::string_view country) {
    return "Store \"" + std::string(country) + "\" as Deleted Country ?";
}

std::string editmsg::OutsideRange(int minimum, int maximum) {
    return "Value outside range of " + std::to_string(minimum) + "..." + std::to_string(maximum) + ".";
}

namespace {

// The byte that setCall replaces with "0".
constexpr char kSlashedZero = '\xD8';

// Reads the four characters after the first four as a year: "LOG_2026.ORV" gives 2026. A name
// shorter than eight characters, or any non-digit among those four, gives 0.
int YearOfName(const std::string& name) {
    if (name.size() < 8) return 0;
    int year = 0;
    for (std::size_t i = 4; i < 8; ++i) {
        if (!IsAsciiDigit(name[i])) return 0;
        year = year * 10 + (name[i] - '0');
    }
    return year;
}

}  // namespace

std::array<std::string, 2> FullRowLines(const QsoRecord& rec) {
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr std::array<char, 4> kMarks{' ', 'P', 'n', 'N'};
    auto text = [](const auto& s) { return std::string(TrimBlanks(s.view())); };
    auto number = [](unsigned n) { return n == 0 ? std::string() : std::to_string(n); };
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02u %s %02u:%02u", unsigned{rec.date.day},
                  rec.date.month >= 1 && rec.date.month <= 12 ? kMonths[rec.date.month - 1u] : "???",
                  unsigned{rec.utc1.hour} % 100u, unsigned{rec.utc1.minute} % 100u);
    std::string one = buf;
    one += " " + FrequencyText(rec.band, rec.frequencyHz);
    // An unknown mode index shows nothing.
    one += " " + std::string(rec.mode < kModeCount ? kModes[rec.mode].display : std::string_view());
    one += " " + text(rec.callSign) + " " + text(rec.sentRst) + " " + text(rec.rcvdRst) + " " + text(rec.name) +
           " " + text(rec.qth) + " " + text(rec.remarks) + " " + kMarks[rec.printMark()];
    if (rec.qslFlags & qsl::kSent) one += " S";
    if (rec.qslFlags & qsl::kReceived) one += " R";
    if (rec.qslFlags & qsl::kLotw) one += " L";
    std::snprintf(buf, sizeof buf, " %02u:%02u", unsigned{rec.utc2.hour} % 100u, unsigned{rec.utc2.minute} % 100u);
    one += buf;
    if (!rec.manager.empty()) one += " via " + text(rec.manager);
    // The sent and received numbers are cut to four characters. A zero CQ zone, ITU zone or power
    // shows as empty.
    std::string two = text(rec.sentNr).substr(0, 4) + " " + text(rec.rcvdNr).substr(0, 4) + " " + text(rec.country) +
                      " " + text(rec.waeCountry) + " " + number(rec.cq) + " " + text(rec.district) + " " +
                      text(rec.award1) + " " + text(rec.count1) + " " + number(rec.power);
    // The sent date appears as day/month only when the QSL-sent flag is set and a date is stored.
    if ((rec.qslFlags & qsl::kSent) && rec.sendDate > 0) {
        const CivilDate d = DecodeDate(rec.sendDate);
        two += " " + std::to_string(d.day) + "/" + std::to_string(d.month);
    }
    if (rec.ok) two += " ok";
    if (rec.cba) two += " CBA";
    if (rec.iotaNumber != 0) two += " " + IotaText({rec.iotaNumber, rec.iotaContinent});
    two += " " + number(rec.itu) + " " + text(rec.locator) + " " + text(rec.award2) + " " + text(rec.count2) + " " +
           text(rec.op) + " " + text(rec.cash);
    return {one, two};
}

// Positions up to the fifth row keep first at 0. A later position lands four rows below first, but
// the page is never pushed so far that it would end early: position 30 with last 40 gives first
// 26.
int PageFirstAtOpen(int position, int last) {
    const int count = last + 1;
    int first = 0;
    if (position > first + kFullCurrentRow) first = std::max(0, std::min(position - 4, count - kFullPageRows));
    // On the last QSO or the empty row, the page moves one further so that the empty row stays in
    // view. For example, with last 40 at position 40, first 31 would put the QSO on row ten, so
    // first becomes 32 and row ten shows the empty row 41.
    if (position >= last && position - first + 1 > kFullPageRows - 1) ++first;
    return first;
}

int PageFirstAfterMove(int first, int oldPosition, int newPosition, int count) {
    const int row = oldPosition - first + 1;
    const int d = newPosition - oldPosition;
    int by = d;
    // The cursor first walks toward row five without scrolling, and only the rest of the step
    // scrolls the page. For example, from row 8 a step of -5 scrolls by -2 and ends on row 5.
    if (d < 0 && row > kFullCurrentRow) by = d + std::min(-d, row - kFullCurrentRow);
    else if (d > 0 && row < kFullCurrentRow) by = d - std::min(d, kFullCurrentRow - row);
    // first is capped so that the last page ends with the empty row on row ten, and it is never
    // below 0.
    first = std::min(first + by, count - (kFullPageRows - 1));
    first = std::max(first, 0);
    // The current QSO stays on the page whatever the step.
    if (newPosition < first) first = newPosition;
    if (newPosition > first + kFullPageRows - 1) first = newPosition - (kFullPageRows - 1);
    return first;
}

void FullEditor::open(std::string fileName, bool yearlyLog, int position) {
    fileName_ = UpperName(fileName);
    yearlyLog_ = yearlyLog;
    // A yearly log takes its year from its name. Otherwise, or when the name holds no year, the
    // first QSO's year is used, and failing that the clock's year.
    year_ = yearlyLog ? YearOfName(fileName_) : 0;
    last_ = s_.logs.LastQsoIndexQuiet(fileName_);
    if (year_ == 0 && last_ >= 0) {
        QsoRecord first;
        bool present = false;
        if (s_.logs.ReadQsoQuiet(first, fileName_, 0, present) && first.date.year != kNullYear) year_ = first.date.year;
    }
    if (year_ == 0) year_ = s_.clock.now().date.year;
    // A position outside 0..last+1 falls back to the last QSO. In an empty file (last -1) this
    // becomes 0, the empty row.
    if (position < 0 || position > last_ + 1) position = last_;
    position_ = std::max(position, 0);
    first_ = PageFirstAtOpen(position_, last_);
    reload();
}

void FullEditor::reload() {
    // last_ is read again because a store may have appended a QSO. position_ is then clamped into
    // the new range.
    last_ = s_.logs.LastQsoIndexQuiet(fileName_);
    position_ = std::clamp(position_, 0, last_ + 1);
    loadPage();
    loadCurrent();
}

void FullEditor::loadPage() {
    for (int row = 0; row < kFullPageRows; ++row) {
        // Each row is cleared first, so rows past the end and records that are unreadable or
        // absent stay empty.
        page_[static_cast<std::size_t>(row)].reset();
        const int index = first_ + row;
        if (index > last_) continue;
        QsoRecord rec;
        bool present = false;
        if (s_.logs.ReadQsoQuiet(rec, fileName_, index, present) && present) page_[static_cast<std::size_t>(row)] = rec;
    }
    loadMarks();
}

void FullEditor::loadMarks() {
    marks_.fill(0);
    if (!yearlyLog_) return;
    // The neighbours of the page, the year's first and last minute where the log has none; a
    // row without a QSO takes the time of the row before it.
    auto timeAt = [this](int index, DateTimeValue fallback) {
        QsoRecord rec;
        bool present = false;
        if (index >= 0 && index <= last_ && s_.logs.ReadQsoQuiet(rec, fileName_, index, present) && present)
            return EncodeDateTime({year_, rec.date.month, rec.date.day}, rec.utc1.hour % 24, rec.utc1.minute % 60);
        return fallback;
    };
    // times has one slot before the page, one per row and one after it. Boundary b lies between
    // times[b] and times[b+1], which gives 11 marks for 10 rows.
    std::array<DateTimeValue, kFullPageRows + 2> times{};
    times[0] = timeAt(first_ - 1, EncodeDateTime({year_, 1, 1}, 0, 0));
    for (int row = 0; row < kFullPageRows; ++row) {
        const auto& rec = page_[static_cast<std::size_t>(row)];
        times[static_cast<std::size_t>(row) + 1] =
            rec ? EncodeDateTime({year_, rec->date.month, rec->date.day}, rec->utc1.hour % 24, rec->utc1.minute % 60)
                : times[static_cast<std::size_t>(row)];
    }
    times[kFullPageRows + 1] = timeAt(first_ + kFullPageRows, EncodeDateTime({year_, 12, 31}, 23, 59));
    for (std::size_t b = 0; b < marks_.size(); ++b) marks_[b] = ContestBetween(s_.logs.table(), times[b], times[b + 1]);
}

StoreResult FullEditor::openContestMark(int boundary) {
    if (boundary < 0 || boundary > kFullPageRows || marks_[static_cast<std::size_t>(boundary)] == 0) return {false};
    const int entry = marks_[static_cast<std::size_t>(boundary)];
    // The current QSO is stored before the file is left; a refused store returns its result and
    // the editor stays where it is.
    StoreResult r = store();
    if (!r.ok) return r;
    if (entry > s_.logs.table().count()) return {false};
    const std::string contest = s_.logs.table().at(entry).name;
    // Remembering the yearly log and position lets backToYearlyLog return to it. The contest file
    // opens as a non-yearly file at its first QSO.
    returnFile_ = fileName_;
    returnPosition_ = position_;
    open(contest, false, 0);
    return {};
}

StoreResult FullEditor::backToYearlyLog() {
    if (returnFile_.empty()) return {false};
    StoreResult r = store();
    if (!r.ok) return r;
    // returnFile_ is cleared before open, so inMarkedContest turns false.
    const std::string file = std::exchange(returnFile_, {});
    open(file, true, returnPosition_);
    return {};
}

bool FullEditor::countryNeedsDecision(CountryResult& result) {
    std::shared_ptr<const CountryData> data = s_.countryData;
    // Without loaded country data, no decision is ever asked for.
    if (!data || !data->loaded()) return false;
    const auto tables = data->tables();
    // The WAE country is recomputed before the check, even when no decision follows.
    working_.waeCountry.assign(WaeCountryOfCall(*tables, TrimBlanks(working_.callSign.view())));
    return CountryNeedsDecision(*tables, working_, result);
}

void FullEditor::applyCountryChoice(const CountryResult& result) {
    std::shared_ptr<const CountryData> data = s_.countryData;
    if (data && data->loaded()) ApplyCountryChoice(*data->tables(), working_, result);
}

std::vector<std::string> FullEditor::countryQsoLines(std::string_view country, std::size_t limit,
                                                     std::vector<std::pair<int, int>>* places) const {
    std::shared_ptr<const CountryData> data = s_.countryData;
    if (!s_.worked || !data || !data->loaded()) return {};
    const int entry = data->tables()->FindEntryByPrefix(country);
    // FindEntryByPrefix gives 0 for an unknown prefix, which lists nothing.
    if (entry == 0) return {};
    return EntityQsoLines(*s_.worked, s_.logs, [entry](int c) { return c == entry; }, -1, 0, limit, places);
}

std::vector<std::string> FullEditor::waePrefixes() const {
    std::shared_ptr<const CountryData> data = s_.countryData;
    if (!data || !data->loaded()) return {};
    return WaeOnlyPrefixes(*data->tables());
}

void FullEditor::loadCurrent() {
    // The edit flags of the previous QSO are cleared before the new current QSO is read.
    endHourEmpty_ = endMinuteEmpty_ = false;
    frequencyEdited_ = false;
    storedPresent_ = false;
    if (position_ <= last_) {
        QsoRecord rec;
        bool present = false;
        if (s_.logs.ReadQsoQuiet(rec, fileName_, position_, present) && present) {
            // The record is padded the same way store pads before comparing, so an untouched QSO
            // compares equal.
            PadQsoRecord(rec);
            stored_ = working_ = rec;
            storedPresent_ = true;
            frequencyText_ = FrequencyText(rec.band, rec.frequencyHz);
            return;
        }
    }
    // With no readable record, stored_ becomes a blank record with no frequency and working_
    // becomes a new entry.
    InitQsoRecord(stored_, s_.stationNumber);
    stored_.frequencyHz = 0;
    prepareNew();
}

void FullEditor::prepareNew() {
    InitQsoRecord(working_, s_.stationNumber);
    working_.sentNr.clear();
    working_.ordinary = yearlyLog_ ? 1 : 0;
    // above is the page row just over the current one. For example, a new row at index 15 with
    // first 10 gives above 4.
    const int above = position_ - first_ - 1;
    // The date, time, band, mode, frequency and power come from the QSO above when it is on the
    // page. Otherwise the new QSO starts on 1 January of the editor's year at 00:00 with no
    // frequency.
    if (above >= 0 && above < kFullPageRows && page_[static_cast<std::size_t>(above)]) {
        const QsoRecord& prev = *page_[static_cast<std::size_t>(above)];
        working_.utc1 = prev.utc1;
        working_.date = prev.date;
        working_.band = prev.band;
        working_.mode = prev.mode;
        working_.frequencyHz = prev.frequencyHz;
        working_.power = prev.power;
    } else {
        working_.date = {1, 1, static_cast<std::uint16_t>(year_)};
        working_.utc1 = {0, 0};
        working_.frequencyHz = 0;
    }
    working_.utc2 = working_.utc1;
    // The text is empty only for a zero frequency on the page's first row; in every other case it
    // is formatted, even from a zero frequency.
    frequencyText_ = working_.frequencyHz == 0 && above < 0 ? std::string() : FrequencyText(working_.band, working_.frequencyHz);
}

void FullEditor::deleteQso() { prepareNew(); }

void FullEditor::setQslSent(bool sent) {
    working_.qslFlags = static_cast<std::uint8_t>(sent ? (working_.qslFlags | qsl::kSent) : (working_.qslFlags & ~qsl::kSent));
    // Unticking keeps the sent date. Ticking fills it with the floor of UtcNow only when no date
    // is stored yet.
    if (sent && working_.sendDate == 0) working_.sendDate = std::floor(UtcNow(s_.clock));
}

void FullEditor::setBeginTime(int hour, int minute) {
    // Out-of-range values are clamped, so 25:70 becomes 23:59.
    working_.utc1 = {static_cast<std::uint8_t>(std::clamp(minute, 0, 59)), static_cast<std::uint8_t>(std::clamp(hour, 0, 23))};
    working_.utc2 = working_.utc1;
}

void FullEditor::setEndTimeEmpty(bool hourEmpty, bool minuteEmpty) {
    endHourEmpty_ = hourEmpty;
    endMinuteEmpty_ = minuteEmpty;
}

bool FullEditor::setFrequencyText(std::string_view text) {
    // The text is kept even when unreadable so that the control can still show it. The probe copy
    // leaves working_ untouched when reading fails.
    frequencyText_ = std::string(text);
    frequencyEdited_ = true;
    QsoRecord probe = working_;
    if (!BandFromText(text, probe, true, s_.messages)) return false;
    const bool bandChanged = probe.band != working_.band;
    working_.band = probe.band;
    working_.frequencyHz = probe.frequencyHz;
    // A corrected frequency keeps a logged power (a QRP QSO stays QRP).
    if ((bandChanged || !storedPresent_) && working_.band < kBandCount) working_.power = s_.powerW[working_.band];
    return true;
}

void FullEditor::setCall(std::string_view text) {
    std::string call(text);
    // The replacement is done before upper-casing.
    std::replace(call.begin(), call.end(), kSlashedZero, '0');
    UpperTextInPlace(call);
    // firstCharacter is true only when the call was empty and now has text. Defaults are filled
    // only then, and only for a new QSO.
    const bool firstCharacter = working_.callSign.length == 0 && !call.empty();
    working_.callSign.assign(call);
    if (firstCharacter && !storedPresent_) {
        const std::string_view report = DefaultReport(working_.mode);
        working_.sentRst.assign(report);
        working_.rcvdRst.assign(report);
        working_.op.assign(s_.operatorName);
        if (working_.band < kBandCount) working_.power = s_.powerW[working_.band];
    }
    // Every change of the call resolves the country again, which overwrites country fields typed
    // earlier.
    resolveCountry();
}

void FullEditor::resolveCountry() {
    std::shared_ptr<const CountryData> data = s_.countryData;
    if (!data || !data->loaded()) return;
    const auto tables = data->tables();
    CountryResult result;
    ResolveCall(*tables, TrimBlanks(working_.callSign.view()), {}, result, 0);
    ApplyCountryChoice(*tables, working_, result);
}

void FullEditor::setCountry(std::string_view text) {
    // The WAE country follows the call, not the typed country.
    working_.country.assign(UpperText(TrimBlanks(text)));
    std::shared_ptr<const CountryData> data = s_.countryData;
    if (data && data->loaded())
        working_.waeCountry.assign(WaeCountryOfCall(*data->tables(), TrimBlanks(working_.callSign.view())));
}

bool FullEditor::countryKnown(std::string_view prefix) const {
    std::shared_ptr<const CountryData> data = s_.countryData;
    // Without a country file no country can be judged.
    if (!data || !data->loaded()) return true;
    return data->tables()->FindEntryByPrefix(prefix) != 0;
}

StoreResult FullEditor::store() {
    const bool storedCall = storedPresent_ && stored_.callSign.length != 0;
    const bool workingCall = TrimmedLength(working_.callSign.view()) != 0;
    // There is nothing to store when neither the stored nor the working record has a call. A blank
    // working call against a stored call becomes the emptied record below.
    if (!storedCall && !workingCall) return {};
    QsoRecord rec = working_;
    if (workingCall) {
        rec.ordinary = yearlyLog_ ? 1 : 0;
        // The text is read again only when typed (or still missing on a new QSO): the shown text
        // of a stored frequency has only 100 Hz resolution.
        if (frequencyEdited_ || (!storedPresent_ && frequencyText_.empty())) {
            if (!BandFromText(frequencyText_, rec, false, s_.messages)) return {false, EditField::Frequency};
        }
        // A date the calendar does not have would make every later date-time of the page wrong.
        if (rec.date.month < 1 || rec.date.month > 12) return {false, EditField::Month};
        if (!IsValidDate(rec.date.year, rec.date.month, rec.date.day)) {
            s_.messages.error(editmsg::OutsideRange(1, DaysInMonth(rec.date.year, rec.date.month)));
            return {false, EditField::Day};
        }
        // An end field left empty takes the begin value.
        if (endHourEmpty_) rec.utc2.hour = rec.utc1.hour;
        if (endMinuteEmpty_) rec.utc2.minute = rec.utc1.minute;
        const std::string_view country = TrimBlanks(rec.country.view());
        // The country checks run only for a new QSO or for a changed country.
        if (country != TrimBlanks(stored_.country.view()) || !storedPresent_) {
            // An unknown prefix asks whether to keep it as a deleted country (state 2); an answer
            // of No sends the focus back to the country.
            if (!country.empty() && !countryKnown(country) && rec.countryState != 2) {
                if (s_.messages.ask(MessageKind::Error, editmsg::DeletedCountryQuestion(country), Buttons::YesNo) !=
                    Answer::Yes)
                    return {false, EditField::Country};
                rec.countryState = 2;
            } else if (country.empty() && rec.countryState != 1) {
                if (s_.messages.ask(MessageKind::Error, editmsg::kCountryRequired, Buttons::OkIgnore) != Answer::Ignore)
                    return {false, EditField::Country};
                rec.countryState = 1;
            }
        }
        // A band without exact frequency stays so.
        if (stored_.frequencyHz == 0 && rec.frequencyHz == BandLowerEdgeHz(rec.band)) rec.frequencyHz = 0;
        QsoRecord a = stored_, b = rec;
        PadQsoRecord(a);
        PadQsoRecord(b);
        a.checksum = b.checksum = 0;
        // An unchanged existing QSO is not written. Padding and zeroed checksums make the
        // comparison react only to real field changes.
        if (storedPresent_ && EncodeQsoRecord(a) == EncodeQsoRecord(b)) return {};
    } else {
        // An emptied call stores a fresh record, with a blank call and sent number, in place of
        // the stored QSO.
        InitQsoRecord(rec, s_.stationNumber);
        rec.sentNr.clear();
        rec.callSign.clear();
    }
    // After a failed write, the page and working_ are left as they were.
    if (!StoreEditedQso(s_, fileName_, position_, stored_, storedPresent_, rec)) return {false, EditField::None};
    // The page and the current QSO are read again so that they show what was written.
    reload();
    return {};
}

StoreResult FullEditor::moveTo(int newPosition) {
    // The position is clamped both before and after store, because a write calls reload and so
    // changes last_.
    newPosition = std::clamp(newPosition, 0, last_ + 1);
    StoreResult r = store();
    if (!r.ok) return r;
    newPosition = std::clamp(newPosition, 0, last_ + 1);
    // count() is read after the store, so an appended QSO widens the range.
    first_ = PageFirstAfterMove(first_, position_, newPosition, count());
    position_ = newPosition;
    loadPage();
    loadCurrent();
    return r;
}

int FindCallInLog(LogFiles& logs, const std::string& fileName, int from, bool down, std::string_view text) {
    const std::string needle = UpperText(TrimBlanks(text));
    if (needle.empty()) return -1;
    const int last = logs.LastQsoIndexQuiet(fileName);
    // The search starts beside from: going down it runs from from+1 to last, going up from from-1
    // (capped at last) down to 0. from itself is never tested.
    for (int i = down ? from + 1 : std::min(from - 1, last); down ? i <= last : i >= 0; i += down ? 1 : -1) {
        QsoRecord rec;
        bool present = false;
        if (!logs.ReadQsoQuiet(rec, fileName, i, present) || !present) continue;
        // This is a substring match against the stored call, so the needle "K1" finds "DK1AB".
        if (rec.callSign.view().find(needle) != std::string_view::npos) return i;
    }
    return -1;
}

int FullEditor::find(std::string_view text, bool down) const {
    // The search starts from the current position, so the current QSO itself is never found.
    return FindCallInLog(s_.logs, fileName_, position_, down, text);
}

}  // namespace orvane
