/*
 * Builds and takes apart the sent VHF exchange ("serial locator[/canton]"), puts a chosen locator
 * into the received field, and keeps the Ctrl+L grid of known locators. It also derives the
 * worked-locator map entries and the "Multi" field. LocatorAt turns FindLocatorInText's 1-based
 * position into the index the splitting functions share. The map functions share FirstMinute, so
 * every QSO's hour counts from the same earliest minute.
 */
#include "contest/VhfWindowRules.h"

#include <algorithm>

#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "base/Modes.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestStats.h"
#include "log/QsoRecord.h"

namespace orvane {

namespace {

constexpr std::string_view kCantonPlaceholder = "/XX";

// The 0-based place of the first locator in a text, or npos.
std::size_t LocatorAt(std::string_view text) {
    int position = 0;
    if (!FindLocatorInText(text, position) || position < 1) return std::string_view::npos;
    return static_cast<std::size_t>(position - 1);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

}  // namespace

std::string VhfSentLocatorAtStart(const ContestDescriptor& contest, std::string_view ownLocator,
                                  std::string_view ownEntity) {
    // Contests with this export bit start the field empty, canton included.
    if (contest.exportFlags & exportflag::kVhfBit1) return {};
    std::string field = UpperText(TrimBlanks(ownLocator)).substr(0, 6);
    if ((contest.exchangeFlags & exchangeflag::kSwissCantons) && TrimBlanks(ownEntity) == "HB")
        field += kCantonPlaceholder;
    return field;
}

bool CantonPending(std::string_view sentLocator) { return sentLocator.find(kCantonPlaceholder) != std::string_view::npos; }

std::string StoredVhfSent(std::string_view serial, std::string_view sentLocator) {
    std::string stored(TrimBlanks(serial));
    const std::string_view locator = TrimBlanks(sentLocator);
    if (!locator.empty()) {
        if (!stored.empty()) stored += ' ';
        stored += locator;
    }
    return stored;
}

std::string PlainVhfSerial(std::string_view sent) {
    const std::size_t at = LocatorAt(sent);
    if (at == std::string_view::npos) return std::string(TrimBlanks(sent));
    // Example: "001 JN47NE/ZH 5" gives "001 5". Only a "/" right after the six locator characters
    // takes the next three characters along.
    std::size_t end = at + 6;
    // A canton after the locator goes with it.
    if (end + 3 <= sent.size() && sent[end] == '/') end += 3;
    std::string plain = std::string(TrimBlanks(sent.substr(0, at)));
    const std::string_view after = TrimBlanks(sent.substr(std::min(end, sent.size())));
    if (!after.empty()) plain += (plain.empty() ? "" : " ") + std::string(after);
    return plain;
}

std::string CantonOfSent(std::string_view sent) {
    const std::size_t at = LocatorAt(sent);
    // The canton needs six locator characters, a "/" and two more characters; "001 JN47NE/Z" gives
    // an empty canton.
    if (at == std::string_view::npos || at + 9 > sent.size() || sent[at + 6] != '/') return {};
    return std::string(sent.substr(at + 6, 3));
}

std::string WithCanton(std::string_view sentLocator, std::string_view canton) {
    // Anything other than "/" plus two characters leaves the field unchanged. With "/ZH", both
    // "JN47NE/XX" and "JN47NE" become "JN47NE/ZH".
    if (canton.size() != 3 || canton[0] != '/') return std::string(sentLocator);
    const std::size_t slash = sentLocator.find('/');
    if (slash == std::string_view::npos) return std::string(sentLocator) + std::string(canton);
    return std::string(sentLocator.substr(0, slash)) + std::string(canton);
}

std::string PutLocatorIntoRcvd(std::string_view rcvd, std::string_view locator) {
    std::string text(rcvd);
    // Six characters are replaced starting at the found locator: "001 JO62QM" with "JN47NE" gives
    // "001 JN47NE".
    if (const std::size_t at = LocatorAt(text); at != std::string_view::npos) return text.replace(at, 6, locator);
    const std::string_view trimmed = TrimBlanks(text);
    // "001 " gives "001 JO62QM", while "12345" or "ABC" is replaced by the locator alone.
    if (trimmed.size() <= 4 && IsDigits(trimmed)) return std::string(trimmed) + " " + std::string(locator);
    return std::string(locator);
}

void KnownLocatorGrid::fill(std::vector<std::string> locators) {
    // Locators beyond the six cells are dropped, and every refill clears the selection.
    if (locators.size() > kCells) locators.resize(kCells);
    cells_ = std::move(locators);
    selected_ = -1;
}

const std::string& KnownLocatorGrid::cell(std::size_t index) const {
    static const std::string kEmpty;
    return index < cells_.size() ? cells_[index] : kEmpty;
}

bool KnownLocatorGrid::select(std::size_t index) {
    if (index >= cells_.size() || cells_[index].empty()) {
        // A failed selection falls back to the first cell when there are any cells, so step can go
        // on from there.
        selected_ = cells_.empty() ? -1 : 0;
        return false;
    }
    selected_ = static_cast<int>(index);
    return true;
}

const std::string& KnownLocatorGrid::step() {
    const std::size_t next = selected_ < 0 ? 0 : static_cast<std::size_t>(selected_) + 1;
    // With three locators and the third selected, next is 3, which is empty, so the selection
    // wraps to 0. With no locators the selection stays -1, and cell(kCells) returns the empty
    // string.
    if (!select(next % kCells)) (void)select(0);
    return cell(selected_ < 0 ? kCells : static_cast<std::size_t>(selected_));
}

namespace {

// The first minute of the contest's QSOs; -1 without any.
long FirstMinute(const std::vector<QsoRecord>& records) {
    long first = -1;
    for (const QsoRecord& r : records)
        if (!r.deleted()) {
            const long minute = AbsoluteMinute(r.date, r.utc1);
            if (first < 0 || minute < first) first = minute;
        }
    return first;
}

VhfMapSquare SquareAt(const QsoRecord& r, long first) {
    // Example: a QSO 125 minutes after the first one falls in hour 125/60 + 1 = 3. Every QSO from
    // 47 hours on falls in hour 48.
    const long minutes = first < 0 ? 0 : AbsoluteMinute(r.date, r.utc1) - first;
    return {r.locator.str(), r.band, FreqClass(r.mode), static_cast<int>(std::clamp<long>(minutes / 60 + 1, 1, kVhfMapHours))};
}

}  // namespace

std::vector<VhfMapSquare> VhfMapSquares(const std::vector<QsoRecord>& records) {
    const long first = FirstMinute(records);
    std::vector<VhfMapSquare> squares;
    for (const QsoRecord& r : records)
        if (!r.deleted() && IsValidLocator(r.locator.view().substr(0, 4))) squares.push_back(SquareAt(r, first));
    return squares;
}

VhfMapSquare VhfMapSquareOf(const QsoRecord& record, const std::vector<QsoRecord>& records) {
    long first = FirstMinute(records);
    const long own = AbsoluteMinute(record.date, record.utc1);
    // A QSO earlier than every one in the list, or a list with none, starts the count, so its hour
    // is 1.
    if (first < 0 || own < first) first = own;
    return SquareAt(record, first);
}

bool VhfHasMultiField(const ContestDescriptor& contest) {
    return (contest.entryFlags & entryflag::kNrauBands) ||
           (contest.exchangeFlags & (exchangeflag::kVhfTimesMulti1 | exchangeflag::kVhfTimesMulti2));
}

bool VhfMultiFieldIsMulti1(const ContestDescriptor& contest) {
    return (contest.exchangeFlags & exchangeflag::kVhfTimesMulti1) != 0;
}

VhfMultiShown VhfMultiField(const ContestDescriptor& contest, const QsoRecord& record, bool newMulti1, bool newMulti2) {
    // A multiplier not known yet (no locator, no country) is no new one.
    const std::string first(TrimBlanks(record.contMult1.view())), second(TrimBlanks(record.contMult2.view()));
    // Multiplier 1 is tested first, so a QSO that is new in both shows only multiplier 1.
    if ((contest.exchangeFlags & exchangeflag::kVhfTimesMulti1) && newMulti1 && !first.empty()) return {first, true};
    const bool squares = (contest.entryFlags & entryflag::kNrauBands) || (contest.exchangeFlags & exchangeflag::kVhfTimesMulti2);
    if (squares && newMulti2 && !second.empty()) return {second, true};
    return {};
}

}  // namespace orvane
