// The QSL state of logged QSOs: the QSOs of one call as the "QSL Receive" window lists them,
// and the changes of their received, sent and cash marks. Every change goes through the log
// writer: the QSO leaves the worked index and statistics as it was and comes back as written,
// so the award counters and the running QSL counts follow the file, and a failed write leaves
// them as the file is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class LogFiles;
class WorkedIndex;

// At most this many QSOs of one call are listed at a time.
inline constexpr std::size_t kMaxCallQsos = 100;

// A logged QSO and where it is: its log file's place in the log-file table and its record.
struct LoggedQso {
    QsoRecord record;
    int fileIndex = 0;
    int recordIndex = 0;
};

struct CallQsos {
    std::vector<LoggedQso> qsos;  // ascending by date and begin time
    int otherOperator = 0;        // passed over: logged by another operator
    int notShown = 0;             // passed over: the list was full
};

struct CallQsoFilter {
    bool onlyCurrentOperator = false;
    std::string_view currentOperator;  // empty: the chief operator
};

// The logged QSOs of the typed call (with its portable and prefixed forms; a text of 12 or
// more characters only that exact call). Records that cannot be read are left out.
CallQsos FindCallQsos(LogFiles& logs, const WorkedIndex& worked, std::string_view typed, const CallQsoFilter& filter);

// "1 QSO with other OP", "3 QSOs with other OP"; empty for none.
std::string OtherOperatorHint(int count);
// Said when the list is full: "Only the first 100 QSOs are shown (7 more)."; empty for none.
std::string NotShownHint(int count);

enum class ReceivedChange { Toggle, Set };

// Reads the QSO again and changes its card-received mark; writes it when the mark changed.
// False when the record could not be read or written (the writer said why); qso then holds
// what the file holds.
bool MarkReceived(LogFiles& logs, LoggedQso& qso, ReceivedChange change);
// Flips the sent mark; the send date stays.
bool ToggleSent(LogFiles& logs, LoggedQso& qso);
// Puts the first 5 characters of cash into every listed QSO whose cash field is empty. False
// when a write failed (the QSOs before it keep their cash).
bool StoreCash(LogFiles& logs, std::vector<LoggedQso>& qsos, std::string_view cash);

// The QSO at that place of the log-file table: false when the file is gone, the record cannot
// be read or is deleted.
bool ReadLoggedQso(LogFiles& logs, int fileIndex, int recordIndex, QsoRecord& rec);

// Rewrites one logged QSO in place with new contents: out of the index and the statistics as
// stored, written, back in as written; on a failed write back in as stored. The one path of
// every QSL change (marks, the print job, the LoTW report).
bool RewriteLoggedQso(LogFiles& logs, const LoggedQso& stored, QsoRecord& changed);

// The texts of one row of the QSO list.
struct QslRowTexts {
    std::string now;      // "PRINT" when on the print list
    std::string qsl;      // "Sent"
    std::string state;    // "R+Lotw", "Rcvd", "LOTW" or empty
    std::string date;     // "2026-12-11"
    std::string utc;      // "07:05"
    std::string mhz;      // the band's short label
    std::string mode;
    std::string sent, rcvd;
    std::string summary;  // other call " - ", received number of a contest QSO, name, QTH, remarks
};
QslRowTexts RowTexts(const QsoRecord& rec, std::string_view typedCall, bool onPrintList);
// "R+Lotw", "Rcvd", "LOTW" or empty, by the received and LoTW marks.
std::string ReceivedState(std::uint8_t qslFlags);

// The row the cursor goes to: the first QSO without the received mark, else the first.
int FirstUnreceivedRow(const std::vector<LoggedQso>& qsos);

}  // namespace orvane
