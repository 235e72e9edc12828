// "New QSOs": another station's yearly log into the log of the same year.
#include <algorithm>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "base/Messages.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "exchange/LogExchange.h"
#include "exchange/LogExchangeMessages.h"
#include "log/CompanionFile.h"
#include "log/LogFiles.h"
#include "log/LogMessages.h"
#include "log/QsoRecordOps.h"
#include "platform/AtomicCopy.h"
#include "platform/AtomicReplace.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"
#include "qso/WorkedSortObserver.h"

namespace orvane {

namespace {

// Accepts only a 12-character name laid out as "LOG_", four digits and ".ORV", for example
// "LOG_2007.ORV". The caller upper-cases the name first, so a lower-case file name matches too.
bool YearlyLogName(const std::string& upper) {
    if (upper.size() != 12 || upper.compare(0, 4, "LOG_") != 0 || upper.compare(8, 4, ".ORV") != 0) return false;
    return std::all_of(upper.begin() + 4, upper.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
}

// What makes two QSOs one: the same day, month, begin hour and minute, call, mode and band.
std::string SameQsoKey(const QsoRecord& rec) {
    // The call is trimmed of blanks so that padding never splits a key. The year is not part of
    // the key, because both logs carry the same yearly name.
    std::string key(TrimBlanks(rec.callSign.view()));
    key += '|';
    for (int v : {int(rec.date.day), int(rec.date.month), int(rec.utc1.hour), int(rec.utc1.minute), int(rec.mode),
                  int(rec.band)}) {
        // Each number is followed by '|', so day 1 month 12 gives "1|12|" and day 11 month 2 gives
        // "11|2|", and the two keys never collide.
        key += std::to_string(v);
        key += '|';
    }
    return key;
}

// A fixed-size view of the record starting at byte offset at. The caller must keep at +
// kQsoRecordSize within bytes, which the truncation in ReadOldLog guarantees for every index it
// records.
std::span<const std::uint8_t, kQsoRecordSize> RecordAt(const std::string& bytes, std::size_t at) {
    return std::span<const std::uint8_t, kQsoRecordSize>(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at,
                                                         kQsoRecordSize);
}

// index is the record's position in the old file, with deleted records counted. time is the QSO's
// date and time, used to order the merge.
struct OldRecord {
    int index;
    DateTimeValue time;
};

// The old log whole: its bytes (whole records), and its QSOs (deleted records passed over) in
// file order.
bool ReadOldLog(FileSystem& fs, const std::string& path, std::string& bytes, std::vector<OldRecord>& records) {
    IoResult<std::string> read = ReadWholeFile(fs, path);
    // When the file cannot be read, nothing is filled and the caller reports the error.
    if (!read.ok()) return false;
    bytes = std::move(read.value);
    // A trailing partial record is dropped, so a file of two and a half records is read as two.
    bytes.resize(bytes.size() - bytes.size() % kQsoRecordSize);
    // i counts every record, deleted ones too, so index stays the record's position in the file
    // and RecordAt can find it again later.
    for (std::size_t at = 0, i = 0; at < bytes.size(); at += kQsoRecordSize, ++i) {
        QsoRecord rec = DecodeQsoRecord(RecordAt(bytes, at));
        if (!rec.deleted()) records.push_back({static_cast<int>(i), QsoDateTime(rec)});
    }
    return true;
}

// The companion entries of the taken QSOs go into the log's companion (and its twin) before the
// QSOs themselves, so that a logged QSO never lacks its fields.
bool CarryCompanion(LogExchangeServices& s, const std::string& sourcePath, const std::string& name,
                    const std::vector<QsoRecord>& taken) {
    const std::string sourceDir = DirectoryOf(sourcePath);
    // Without a companion file in the source folder there is nothing to carry, and that counts as
    // success.
    if (FindNoCase(s.fs, sourceDir, CompanionName(name)).empty()) return true;
    CompanionIndex index;
    if (!ReadCompanionIndex(s.fs, ResolveNoCase(s.fs, sourceDir, CompanionName(name)), index)) return false;
    std::vector<CompanionEntry> entries;
    for (const QsoRecord& rec : taken) {
        // Only entries whose key belongs to a taken QSO are copied; the rest of the source
        // companion is ignored.
        const std::string key = QsoExtraKey(rec);
        if (auto it = index.byKey.find(key); it != index.byKey.end())
            entries.push_back({key, std::string(it->second)});
    }
    if (entries.empty()) return true;
    // The data directory is written first, then the backup directory only when backup is on and
    // set. A failure in either returns false, and the caller stops before any QSO is written.
    if (!AppendCompanion(s.fs, s.logs.dataDirectory(), name, entries)) return false;
    if (s.logs.backupOn() && !s.logs.backupDirectory().empty() &&
        !AppendCompanion(s.fs, s.logs.backupDirectory(), name, entries))
        return false;
    return true;
}

// Drops the last four characters, the ".ORV" that YearlyLogName requires, so "LOG_2007.ORV" gives
// "LOG_2007".
std::string Stem(const std::string& name) { return name.substr(0, name.size() - 4); }

// The merge: old and imported QSOs in time order into a new log beside the old one, which
// takes the log's name only when whole; the old log stays as "LOG~yyyy.ORV".
void Merge(LogExchangeServices& s, const std::string& sourcePath, const std::string& name,
           std::vector<QsoRecord>& imported, NewQsosResult& result) {
    const std::string& dataDir = s.logs.dataDirectory();
    const std::string logPath = ResolveNoCase(s.fs, dataDir, name);
    std::string original;
    std::vector<OldRecord> old;
    // When the old log cannot be read, nothing is written and the run is marked failed.
    if (!ReadOldLog(s.fs, logPath, original, old)) {
        s.messages.error(logmsg::BulkReadFailed(logPath));
        result.failed = true;
        return;
    }
    // Every old QSO of the same minute is compared, not only those written before the
    // imported one: two QSOs in one minute are normal in a contest.
    std::unordered_set<std::string> present;
    // The keys are taken from the old file positions before sorting. Each non-deleted old QSO is
    // decoded once from the original bytes.
    for (const OldRecord& o : old)
        present.insert(SameQsoKey(DecodeQsoRecord(RecordAt(original, static_cast<std::size_t>(o.index) * kQsoRecordSize))));
    // A stable sort keeps the file order among QSOs of equal time, so records of the same minute
    // keep their relative order in the new log.
    std::stable_sort(old.begin(), old.end(), [](const OldRecord& a, const OldRecord& b) { return a.time < b.time; });

    std::vector<std::uint8_t> merged;
    merged.reserve(original.size() + imported.size() * kQsoRecordSize);
    std::vector<std::pair<int, int>> oldToNew;
    std::vector<QsoRecord> taken;
    std::vector<int> takenAt;
    // The number of records merged so far, which is also the new position of the next record
    // appended.
    auto count = [&] { return static_cast<int>(merged.size() / kQsoRecordSize); };
    std::size_t next = 0;
    // Copies old records in time order up to and including upTo, or all that remain for nullopt.
    // Because of <=, an old QSO with the same time as an imported one goes before it. Each copy
    // records its old and new position for the worked index.
    auto flushOld = [&](std::optional<DateTimeValue> upTo) {
        for (; next < old.size() && (!upTo || old[next].time <= *upTo); ++next) {
            const std::uint8_t* rec = RecordAt(original, static_cast<std::size_t>(old[next].index) * kQsoRecordSize).data();
            oldToNew.emplace_back(old[next].index, count());
            merged.insert(merged.end(), rec, rec + kQsoRecordSize);
        }
    };
    // imported arrives sorted by time from ImportNewQsos, so each flushOld call only moves forward
    // through old. A QSO whose key is present is counted and not written.
    for (QsoRecord& rec : imported) {
        if (present.contains(SameQsoKey(rec))) {
            ++result.alreadyLogged;
            continue;
        }
        flushOld(QsoDateTime(rec));
        // The record is prepared before it is encoded, and the prepared copy is what goes into
        // taken, so taken matches the bytes written.
        s.logs.PrepareKeptRecord(rec);
        const QsoBytes b = EncodeQsoRecord(rec);
        takenAt.push_back(count());
        merged.insert(merged.end(), b.begin(), b.end());
        taken.push_back(rec);
    }
    // Old QSOs later than the last imported one follow at the end.
    flushOld(std::nullopt);
    result.merged = true;
    // merged is set even when nothing was taken, so the caller knows the merge path ran.
    if (taken.empty()) return;  // every QSO was there already: the log stays as it is

    // The companion entries are written before any log file changes; when this fails, the log and
    // its backup stay untouched.
    if (!CarryCompanion(s, sourcePath, name, taken)) {
        s.messages.error(logmsg::kWriteError);
        result.failed = true;
        return;
    }
    // The new files complete on disk before any name changes.
    const std::string tempName = Stem(name) + ".OM~";
    // For "LOG_2007.ORV" this gives the temporary "LOG_2007.OM~" and the saved old log
    // "LOG~2007.ORV".
    const std::string savedName = "LOG~" + name.substr(4);
    // The merged records go to the temporary file; logPath keeps its old content until commit.
    AtomicReplace newLog(s.fs, logPath, JoinPath(dataDir, tempName));
    IoStatus st = newLog.append(merged);
    if (st.ok()) st = newLog.finish();
    if (!st.ok()) {
        s.messages.error(st.diskFull() ? logmsg::kDiskFull : logmsg::kWriteError);
        result.failed = true;
        return;
    }
    const std::string savedPath = JoinPath(dataDir, savedName);
    // The old log's bytes are stored as "LOG~yyyy.ORV" before the new log is committed, so the
    // previous content exists on disk before the name changes.
    if (!ReplaceFile(s.fs, savedPath, savedPath + ".~", original).ok()) {
        s.messages.error(exchangemsg::RenameFailed(name));
        result.failed = true;
        return;
    }
    const std::string& backupDir = s.logs.backupDirectory();
    std::optional<AtomicReplace> newBackup;
    // An existing backup log is copied to the saved name before it is replaced; with no backup log
    // there is nothing to save. A backup failure switches backup off but does not fail the import.
    if (s.logs.backupOn() && !backupDir.empty()) {
        const std::string backupPath = ResolveNoCase(s.fs, backupDir, name);
        const bool saved = !s.fs.info(backupPath).exists ||
                           CopyFileAtomic(s.fs, backupPath, JoinPath(backupDir, savedName)).ok();
        if (saved) {
            newBackup.emplace(s.fs, backupPath, JoinPath(backupDir, tempName));
            IoStatus bst = newBackup->append(merged);
            if (bst.ok()) bst = newBackup->finish();
            if (!bst.ok()) {
                s.messages.error(bst.diskFull() ? logmsg::kBackupDiskFull : logmsg::kBackupWriteError);
                s.logs.setBackupOn(false);
                newBackup.reset();
            }
        } else {
            s.messages.error(exchangemsg::kBackupRenameFailed);
            s.logs.setBackupOn(false);
        }
    }
    (void)newLog.commit();
    // Only a failed commit of the main log fails the run; everything before it only prepared
    // files.
    if (!newLog.committed()) {
        s.messages.error(exchangemsg::RenameFailed(name));
        result.failed = true;
        return;
    }
    s.logs.BumpFileGeneration();
    if (newBackup) {
        (void)newBackup->commit();
        if (!newBackup->committed()) {
            s.messages.error(logmsg::kBackupWriteError);
            s.logs.setBackupOn(false);
        }
    }

    // The worked index follows the old QSOs to their places; then the new ones come in.
    const int fileIndex = s.logs.FindLogFile(name);
    // When the log has a table entry, its first and last times are widened by the taken QSOs. Both
    // lists are time-sorted, so fronts and backs are the extremes: old 01-05 to 03-10 with taken
    // 02-01 to 04-02 gives 01-05 to 04-02.
    if (fileIndex > 0) {
        LogFileEntry& entry = s.logs.table().at(fileIndex);
        entry.first = std::min(old.empty() ? QsoDateTime(taken.front()) : old.front().time, QsoDateTime(taken.front()));
        entry.last = std::max(old.empty() ? QsoDateTime(taken.back()) : old.back().time, QsoDateTime(taken.back()));
    }
    // The worked index first moves every old QSO to its new position through oldToNew, then each
    // taken QSO is announced at the position recorded in takenAt.
    WorkedSortObserver repoint(s.logs, s.worked);
    repoint.fileSorted(name, oldToNew, {});
    for (std::size_t i = 0; i < taken.size(); ++i)
        (void)s.logs.AnnounceStored(std::span<const QsoRecord>(&taken[i], 1), fileIndex, takenAt[i]);
    result.imported = static_cast<long>(taken.size());
}

}  // namespace

NewQsosResult ImportNewQsos(LogExchangeServices s, const std::string& path, const std::string& operatorName) {
    NewQsosResult result;
    const std::string& dataDir = s.logs.dataDirectory();
    // Importing from the data directory itself would merge a log with itself, so it is refused
    // before anything is read.
    if (CanonicalDirectory(DirectoryOf(path)) == CanonicalDirectory(dataDir)) {
        s.messages.error(exchangemsg::kImportFromDataDirectory);
        result.aborted = true;
        return result;
    }
    const std::string name = UpperName(FileNameOf(path));
    if (!YearlyLogName(name)) {
        s.messages.error(exchangemsg::kNoLogFile);
        result.aborted = true;
        return result;
    }
    // The Busy guard's destructor clears the busy state on every return below.
    s.progress.busy(true);
    struct Busy {
        Progress& p;
        ~Busy() { p.busy(false); }
    } busy{s.progress};

    std::vector<QsoRecord> imported;
    std::string errorText;
    s.logs.ForEachQso(-1, path, errorText, [&](const QsoRecord& rec, int, int) { imported.push_back(rec); }, false);
    // Any error text from reading the source means failure, and nothing is written.
    if (!errorText.empty()) {
        s.messages.error(errorText);
        result.failed = true;
        return result;
    }
    // When an operator name is given, it replaces the op field of every imported QSO.
    for (QsoRecord& rec : imported)
        if (!operatorName.empty()) rec.op.assign(operatorName);
    // A log from elsewhere need not be in order; the merge walks both in time order.
    std::stable_sort(imported.begin(), imported.end(),
                     [](const QsoRecord& a, const QsoRecord& b) { return QsoDateTime(a) < QsoDateTime(b); });

    // Merged unless every imported QSO is strictly later than the log's last: the same file
    // taken twice must find its QSOs present.
    bool merge = false;
    // Only an existing log with QSOs can force a merge. For example, a last QSO at 12:00 and a
    // first imported one at 12:00 merge; 12:01 appends.
    if (!imported.empty() && !FindNoCase(s.fs, dataDir, name).empty()) {
        DateTimeValue first = 0, last = 0;
        s.logs.LogFileDates(JoinPath(dataDir, name), first, last);
        const bool hasQsos = s.logs.LastQsoIndexQuiet(name) >= 0;
        merge = hasQsos && QsoDateTime(imported.front()) <= last;
    }
    if (merge) {
        if (s.messages.ask(MessageKind::Confirmation, exchangemsg::kMustMerge, Buttons::YesAbort) != Answer::Yes) {
            result.aborted = true;
            return result;
        }
        // A log shared with other stations is refused after the confirmation, and nothing is
        // written.
        if (s.logs.sharesFile(name)) {
            s.messages.error(exchangemsg::kNetworkShares);
            result.aborted = true;
            return result;
        }
        Merge(s, path, name, imported, result);
    } else if (!imported.empty()) {
        // Append path: the companion entries go first, then the whole batch. imported reports what
        // AppendBatch appended, even when it failed part way.
        if (!CarryCompanion(s, path, name, imported)) {
            s.messages.error(logmsg::kWriteError);
            result.failed = true;
            return result;
        }
        int table = 0;
        std::size_t appended = 0;
        result.failed = !s.logs.AppendBatch(name, imported, table, appended, true);
        result.imported = static_cast<long>(appended);
    }
    // After either path, the table entry of the current year's log is looked up again and stored
    // as the current entry.
    if (const int current = s.logs.FindLogFile(LogFiles::LogFileName(s.logs.currentYear())); current > 0)
        s.logs.table().currentYearEntry = current;
    // The count is shown only without a failure; aborted runs have already returned.
    if (!result.failed) s.messages.information(exchangemsg::LinesImported(result.imported));
    return result;
}

}  // namespace orvane
