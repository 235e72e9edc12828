// The QSO lists of the "Scan" menu, shown in the "Worked also" window: QSOs with direct QSL
// traffic (CBA or cash), QSOs of entities still unconfirmed on their band and mode, and the
// QSOs containing a text. Read from every log file, sorted, capped with a "....." line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "log/QsoRecord.h"
#include "scan/ScanList.h"

namespace orvane {

class FileSystem;
class LogFiles;
class Progress;
class WorkedStatistics;

enum class QslListKind { NotYetSent, NotSentOrNoCash, SentCbaNotReceived, SentCashNotReceived, DirectAll, MissingAll,
                         MissingSentBefore };

inline constexpr std::string_view kListMore = ".....";
inline constexpr std::string_view kSortingList = "Sorting list.";

struct ListedQso {
    std::string text;
    ScanRef ref;
    bool contest = false;  // the "Worked also" window marks a contest QSO itself
};

struct QsoListResult {
    std::string title;
    std::vector<ListedQso> lines;  // with a last "....." line after an overflow
    bool overflow = false;
};

std::string QslListTitle(QslListKind kind);
// Whether a QSO is listed; unconfirmed: its entity has neither card nor LOTW on its band and
// class. sentBefore: the "No QSL sent after" date (a QSO never sent qualifies).
bool QslListTakes(QslListKind kind, const QsoRecord& q, bool unconfirmed, DateTimeValue sentBefore);
// The note after a QSL list line: cash sent, manager, IOTA, locator, name, QTH, remarks.
std::string QsoNote(const QsoRecord& q);
std::string QslDirectLine(const QsoRecord& q, bool unconfirmed);
std::string QslMissingLine(const QsoRecord& q, bool unconfirmedOnBand);

QsoListResult RunQslList(FileSystem& fs, LogFiles& logs, Progress& progress, const WorkedStatistics& statistics, QslListKind kind,
                         DateTimeValue sentBefore = 0);
// Every QSO whose call, name, QTH, remarks, manager or operator holds the text (any case).
QsoListResult RunTextSearch(FileSystem& fs, LogFiles& logs, Progress& progress, std::string_view text);

}  // namespace orvane
