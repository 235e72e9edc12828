// "&Collect" of the "Print QSLs" window: every QSO of a period that still needs a card goes
// onto the print list, sorted. A QSO marked "n" or "N" never does, nor any QSO of a call that
// has a QSO marked "N"; with "Not Sent for Band or Mode" neither does a QSO of a call already
// sent a card for a QSO on the same band in the same mode.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "qsl/PrintList.h"

namespace orvane {

class FileSystem;
class LogFiles;
class WorkedIndex;

enum class CollectChoice { MarkedPrint, NotSentForBandOrMode, NotSent, All };

struct CollectSelection {
    DateTimeValue begin = 0, end = 0;  // whole days, both included
    bool normal = true;   // the yearly logs
    bool contest = false;  // the contest files
    CollectChoice choice = CollectChoice::NotSent;
    bool onlyCurrentOperator = false;
    std::string currentOperator;
};

struct CollectResult {
    long collected = 0;
    long skipped = 0;     // left out because the list was full
    std::string message;  // said when the list was full; empty otherwise
};

// Empties the list first. A QSO's date is its own (contest files have no year in their name).
CollectResult CollectPrintList(LogFiles& logs, FileSystem& fs, const WorkedIndex& worked,
                               const CollectSelection& selection, PrintList& list);

}  // namespace orvane
