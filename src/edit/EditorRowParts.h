// What the rows of the tabular log editors (the short editor of a yearly log, the contest log
// editor) share when a row is read back into a record: the month and mode cells, the day that
// must exist in its month, the time with the minutes last, a number within its range (its box
// when not), and the end of every store: nothing written when nothing changed, a deletion asked
// first, the record written through the editors' store.
#pragma once

#include <string>
#include <string_view>

#include "edit/EditServices.h"
#include "log/QsoRecord.h"

namespace orvane {

class Messages;

// The number in [minimum, maximum], or the box that says the range.
bool CellInRange(Messages& messages, std::string_view text, int minimum, int maximum, int& value);
// "Jan" ... "Dec" (blanks around allowed) as 1..12; 0 for anything else.
int MonthOfCell(std::string_view cell);
// The mode whose display name the cell shows; -1 for none.
int ModeOfCell(std::string_view cell);

// Day and time of a row into rec (utc2 follows utc1 when it has none): false after the box, with
// the day (dayFailed) or the time refused. The day must exist in that month of the year; the time
// needs at least minUtcDigits characters ("930" is 9:30).
bool ReadRowDayAndTime(Messages& messages, int year, int month, std::string_view dayCell, std::string_view utcCell,
                       std::size_t minUtcDigits, QsoRecord& rec, bool& dayFailed);

enum class RowStoreEnd { Unchanged, Declined, Written, Failed };
// The end of a row's store at position (last + 1 appends): an existing record that did not
// change is not written; an emptied one asks saveQuestion first (No: Declined); an empty row
// after the last QSO writes nothing (Unchanged).
RowStoreEnd FinishRowStore(LogEditServices& s, const std::string& fileName, int position, int last,
                           const QsoRecord& stored, bool present, QsoRecord& rec, std::string_view saveQuestion);

}  // namespace orvane
