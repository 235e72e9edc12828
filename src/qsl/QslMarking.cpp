/*
 * Finds the logged QSOs of one call through the worked index, reads each one from its log file and
 * keeps them sorted by date and begin time. It then changes their received, sent and cash marks.
 * Each change rereads the record, applies the change to a copy and, only when the QSL flags or
 * cash differ, goes through RewriteLoggedQso: the stored QSO leaves the index and statistics, the
 * new one is written, and the stored one is put back if the write fails. The caller's LoggedQso
 * holds the file's contents after every change. RowTexts and ReceivedState turn a record into the
 * texts of one list row.
 */
#include "qsl/QslMarking.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "base/Bands.h"
#include "base/TextHelpers.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "qso/WorkedIndex.h"

namespace orvane {

namespace {

// From this length on, hits whose trimmed call is not equal to the trimmed, upper-cased typed text
// are dropped.
constexpr std::size_t kExactCallLength = 12;  // a typed text this long names one exact call
constexpr std::size_t kCashLength = 5;

// The sort key of the list is the date and begin time to the minute; seconds are not part of it.
auto DateTimeKey(const QsoRecord& r) {
    return std::tuple(r.date.year, r.date.month, r.date.day, r.utc1.hour, r.utc1.minute);
}

}  // namespace

// Table places count from 1. A place past the table, or one with an empty file name, gives false
// without reading. A record the reader reports as not present also gives false, even when the read
// itself succeeded.
bool ReadLoggedQso(LogFiles& logs, int fileIndex, int recordIndex, QsoRecord& rec) {
    if (fileIndex < 1 || fileIndex > logs.table().count()) return false;
    const std::string& name = logs.table().at(fileIndex).name;
    if (name.empty()) return false;
    bool present = false;
    return logs.ReadQsoQuiet(rec, name, recordIndex, present) && present;
}

CallQsos FindCallQsos(LogFiles& logs, const WorkedIndex& worked, std::string_view typed, const CallQsoFilter& filter) {
    CallQsos result;
    const std::string call = UpperText(TrimBlanks(typed));
    if (call.empty()) return result;
    const bool exact = call.size() >= kExactCallLength;
    // The hits are taken first and read after: no file is read under the index's lock.
    for (const WorkedEntry& e : worked.CollectWorked(call, true)) {
        LoggedQso q;
        // Unreadable or deleted records are skipped and are not counted anywhere.
        if (!ReadLoggedQso(logs, e.fileIndex, e.recordIndex, q.record)) continue;
        // The operator filter runs before the exact-call check, so otherOperator also counts
        // records that check would have dropped. An empty current operator matches records whose
        // operator field is blank.
        if (filter.onlyCurrentOperator && TrimBlanks(q.record.op.view()) != TrimBlanks(filter.currentOperator)) {
            ++result.otherOperator;
            continue;
        }
        if (exact && TrimBlanks(q.record.callSign.view()) != call) continue;
        // The cap applies to hits in the order the index returns them. The list therefore holds
        // the first 100 readable matches, sorted, which are not necessarily the 100 earliest QSOs.
        if (result.qsos.size() >= kMaxCallQsos) {
            ++result.notShown;
            continue;
        }
        q.fileIndex = e.fileIndex;
        q.recordIndex = e.recordIndex;
        // upper_bound places a QSO after any with the same key. QSOs in the same minute keep their
        // arrival order, and the list stays ascending without a final sort.
        auto at = std::upper_bound(result.qsos.begin(), result.qsos.end(), q, [](const LoggedQso& a, const LoggedQso& b) {
            return DateTimeKey(a.record) < DateTimeKey(b.record);
        });
        result.qsos.insert(at, std::move(q));
    }
    return result;
}

std::string OtherOperatorHint(int count) {
    if (count <= 0) return {};
    if (count == 1) return "1 QSO with other OP";
    return std::to_string(count) + " QSOs with other OP";
}

std::string NotShownHint(int count) {
    if (count <= 0) return {};
    return "Only the first " + std::to_string(kMaxCallQsos) + " QSOs are shown (" + std::to_string(count) + " more).";
}

bool RewriteLoggedQso(LogFiles& logs, const LoggedQso& stored, QsoRecord& changed) {
    const std::string name = logs.table().at(stored.fileIndex).name;
    // The stored contents leave the index and statistics before the write, and the write's
    // announce option puts the new contents in, so the QSO is not counted twice.
    logs.AnnounceRemoved(stored.record, stored.fileIndex, stored.recordIndex);
    int index = stored.recordIndex, table = stored.fileIndex;
    if (!logs.WriteQso(changed, name, {.announce = true}, index, table)) {
        // The writer said why; the QSO counts again as the file still holds it.
        (void)logs.AnnounceStored(std::span<const QsoRecord>(&stored.record, 1), stored.fileIndex, stored.recordIndex);
        return false;
    }
    return true;
}

namespace {

// Reads the QSO again, applies change, and writes it when the record changed.
template <class Change>
bool ChangeLogged(LogFiles& logs, LoggedQso& qso, Change change) {
    // The record is reread so the change applies to what the file holds now, not to an older copy
    // from the list. The table place and record index are kept from qso.
    LoggedQso stored = qso;
    if (!ReadLoggedQso(logs, qso.fileIndex, qso.recordIndex, stored.record)) return false;
    QsoRecord changed = stored.record;
    change(changed);
    // Only the QSL flags and cash are compared, so a change to other fields alone is not written.
    // Example: MarkReceived with Set on a QSO already marked received leaves the flags equal, so
    // nothing is written and the result is true.
    if (changed.qslFlags == stored.record.qslFlags && changed.cash.view() == stored.record.cash.view()) {
        qso.record = stored.record;
        return true;
    }
    if (!RewriteLoggedQso(logs, stored, changed)) {
        // After a failed write, qso still gets the reread record, so the row shows what the file
        // holds.
        qso.record = stored.record;
        return false;
    }
    qso.record = changed;
    return true;
}

}  // namespace

bool MarkReceived(LogFiles& logs, LoggedQso& qso, ReceivedChange how) {
    return ChangeLogged(logs, qso, [how](QsoRecord& r) {
        // Toggle flips the bit with XOR; Set ORs it in and never clears it.
        if (how == ReceivedChange::Toggle) r.qslFlags ^= qsl::kReceived;
        else r.qslFlags |= qsl::kReceived;
    });
}

bool ToggleSent(LogFiles& logs, LoggedQso& qso) {
    return ChangeLogged(logs, qso, [](QsoRecord& r) { r.qslFlags ^= qsl::kSent; });
}

bool StoreCash(LogFiles& logs, std::vector<LoggedQso>& qsos, std::string_view cash) {
    // The text is trimmed first and then cut to 5 characters: " 10 USD " becomes "10 US". An empty
    // text writes nothing and counts as success.
    const std::string_view text = TrimBlanks(cash).substr(0, kCashLength);
    if (text.empty()) return true;
    for (LoggedQso& q : qsos) {
        // Rows whose listed cash is already filled are skipped without a read. The check inside
        // the change repeats this on the reread record, so cash stored since the list was built is
        // not overwritten.
        if (!TrimBlanks(q.record.cash.view()).empty()) continue;
        bool ok = ChangeLogged(logs, q, [text](QsoRecord& r) {
            if (TrimBlanks(r.cash.view()).empty()) r.cash.assign(text);
        });
        // Stops at the first failed read or write; the QSOs after it are left untouched.
        if (!ok) return false;
    }
    return true;
}

std::string ReceivedState(std::uint8_t flags) {
    const bool card = flags & qsl::kReceived, lotw = flags & qsl::kLotw;
    if (card && lotw) return "R+Lotw";
    if (card) return "Rcvd";
    if (lotw) return "LOTW";
    return {};
}

QslRowTexts RowTexts(const QsoRecord& r, std::string_view typedCall, bool onPrintList) {
    QslRowTexts t;
    if (onPrintList) t.now = "PRINT";
    if (r.qslFlags & qsl::kSent) t.qsl = "Sent";
    t.state = ReceivedState(r.qslFlags);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", r.date.year, r.date.month, r.date.day);
    t.date = buf;
    std::snprintf(buf, sizeof buf, "%02u:%02u", r.utc1.hour, r.utc1.minute);
    t.utc = buf;
    t.mhz = std::string(TrimmedBandLabel(r.band));
    t.mode = std::string(TrimBlanks(ModeText(r.mode, r.remarks.view())));
    t.sent = std::string(TrimBlanks(r.sentRst.view()));
    t.rcvd = std::string(TrimBlanks(r.rcvdRst.view()));
    const std::string_view call = TrimBlanks(r.callSign.view());
    // The call is shown only when it differs from the trimmed, upper-cased typed text. For
    // example, typed "dl1abc" with stored "DL1ABC/P" gives "DL1ABC/P - " before the details.
    if (call != UpperText(TrimBlanks(typedCall))) t.summary = std::string(call) + " - ";
    std::vector<std::string_view> parts;
    // The received number is listed only for a QSO whose ordinary flag is false.
    if (!r.ordinary) parts.push_back(TrimBlanks(r.rcvdNr.view()));
    parts.push_back(TrimBlanks(r.name.view()));
    parts.push_back(TrimBlanks(r.qth.view()));
    parts.push_back(TrimBlanks(r.remarks.view()));
    bool first = true;
    // Empty parts are dropped and the rest are joined with ", ". For example, name "Hans", an
    // empty QTH and remarks "tnx" give "Hans, tnx".
    for (std::string_view p : parts) {
        if (p.empty()) continue;
        if (!first) t.summary += ", ";
        t.summary += p;
        first = false;
    }
    return t;
}

int FirstUnreceivedRow(const std::vector<LoggedQso>& qsos) {
    for (std::size_t i = 0; i < qsos.size(); ++i)
        if (!(qsos[i].record.qslFlags & qsl::kReceived)) return static_cast<int>(i);
    // An empty list, or one in which every QSO is received, gives row 0.
    return 0;
}

}  // namespace orvane
