/*
 * Runs Group Modify over the log files. ForEachConcerned walks the selected records, either the
 * places given or every record of the period in the chosen kinds of file. ScanGroupContents
 * collects the field's distinct current values and the places of those records. GroupModify then
 * normalises and checks the input and asks its questions. After that it re-reads, changes and
 * rewrites each listed record through the log writer, announcing the removal first. Contest files
 * with a nonzero table flag are left alone and reported only after the run.
 */
#include "edit/GroupModify.h"

#include <algorithm>
#include <span>

#include "base/Messages.h"
#include "base/Progress.h"
#include "edit/GroupFields.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "platform/Paths.h"

namespace orvane {

// characters is the room left after the longest value and the blank. For example, a field of
// length 39 with a longest value of 30 gives 8.
std::string groupmsg::AppendTooLong(int characters) {
    return "Text to append is sometimes too long and\r\nwill be truncated after " + std::to_string(characters) +
           " characters.";
}

std::string groupmsg::ContestOpen(std::string_view fileName) {
    return "The contest file " + std::string(fileName) +
           " is open in its contest window: its QSOs are left unchanged.";
}

namespace {

// A name starting with "LOG_", in any case, is a yearly log; every other file counts as a contest
// file.
bool IsYearlyLog(const std::string& name) { return UpperName(name).rfind("LOG_", 0) == 0; }

// Every concerned, present record with its place, in table order.
template <class F>
void ForEachConcerned(GroupModifyServices s, const GroupSelection& sel, std::vector<std::string>& skipped, F&& f) {
    const LogFileTable& table = s.logs.table();
    if (!sel.byPeriod) {
        for (const QsoPlace& p : sel.places) {
            // A place with an out-of-range file index or an empty table name is dropped silently.
            if (p.fileIndex < 1 || p.fileIndex > table.count() || table.at(p.fileIndex).name.empty()) continue;
            const LogFileEntry& entry = table.at(p.fileIndex);
            if (!IsYearlyLog(entry.name) && entry.flag != 0) {
                // Many places may share one file, so each skipped file is recorded only once.
                if (std::find(skipped.begin(), skipped.end(), entry.name) == skipped.end()) skipped.push_back(entry.name);
                continue;
            }
            QsoRecord rec;
            bool present = false;
            // Records that cannot be read, or are not present, are passed over.
            if (s.logs.ReadQsoQuiet(rec, table.at(p.fileIndex).name, p.recordIndex, present) && present)
                f(rec, p);
        }
        return;
    }
    // Table indexes run from 1 to count().
    for (int i = 1; i <= table.count(); ++i) {
        const LogFileEntry& entry = table.at(i);
        // Entries of converted contests keep an empty name.
        if (entry.name.empty()) continue;
        const bool yearly = IsYearlyLog(entry.name);
        if (yearly ? !sel.qso : !sel.contest) continue;
        // FileInPeriod first drops whole files; each remaining record is then tested by its own
        // date and time.
        if (!s.logs.FileInPeriod(i, sel.period)) continue;
        if (!yearly && entry.flag != 0) {
            skipped.push_back(entry.name);
            continue;
        }
        std::string error;
        // The file is read through the path ResolveNoCase gives for the table name in the data
        // directory.
        s.logs.ForEachQso(i, ResolveNoCase(s.fs, s.logs.dataDirectory(), entry.name), error,
                          [&](const QsoRecord& rec, int, int recordIndex) {
                              if (QsoInPeriod(QsoDateTime(rec), sel.period)) f(rec, QsoPlace{i, recordIndex});
                          },
                          false);
    }
}

// Padding the record and zeroing the checksum before encoding means two records that differ only
// in padding or checksum compare equal. rec is taken by value, so the caller's record is
// untouched.
QsoBytes PaddedBytes(QsoRecord rec) {
    PadQsoRecord(rec);
    rec.checksum = 0;
    return EncodeQsoRecord(rec);
}

}  // namespace

// longest and anyFilled count only filled values, measured on the listed text. An empty field
// appears in values once, as kEmptyValue.
GroupContents ScanGroupContents(GroupModifyServices s, const GroupSelection& selection, int field) {
    GroupContents c;
    ForEachConcerned(s, selection, c.skippedFiles, [&](const QsoRecord& rec, QsoPlace place) {
        ++c.records;
        c.places.push_back(place);
        std::string text = GroupFieldText(rec, field);
        if (text.empty()) {
            text = std::string(groupmsg::kEmptyValue);
        } else {
            c.anyFilled = true;
            c.longest = std::max(c.longest, static_cast<int>(text.size()));
        }
        if (std::find(c.values.begin(), c.values.end(), text) == c.values.end()) c.values.push_back(std::move(text));
    });
    return c;
}

GroupModifyResult GroupModify(GroupModifyServices s, const GroupSelection& selection, int field,
                              std::string_view typed, bool append) {
    GroupModifyResult result;
    if (field < 0 || field >= kGroupFieldCount) return result;
    const GroupField& f = kGroupFields[static_cast<std::size_t>(field)];
    // Append is ignored for fields that are not appendable, so they are always overwritten.
    append = append && f.appendable;
    const std::string input = GroupInputText(field, typed);
    // The input is normalised and checked before the scan, so a refused value reads no files.
    if (auto refused = CheckGroupInput(field, input)) {
        s.messages.error(*refused);
        return result;
    }
    const GroupContents contents = ScanGroupContents(s, selection, field);
    if (append) {
        // The old value, a blank and the input must fit into the field.
        const int inputLength = static_cast<int>(input.size());
        // With every value empty, nothing can overflow. For example, Remarks (39) with a longest
        // value of 30 and 10 typed gives 41, so the warning offers 8 characters. Only Ignore goes
        // on, and the text is then cut when assigned.
        if (contents.longest > 0 && contents.longest + 1 + inputLength > f.length &&
            s.messages.ask(MessageKind::Warning, groupmsg::AppendTooLong(std::max(0, f.length - contents.longest - 1)),
                           Buttons::RetryIgnore) != Answer::Ignore)
            return result;
    } else if (contents.anyFilled &&
               s.messages.ask(MessageKind::Confirmation, groupmsg::kOverwriteQuestion, Buttons::YesNo) != Answer::Yes) {
        return result;
    }
    // The last warning covers period-wide changes to fields 0, 1 and 3 to 15. Remarks and fields
    // 16 and up (Power, Operator, TX ID, Sent Nr, print mark) go ahead without it.
    if (selection.byPeriod && field != kGroupRemarks && field < 16 &&
        s.messages.ask(MessageKind::Warning, groupmsg::kLastWarning, Buttons::AbortIgnore) != Answer::Ignore)
        return result;

    s.progress.busy(true);
    const LogFileTable& table = s.logs.table();
    for (const QsoPlace& place : contents.places) {
        const std::string name = table.at(place.fileIndex).name;
        // Read again: the scan's copy may be older than the file.
        QsoRecord stored;
        bool present = false;
        if (!s.logs.ReadQsoQuiet(stored, name, place.recordIndex, present) || !present) continue;
        QsoRecord rec = stored;
        ApplyGroupInput(rec, field, input, append);
        // A record the change would leave byte-equal is neither rewritten nor re-announced.
        if (PaddedBytes(rec) == PaddedBytes(stored)) continue;
        // Out of the index and the statistics, and back in changed when the writer announces it.
        s.logs.AnnounceRemoved(stored, place.fileIndex, place.recordIndex);
        int index = place.recordIndex, fileIndex = place.fileIndex;
        if (s.logs.WriteQso(rec, name, {}, index, fileIndex)) {
            ++result.changed;
        } else {
            // The writer has said why; the rest waits until the cause is mended.
            ++result.failed;
            (void)s.logs.AnnounceStored(std::span<const QsoRecord>(&stored, 1), place.fileIndex, place.recordIndex);
            // Records already written stay changed, and the records after the failure stay
            // untouched.
            break;
        }
    }
    s.progress.busy(false);
    // Skipped contest files are reported even when nothing changed or a write failed.
    for (const std::string& name : contents.skippedFiles) s.messages.information(groupmsg::ContestOpen(name));
    // done is true even with failures; it is false only on the early returns above.
    result.done = true;
    return result;
}

}  // namespace orvane
