#include "log/LogSort.h"

#include <algorithm>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/Messages.h"
#include "base/Progress.h"
#include "log/CompanionFile.h"
#include "log/LogFiles.h"
#include "log/LogMessages.h"
#include "log/LogSortMessages.h"
#include "log/QsoRecordOps.h"
#include "platform/AtomicReplace.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

constexpr std::uint64_t kProgressEvery = 255;
constexpr std::uint64_t kRewriteProgressEvery = 32;

int Percent(std::uint64_t done, std::uint64_t total) { return total ? static_cast<int>(done * 100 / total) : 100; }

struct SortEntry {
    std::int32_t index;
    std::int32_t key;  // 0 for records of versions before 6: they are never doubles
    DateTimeValue time;
};

struct Identity {
    std::string call;
    std::uint8_t band;
    std::uint8_t mode;
    bool operator==(const Identity&) const = default;
};

std::string Stem(const std::string& name) { return name.size() > 4 ? name.substr(0, name.size() - 4) : name; }

// Fills a sorted file beside the old one and gets it complete on disk, not yet in place;
// false after a reported failure.
bool WriteSorted(AtomicReplace& out, Messages& messages, const std::vector<std::uint8_t>& bytes) {
    if (!out.status().ok()) {
        messages.error(sortmsg::kCreateFailed);
        return false;
    }
    IoStatus st = out.append(bytes);
    if (st.ok()) st = out.finish();
    if (!st.ok()) messages.error(st.diskFull() ? logmsg::kDiskFull : logmsg::kWriteError);
    return st.ok();
}

// Writes the old log under its own name (the ".OR~" that rolls a sort back); it is removed
// again when it could not be written whole. False after a reported failure.
bool SaveOriginal(FileSystem& fs, Messages& messages, const std::string& path, const std::vector<std::uint8_t>& bytes) {
    (void)fs.remove(path);
    auto opened = fs.open(path, FileSystem::Open::CreateNew);
    if (!opened.ok()) {
        messages.error(sortmsg::kCreateFailed);
        (void)fs.remove(path);
        return false;
    }
    IoStatus st = fs.writeAt(opened.value, bytes.data(), bytes.size(), 0);
    if (st.ok()) st = fs.sync(opened.value);
    IoStatus closed = fs.close(opened.value);
    if (st.ok()) st = closed;
    if (st.ok()) return true;
    messages.error(st.diskFull() ? logmsg::kDiskFull : logmsg::kWriteError);
    (void)fs.remove(path);
    return false;
}

}  // namespace

SortOutcome SortLogFile(SortServices s, const std::string& name, const SortOptions& options) {
    // Whole-file rewrites bypass the network's key table.
    if (s.logs.sharesFile(name)) {
        s.messages.error(sortmsg::kNetworkShares);
        return SortOutcome::Failed;
    }
    const std::string path = ResolveNoCase(s.fs, s.logs.dataDirectory(), name);
    auto opened = s.fs.open(path, FileSystem::Open::Existing);
    if (!opened.ok()) return SortOutcome::NothingToDo;
    const int fd = opened.value;
    struct Closer {
        FileSystem& fs;
        int fd;
        ~Closer() { (void)fs.close(fd); }
    } closer{s.fs, fd};
    auto size = s.fs.size(fd);
    if (!size.ok()) return SortOutcome::NothingToDo;
    const std::uint64_t n = size.value / kQsoRecordSize;
    if (n <= 1) return SortOutcome::NothingToDo;

    std::vector<std::uint8_t> original;
    std::vector<SortEntry> table;
    try {
        table.reserve(n);
        original.resize(n * kQsoRecordSize);
    } catch (const std::bad_alloc&) {
        s.messages.ask(MessageKind::Error, sortmsg::MemoryFailed(n * 16 / 1000), Buttons::AbortOnly);
        return SortOutcome::Failed;
    }

    // Every record is checked strictly before anything is touched: a record that the rewrite
    // could not take must stop the sort here, not half-way.
    s.progress.busy(true);
    s.progress.ShowProgress(sortmsg::Reading(name), std::string(sortmsg::kPleaseWait), kNavy, 0, kBlack);
    struct Busy {
        Progress& p;
        ~Busy() {
            p.HideProgress();
            p.busy(false);
        }
    } busy{s.progress};
    long errors = size.value % kQsoRecordSize != 0 ? 1 : 0;
    auto r = s.fs.readAt(fd, original.data(), original.size(), 0);
    if (!r.ok() || r.value != original.size()) ++errors;
    bool outOfOrder = false;
    DateTimeValue previous = 0;
    for (std::uint64_t i = 0; errors == 0 && i < n; ++i) {
        QsoRecord rec = DecodeQsoRecord(
            std::span<const std::uint8_t, kQsoRecordSize>(original.data() + i * kQsoRecordSize, kQsoRecordSize));
        if (rec.deleted()) continue;
        QsoRecord checked = rec;
        DateTimeValue time = QsoDateTime(rec);
        if (!ValidateQsoRecord(checked, true, s.hooks).ok || time == 0) {
            ++errors;
            break;
        }
        if (time < previous) outOfOrder = true;
        previous = time;
        if (i % kProgressEvery == 0) (void)s.progress.StepProgress(Percent(i, n));
        table.push_back({static_cast<std::int32_t>(i), rec.versionMajor >= 6 ? QsoKey(rec) : 0, time});
    }
    if (errors) {
        s.messages.error(sortmsg::ContainsErrors(name));
        return SortOutcome::Failed;
    }

    bool possibleDoubles = false;
    if (options.removeDoubles) {
        s.progress.ShowProgress(std::string(sortmsg::kCheckingDoubles), std::string(sortmsg::kPleaseWait), kNavy, 0, kBlack);
        std::unordered_map<std::int32_t, int> seen;
        for (const SortEntry& e : table)
            if (e.key != 0 && ++seen[e.key] > 1) possibleDoubles = true;
    }
    if (!outOfOrder && !possibleDoubles && !(options.squeezeGaps && table.size() != n)) {
        if (!options.quiet) s.messages.information(sortmsg::NothingToDo(name));
        return SortOutcome::NothingToDo;
    }
    if (options.ask && s.messages.ask(MessageKind::Confirmation, sortmsg::kAskSort, Buttons::YesNo) != Answer::Yes)
        return SortOutcome::Declined;

    std::stable_sort(table.begin(), table.end(), [](const SortEntry& a, const SortEntry& b) { return a.time < b.time; });

    s.progress.ShowProgress(sortmsg::Rewriting(name), std::string(sortmsg::kPleaseWait), kNavy, 0, kBlack);
    std::vector<std::uint8_t> sorted;
    sorted.reserve(table.size() * kQsoRecordSize);
    std::vector<std::pair<int, int>> oldToNew;
    std::vector<int> dropped;
    std::unordered_map<std::int32_t, std::vector<Identity>> earlier;
    std::uint64_t written = 0;
    for (const SortEntry& e : table) {
        if (written++ % kRewriteProgressEvery == 0) (void)s.progress.StepProgress(Percent(written, table.size()));
        const std::uint8_t* bytes = original.data() + static_cast<std::size_t>(e.index) * kQsoRecordSize;
        if (options.removeDoubles && e.key != 0) {
            QsoRecord rec = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes, kQsoRecordSize));
            Identity id{rec.callSign.str(), rec.band, rec.mode};
            auto& list = earlier[e.key];
            bool isDouble = std::find(list.begin(), list.end(), id) != list.end();
            list.push_back(std::move(id));
            if (isDouble) {
                dropped.push_back(e.index);
                continue;
            }
        }
        oldToNew.emplace_back(e.index, static_cast<int>(sorted.size() / kQsoRecordSize));
        sorted.insert(sorted.end(), bytes, bytes + kQsoRecordSize);
    }

    // Everything is complete on disk before a name changes: the sorted twins beside the old
    // files, and the old log as ".OR~", which also serves to roll the log back. Each file then
    // takes its name by one atomic rename over the old one, so a crash at any moment leaves
    // every name with a whole file, old or new.
    const std::string tempName = Stem(UpperName(FileNameOf(path))) + ".ON~";
    const std::string savedName = Stem(UpperName(FileNameOf(path))) + ".OR~";
    const std::string& dataDir = s.logs.dataDirectory();
    const bool withBackup = s.logs.backupOn() && !s.logs.backupDirectory().empty();
    const std::string& backupDir = s.logs.backupDirectory();
    const std::string savedPath = JoinPath(dataDir, savedName);
    // Each sorted file's temporary goes when its object does, unless it took the name.
    AtomicReplace newLog(s.fs, path, JoinPath(dataDir, tempName));
    if (!WriteSorted(newLog, s.messages, sorted)) return SortOutcome::Failed;
    const std::string backupPath = withBackup ? ResolveNoCase(s.fs, backupDir, FileNameOf(path)) : std::string();
    std::optional<AtomicReplace> newBackup;
    if (withBackup) {
        newBackup.emplace(s.fs, backupPath, JoinPath(backupDir, tempName));
        if (!WriteSorted(*newBackup, s.messages, sorted)) return SortOutcome::Failed;
    }
    if (!SaveOriginal(s.fs, s.messages, savedPath, original)) return SortOutcome::Failed;
    (void)s.fs.syncDirectory(dataDir);

    // A failed folder sync after the rename does not undo the sort: only the rename counts.
    (void)newLog.commit();
    if (!newLog.committed()) {
        s.messages.error(sortmsg::RenameFailed(dataDir, name));
        return SortOutcome::Failed;
    }
    s.logs.BumpFileGeneration();

    bool twinsApart = false;  // the log is sorted, its backup could be neither sorted nor put back
    if (withBackup) {
        (void)newBackup->commit();
        if (!newBackup->committed()) {
            // The log goes back, so that both files stay as they were.
            const bool restored = s.fs.rename(savedPath, path).ok();
            s.logs.BumpFileGeneration();
            (void)s.fs.syncDirectory(dataDir);
            if (restored) {
                s.messages.error(sortmsg::RenameFailed(backupDir, name));
                return SortOutcome::Failed;
            }
            s.messages.error(logmsg::kBackupWriteError);
            s.logs.setBackupOn(false);
            twinsApart = true;
        }
    }

    if (int entry = s.logs.FindLogFile(FileNameOf(path)); entry > 0 && !table.empty()) {
        LogFileEntry& e = s.logs.table().at(entry);
        e.first = table.front().time;
        e.last = table.back().time;
    }
    if (s.observer) s.observer->fileSorted(UpperName(FileNameOf(path)), oldToNew, dropped);
    // The companion keeps the fields of the QSOs still in the log; what a deleted or dropped
    // QSO left there goes now. A companion that cannot be rewritten stays as it is: its extra
    // entries do no harm.
    if (!FindNoCase(s.fs, dataDir, CompanionName(FileNameOf(path))).empty()) {
        CompanionKeys live;
        live.reserve(sorted.size() / kQsoRecordSize);
        for (std::size_t at = 0; at < sorted.size(); at += kQsoRecordSize)
            live.insert(QsoExtraKey(
                DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(sorted.data() + at, kQsoRecordSize))));
        bool rewritten = true;
        const bool compacted = CompactCompanion(s.fs, dataDir, FileNameOf(path), live, &rewritten);
        if (withBackup && !twinsApart) {
            // A twin of the size of a companion that had nothing to drop is taken for the
            // companion itself, as the start takes twins (the log check compares them byte for
            // byte): it is not read and parsed again.
            const FileInfo own = s.fs.info(ResolveNoCase(s.fs, dataDir, CompanionName(FileNameOf(path))));
            const FileInfo twin = s.fs.info(ResolveNoCase(s.fs, backupDir, CompanionName(FileNameOf(path))));
            if (!compacted || rewritten || !twin.exists || twin.size != own.size)
                (void)CompactCompanion(s.fs, backupDir, FileNameOf(path), live);
        }
    }
    if (twinsApart) return SortOutcome::Failed;
    if (!options.quiet) s.messages.information(sortmsg::Sorted(name));
    return SortOutcome::Sorted;
}

std::vector<std::string> ContestLogFiles(FileSystem& fs, const std::string& dir) {
    std::vector<std::string> out;
    for (const std::string& name : fs.list(dir)) {
        std::string upper = UpperName(name);
        if (upper.size() < 10 || upper.size() > 12 || !upper.ends_with(".ORV") || upper.rfind("LOG", 0) == 0)
            continue;
        if (upper.find('.') != upper.size() - 4) continue;
        if (fs.info(JoinPath(dir, name)).isDirectory) continue;
        out.push_back(upper);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace orvane
