/*
 * Imports a contest file written by this program from another folder into the data folder. The
 * source's undeleted records are read in full first. They are appended when the file there is new
 * or empty, or when it ends no later than the first imported QSO. Otherwise, after a confirmation,
 * PlanContestMerge interleaves both by time and drops imported QSOs the old file holds. The merged
 * file replaces the old one, which stays under its tilde name, and the log files are told which
 * QSOs went and came.
 */
#include "contest/ContestFileImport.h"

#include <set>
#include <tuple>

#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "contest/ContestFiles.h"
#include "contest/ContestModule.h"
#include "contest/ContestStem.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "log/RecordFileReader.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace ownimportmsg {
std::string RenameFailed(std::string_view name) {
    return "Renaming of file " + std::string(name) + " failed.\r\nImport aborted.";
}
std::string Imported(long count) { return std::to_string(count) + " lines imported."; }
}  // namespace ownimportmsg

namespace {

// What makes two records the same QSO of a contest log.
using SameQsoKey = std::tuple<std::uint16_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::string, int, int>;
// Uses the minute of the first time, not its seconds: the same trimmed upper-case call in the same
// minute on the same band and mode is one QSO.
SameQsoKey KeyOf(const QsoRecord& r) {
    return {r.date.year, r.date.month, r.date.day, r.utc1.hour, r.utc1.minute, UpperText(TrimBlanks(r.callSign.view())),
            r.mode, r.band};
}

std::string WithTilde(const std::string& name) { return name.substr(0, name.size() - 1) + "~"; }

// Renames a file to its ".OR~" name unless a file of that name is there: an older one is
// never overwritten silently.
bool StepAside(FileSystem& fs, const std::string& dir, const std::string& name) {
    // A missing file counts as stepped aside; an existing tilde name makes the step fail without
    // touching either file.
    const std::string found = FindNoCase(fs, dir, name);
    if (found.empty()) return true;
    if (!FindNoCase(fs, dir, WithTilde(name)).empty()) return false;
    return fs.rename(JoinPath(dir, found), JoinPath(dir, WithTilde(name))).ok();
}

// Each record in its fixed encoded form, one after another.
std::string Bytes(const std::vector<QsoRecord>& records) {
    std::string bytes;
    bytes.reserve(records.size() * kQsoRecordSize);
    for (const QsoRecord& r : records) {
        const QsoBytes b = EncodeQsoRecord(r);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return bytes;
}

}  // namespace

// Works like a merge of two time-ordered lists: before each imported record, old records up to and
// including its time are emitted, so old comes first on equal times. Only keys of old records are
// checked. Example: old 10, 20, 30 and imported 15, 20 (the same QSO as old 20), 25 give old 10,
// imported 15, old 20, imported 25, old 30, sameQsos 1.
MergePlan PlanContestMerge(const std::vector<QsoRecord>& old, const std::vector<QsoRecord>& imported) {
    MergePlan plan;
    std::set<SameQsoKey> there;
    for (const QsoRecord& r : old)
        if (!r.deleted()) there.insert(KeyOf(r));
    std::size_t o = 0;
    // Deleted old records still move the cursor but stay out of the order.
    auto emitOld = [&](std::size_t i) {
        if (!old[i].deleted()) plan.order.push_back({false, i});
    };
    for (std::size_t i = 0; i < imported.size(); ++i) {
        const QsoRecord& imp = imported[i];
        if (imp.deleted()) continue;
        const DateTimeValue t = QsoDateTime(imp);
        while (o < old.size() && QsoDateTime(old[o]) <= t) emitOld(o++);
        if (there.count(KeyOf(imp))) {
            ++plan.sameQsos;
            continue;
        }
        plan.order.push_back({true, i});
    }
    while (o < old.size()) emitOld(o++);
    return plan;
}

OwnImportResult ImportOwnContestFile(LogFiles& logs, FileSystem& fs, Messages& messages, const std::string& sourcePath) {
    OwnImportResult result;
    auto fail = [&](std::string text) {
        messages.error(text);
        result.message = std::move(text);
        return result;
    };
    const std::string name = UpperName(FileNameOf(sourcePath));
    // Names starting "LOG_" are regular logs; the rest must be a contest file name whose stem
    // decodes.
    if (name.rfind("LOG_", 0) == 0) return fail(std::string(ownimportmsg::kRegularLog));
    const std::size_t dot = name.rfind('.');
    if (!IsContestFileName(name) || dot == std::string::npos || !DecodeStem(name.substr(0, dot)))
        return fail(std::string(ownimportmsg::kWrongYear));

    const std::string dataDir = logs.dataDirectory();
    const bool sameFolder = CanonicalDirectory(DirectoryOf(sourcePath)) == CanonicalDirectory(dataDir);
    int tableIndex = logs.FindLogFile(name);
    // The file counts as present when the table knows it or the data folder holds it in any case.
    const bool exists = tableIndex > 0 || !FindNoCase(fs, dataDir, name).empty();
    if (sameFolder) return fail(std::string(ownimportmsg::kSameDirectory));
    // An open contest window would go on writing into the file it read.
    if (tableIndex > 0 && logs.table().at(tableIndex).flag != 0) return fail(std::string(contestmsg::kCloseFirst));

    // The records of the file to import, whole ones only.
    std::vector<QsoRecord> imported;
    {
        RecordFileReader reader(fs);
        // An unreadable record aborts before the data folder is touched.
        if (!reader.open(sourcePath).ok()) return fail("Error reading file " + sourcePath + ". Import aborted.");
        QsoRecord r;
        for (std::uint64_t i = 0; i < reader.records(); ++i) {
            if (!reader.read(i, r)) return fail("Error reading file " + sourcePath + ". Import aborted.");
            if (!r.deleted()) imported.push_back(r);
        }
    }
    if (imported.empty()) {
        result.ok = true;
        result.message = ownimportmsg::Imported(0);
        return result;
    }

    std::vector<QsoRecord> old;
    std::vector<int> places;
    if (exists) {
        // A file on disk the table lacks is registered first, so its QSOs are read and announced
        // under an index.
        if (tableIndex <= 0) tableIndex = logs.RegisterLogFile(name);
        std::string error;
        logs.ForEachQso(tableIndex, ResolveNoCase(fs, dataDir, name), error,
                        [&](const QsoRecord& r, int, int index) {
                            old.push_back(r);
                            places.push_back(index);
                        },
                        false);
        if (!error.empty()) return fail(error);
    }
    DateTimeValue firstImported = QsoDateTime(imported.front()), lastOld = 0;
    for (const QsoRecord& r : imported) firstImported = std::min(firstImported, QsoDateTime(r));
    for (const QsoRecord& r : old) lastOld = std::max(lastOld, QsoDateTime(r));
    // Merging is needed only when the earliest imported QSO lies before the latest old one: old
    // ending at 1200 with imports from 1100 merge, imports from 1200 on are appended.
    const bool merge = !old.empty() && firstImported < lastOld;

    if (!merge) {
        // result.imported holds what was appended even when the batch fails.
        if (!exists && !CreateContestFile(logs, name, tableIndex)) return fail(ownimportmsg::RenameFailed(name));
        std::size_t appended = 0;
        const bool ok = logs.AppendBatch(name, imported, tableIndex, appended);
        result.imported = static_cast<long>(appended);
        if (!ok) {
            result.message = "File writing failed !";
            return result;
        }
        result.ok = true;
        result.message = ownimportmsg::Imported(result.imported);
        return result;
    }

    // Declining returns with ok false and an empty message, nothing changed.
    if (messages.ask(MessageKind::Confirmation, ownimportmsg::kMergeQuestion, Buttons::YesAbort) != Answer::Yes)
        return result;
    const MergePlan plan = PlanContestMerge(old, imported);
    std::vector<QsoRecord> merged;
    merged.reserve(plan.order.size());
    for (const MergeStep& s : plan.order) merged.push_back(s.imported ? imported[s.index] : old[s.index]);

    // The file there steps aside with its twin; the merged file takes its name.
    if (!StepAside(fs, dataDir, name)) return fail(ownimportmsg::RenameFailed(name));
    // A backup twin that cannot step aside only turns the backup off; the import goes on.
    if (logs.backupOn() && !StepAside(fs, logs.backupDirectory(), name)) {
        messages.error(ownimportmsg::kBackupRenameFailed);
        logs.setBackupOn(false);
    }
    // The old QSOs are announced as removed before the merged file is written; the merged ones are
    // announced only after the table's times are set.
    for (std::size_t i = 0; i < old.size(); ++i) logs.AnnounceRemoved(old[i], tableIndex, places[i]);
    const std::string bytes = Bytes(merged);
    const std::string path = JoinPath(dataDir, name);
    if (!ReplaceFile(fs, path, path + ".TMP", bytes).ok()) {
        // The old file comes back; its QSOs return to the worked list.
        (void)fs.rename(JoinPath(dataDir, WithTilde(name)), path);
        (void)logs.AnnounceStored(old, tableIndex, 0);
        return fail("File writing failed !");
    }
    if (logs.backupOn()) {
        const std::string twin = JoinPath(logs.backupDirectory(), name);
        if (!ReplaceFile(fs, twin, twin + ".TMP", bytes).ok()) {
            messages.error(ownimportmsg::kBackupRenameFailed);
            logs.setBackupOn(false);
        }
    }
    // First and last times are recomputed from the merged records, since the import may widen
    // either end.
    LogFileEntry& entry = logs.table().at(tableIndex);
    entry.first = entry.last = QsoDateTime(merged.front());
    for (const QsoRecord& r : merged) {
        entry.first = std::min(entry.first, QsoDateTime(r));
        entry.last = std::max(entry.last, QsoDateTime(r));
    }
    logs.BumpFileGeneration();
    (void)logs.AnnounceStored(merged, tableIndex, 0);
    result.ok = true;
    // Imported QSOs already in the old file are not counted.
    result.imported = static_cast<long>(imported.size() - plan.sameQsos);
    result.message = ownimportmsg::Imported(result.imported);
    return result;
}

}  // namespace orvane
