/*
 * Parses and checks the cells of a tabular editor row into a QsoRecord, and decides how the row's
 * store ends. Every check that fails shows its range through Messages before returning false.
 * FinishRowStore compares records with their checksums zeroed and passes only a real change on to
 * StoreEditedQso.
 */
#include "edit/EditorRowParts.h"

#include <charconv>
#include <optional>

#include "base/DateTime.h"
#include "base/Messages.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "edit/EditedQsoStore.h"
#include "edit/FullEditor.h"
#include "edit/ShortEditorRow.h"
#include "log/QsoRecordOps.h"

namespace orvane {

namespace {

// Reads the whole trimmed text as an integer: "12" gives 12, while "12a" or an empty text give
// nothing. from_chars also refuses a leading "+" and any value that does not fit in an int.
std::optional<int> WholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    int value = 0;
    if (text.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool CellInRange(Messages& messages, std::string_view text, int minimum, int maximum, int& value) {
    const auto n = WholeNumber(text);
    // Unreadable text and an out-of-range number give the same range message. On failure, value is
    // left untouched.
    if (!n || *n < minimum || *n > maximum) {
        messages.error(editmsg::OutsideRange(minimum, maximum));
        return false;
    }
    value = *n;
    return true;
}

int MonthOfCell(std::string_view cell) {
    for (int m = 1; m <= 12; ++m)
        if (TrimBlanks(cell) == MonthName(m)) return m;
    return 0;
}

int ModeOfCell(std::string_view cell) {
    int mode = -1;
    // The loop does not stop at a match, so when several modes share a display name the highest
    // index wins.
    for (int m = 0; m < kModeCount; ++m) {
        const std::string_view name = TrimBlanks(kModes[static_cast<std::size_t>(m)].display);
        if (!name.empty() && name == TrimBlanks(cell)) mode = m;
    }
    return mode;
}

bool ReadRowDayAndTime(Messages& messages, int year, int month, std::string_view dayCell, std::string_view utcCell,
                       std::size_t minUtcDigits, QsoRecord& rec, bool& dayFailed) {
    // dayFailed stays true for a bad year or day and becomes false once the date is set. A false
    // return with dayFailed false therefore means the time was refused.
    dayFailed = true;
    int day = 0;
    // The day must exist in that month: 31 April would give no date-time at all.
    if (year < 1900 || year > 2100) {
        messages.error(editmsg::OutsideRange(1900, 2100));
        return false;
    }
    // DaysInMonth gives the upper bound, so February 2024 accepts days 1 to 29.
    if (!CellInRange(messages, dayCell, 1, DaysInMonth(year, month), day)) return false;
    rec.date = {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
    dayFailed = false;
    const std::string utc(TrimBlanks(utcCell));
    int hour = 0, minute = 0;
    // The last two characters are the minutes and the rest the hours: "930" gives 9:30 and "1745"
    // gives 17:45. "30" leaves an empty hour part, which CellInRange refuses.
    if (utc.size() < minUtcDigits || utc.size() < 2 || !CellInRange(messages, utc.substr(utc.size() - 2), 0, 59, minute) ||
        !CellInRange(messages, utc.substr(0, utc.size() - 2), 0, 23, hour)) {
        // Only the length failure needs its own box here; a bad minute or hour part has already
        // been shown by CellInRange.
        if (utc.size() < minUtcDigits || utc.size() < 2) messages.error(editmsg::OutsideRange(0, 23));
        return false;
    }
    rec.utc1 = {static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(hour)};
    return true;
}

RowStoreEnd FinishRowStore(LogEditServices& s, const std::string& fileName, int position, int last,
                           const QsoRecord& stored, bool present, QsoRecord& rec, std::string_view saveQuestion) {
    // An existing record counts as unchanged when its encoding, padded and with the checksums
    // zeroed, matches the stored one.
    if (present) {
        PadQsoRecord(rec);
        QsoRecord a = stored, b = rec;
        a.checksum = b.checksum = 0;
        if (EncodeQsoRecord(a) == EncodeQsoRecord(b)) return RowStoreEnd::Unchanged;
        if (rec.deleted() && s.messages.ask(MessageKind::Confirmation, saveQuestion, Buttons::YesNo) != Answer::Yes)
            return RowStoreEnd::Declined;
    } else if (rec.deleted()) {
        return RowStoreEnd::Unchanged;  // the empty row after the last QSO
    }
    // A position past last is written at last + 1, which StoreEditedQso turns into an append.
    if (!StoreEditedQso(s, fileName, position <= last ? position : last + 1, stored, present, rec))
        return RowStoreEnd::Failed;
    return RowStoreEnd::Written;
}

}  // namespace orvane
