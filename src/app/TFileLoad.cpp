/*
 * Runs the start-up loading on a worker thread. It reads every log file into the worked index and
 * the award statistics, then, when lists are enabled, builds and publishes the locator, manager
 * and master call lists. Progress and results go back as FileLoadEvents through the post callback,
 * each carrying the current log and list texts. Each phase checks stopping() between files, lines
 * or list steps. stop(), also run by the destructor, sets the flag and joins the thread. Inside
 * loadLogs the index merges run on a second thread, with two buffers taking turns.
 */
#include "app/TFileLoad.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "awards/WorkedStatistics.h"
#include "country/ReferenceLists.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"
#include "qso/WorkedIndex.h"
#include "platform/ThreadActivity.h"

namespace orvane {

namespace loadmsg {
// The error count is added only when positive: 1200 QSOs with 2 errors give "Loaded QSOs: 1200, 2
// file errors !".
std::string LoadedQsos(long qsos, long fileErrors) {
    std::string text = "Loaded QSOs: " + std::to_string(qsos);
    if (fileErrors > 0) text += ", " + std::to_string(fileErrors) + " file errors !";
    return text;
}
}  // namespace loadmsg

namespace {

// Limits the recursion of treeFiles: folders at depth 16 below the root are searched for files,
// but their subfolders are not entered.
constexpr int kMaxFolderDepth = 16;

// Compares without regard to case by upper-casing the name, so the extensions must be given in
// upper case. The name must be longer than the extension, so a bare ".TXT" does not match.
bool HasExtension(const std::string& name, std::initializer_list<std::string_view> exts) {
    std::string upper = UpperName(name);
    for (std::string_view e : exts)
        if (upper.size() > e.size() && upper.compare(upper.size() - e.size(), e.size(), e) == 0) return true;
    return false;
}

}  // namespace

// File indexes run from 1 to the table's count. The record limit is the file's size in whole
// records when the jobs are made. A trailing partial record is not counted, and loadLogs skips any
// record past the limit, such as QSOs appended after this point.
std::vector<FileLoadJob> LogFileJobs(FileSystem& fs, const LogFiles& logs) {
    std::vector<FileLoadJob> jobs;
    for (int f = 1; f <= logs.table().count(); ++f) {
        FileLoadJob job;
        job.fileIndex = f;
        job.name = logs.table().at(f).name;
        job.path = ResolveNoCase(fs, logs.dataDirectory(), job.name);
        job.recordLimit = static_cast<int>(fs.info(job.path).size / kQsoRecordSize);
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// Trailing line breaks are stripped first, so the last collected "error\r\n" line runs straight
// into the check-logs text.
std::string LoadErrorsText(const std::string& collected) {
    std::string text = collected;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text + std::string(loadmsg::kCheckLogs);
}

TFileLoad::TFileLoad(FileLoadTargets targets, FileLoadSettings settings)
    : t_(std::move(targets)), s_(std::move(settings)) {}

TFileLoad::~TFileLoad() { stop(); }

// stop_ is cleared first, so a stop from an earlier run does not end this one at once. No earlier
// thread may still be joinable here, since assigning over a joinable std::thread terminates the
// program.
void TFileLoad::start(std::vector<FileLoadJob> jobs) {
    stop_ = false;
    thread_ = std::thread([this, jobs = std::move(jobs)]() mutable {
        ThreadActivityScope activity("TFileLoad");
        run(std::move(jobs));
    });
}

// Can be called repeatedly: the join happens only while the thread is still joinable.
void TFileLoad::stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

// Runs on the loader thread. An event that leaves its texts empty is given the current logText_
// and listText_, so post({}) simply republishes both status lines. Without a post callback the
// event is dropped.
void TFileLoad::post(FileLoadEvent e) {
    if (e.logText.empty()) e.logText = logText_;
    if (e.listText.empty()) e.listText = listText_;
    if (t_.post) t_.post(e);
}

// Finished is posted only when the run was not stopped, but finished_ is set in both cases once
// the work is over.
void TFileLoad::run(std::vector<FileLoadJob> jobs) {
    loadLogs(jobs);
    if (s_.loadLists) {
        if (!stopping()) loadLocators();
        if (!stopping()) loadManagers();
        if (!stopping()) loadMasters();
    }
    if (!stopping()) {
        listText_ = std::string(loadmsg::kFinished);
        FileLoadEvent e;
        e.kind = FileLoadEvent::Kind::Finished;
        post(e);
    }
    finished_ = true;
}

void TFileLoad::loadLogs(const std::vector<FileLoadJob>& jobs) {
    // File errors are taken as the growth of the log store's counter during this load, so errors
    // from earlier loads are left out.
    const long errorsBefore = t_.logs.loadErrors();
    std::string collected;
    long qsos = 0;
    bool memoryFailed = false;
    // Entries handed to the index at once: at least minBatchEntries, and at least as many as
    // the index holds, so that all merges together move each entry only a few times (a batch
    // per file would move a lifetime log's early years once per later year).
    std::vector<WorkedEntry> batch;
    std::size_t indexed = 0;
    std::string lastCountry = "\x01";  // no prefix looks like this
    std::uint16_t lastEntry = 0;
    // No batch is bigger than all indexed before it (or the smallest batch), so none is bigger
    // than half of all records (or the smallest): room for the biggest at once.
    std::size_t records = 0;
    for (const FileLoadJob& job : jobs) records += static_cast<std::size_t>(std::max(job.recordLimit, 0));
    // With 1,000,000 records and a minimum of 50,000, the reserve is min(1000000, max(50000,
    // 500001)) = 500,001, enough for the largest batch the doubling below can produce.
    batch.reserve(std::min(records, std::max(minBatchEntries, records / 2 + 1)));
    // A batch is sorted and merged on a thread of its own while the next one is read into the
    // other buffer (two buffers, reserved once, take turns: fresh memory for each batch would
    // be faulted in anew); batches still reach the index one at a time and in read order. A
    // failed merge ends the loading as if it had happened at once: the QSOs read after that
    // batch count for nothing.
    std::vector<WorkedEntry> handed;
    handed.reserve(batch.capacity());
    bool merged = true;
    std::uint64_t mergeKb = 0;
    long qsosHanded = 0;
    std::jthread merging;  // declared last: joined before what it uses goes
    // Joins the pending merge. If that merge failed, it marks the load as failed and sets qsos
    // back to the count at that batch's hand-over, dropping the QSOs read after it. It then posts
    // one memory error with the size the merge reported.
    auto settle = [&] {
        if (!merging.joinable()) return;
        merging.join();
        if (merged) return;
        memoryFailed = true;
        qsos = qsosHanded;
        FileLoadEvent e;
        e.kind = FileLoadEvent::Kind::MemoryError;
        e.message = workedmsg::GrowFailed(mergeKb);
        post(e);
    };
    // The previous merge is awaited first because it still reads handed. Then the filled batch is
    // swapped into handed and merged, and batch is left empty with its capacity kept. After a
    // failure any new batch is just discarded.
    auto flush = [&] {
        settle();
        if (batch.empty() || memoryFailed) {
            batch.clear();
            return;
        }
        // Includes the QSOs of the batch being handed over, so a failure of this batch keeps them
        // and drops only those read later.
        qsosHanded = qsos;
        std::swap(batch, handed);
        batch.clear();
        auto merge = [this, &handed, &merged, &mergeKb] { merged = t_.index.AddWorkedEntries(handed, mergeKb); };
        try {
            merging = std::jthread(merge);
        } catch (const std::system_error&) {
            // When no thread can be created, the merge runs synchronously on the loader thread
            // before the next record is read.
            merge();  // no thread to be had: merged here
        }
    };
    for (const FileLoadJob& job : jobs) {
        // Ends between files when stopping or after a failed merge. The files left unread are not
        // reported.
        if (stopping() || memoryFailed) break;
        logText_ = loadmsg::LoadingFile(job.name);
        // An event with no fields set republishes the status with the new file's name.
        post({});
        std::string error;
        t_.logs.ForEachQsoIndexFields(
            job.fileIndex, job.path, error,
            [&](const QsoRecord& rec, int file, int index) {
                // Records at or past the job's limit, and every record after a memory failure, are
                // neither counted nor indexed.
                if (index >= job.recordLimit || memoryFailed) return;
                std::uint16_t country = 0;
                if (t_.statistics) {
                    // Logs run in long stretches of one country only at times; a one-entry cache
                    // still saves most lookups of the same prefix.
                    if (rec.country.view() != lastCountry) {
                        lastCountry = rec.country.view();
                        lastEntry = static_cast<std::uint16_t>(t_.statistics->EntryOfCountry(lastCountry));
                    }
                    country = lastEntry;
                    t_.statistics->AddQso(rec);
                }
                // A call of blanks only is logged but not indexed.
                if (WorkedIndex::FillEntry(batch.emplace_back(), rec, file, index, country); batch.back().isFree())
                    batch.pop_back();
                // Blank-call records still count as loaded QSOs, even though they add no index
                // entry.
                ++qsos;
                // The threshold grows with everything indexed so far, so batch sizes double. With
                // a minimum of 1000, flushes come at 1000, 1000, 2000 and 4000 entries. indexed is
                // raised before the flush because the next threshold depends on it.
                if (batch.size() >= std::max(minBatchEntries, indexed)) {
                    indexed += batch.size();
                    flush();
                }
            });
        // Each file's error is kept with CR LF, so all of them appear in the one error box shown
        // after the loading.
        if (!error.empty()) collected += error + "\r\n";
    }
    // Hands over the last partial batch, then waits for its merge, so the totals below reflect
    // every successful merge.
    flush();
    settle();
    const long fileErrors = t_.logs.loadErrors() - errorsBefore;
    logText_ = loadmsg::LoadedQsos(qsos, fileErrors);
    // Set before the LogsLoaded event, which is followed by the LogErrors event only when some
    // file reported an error.
    logsLoaded_ = true;
    FileLoadEvent loaded;
    loaded.kind = FileLoadEvent::Kind::LogsLoaded;
    loaded.qsos = qsos;
    loaded.fileErrors = fileErrors;
    post(loaded);
    if (!collected.empty()) {
        FileLoadEvent e;
        e.kind = FileLoadEvent::Kind::LogErrors;
        e.message = LoadErrorsText(collected);
        post(e);
    }
}

// Returns false only for an empty path or an unreadable file. It returns true for an empty file or
// a read cut short by stopping. Lines split on LF with one trailing CR removed, so CR LF and LF
// files read alike. A last line without LF is still delivered, and a final LF yields no extra
// empty line.
bool TFileLoad::forEachLine(const std::string& path, const std::function<void(std::string_view)>& line) {
    if (path.empty()) return false;
    auto text = ReadWholeFile(t_.fs, path);
    if (!text.ok()) return false;
    std::string_view all = text.value;
    while (!all.empty() && !stopping()) {
        std::size_t end = all.find('\n');
        std::string_view l = all.substr(0, end);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        line(l);
        if (end == std::string_view::npos) break;
        all.remove_prefix(end + 1);
    }
    return true;
}

// Looks up the name in dir without regard to case. An empty dir, no match, or a match that is a
// folder gives an empty path, which forEachLine treats as a missing file.
std::string TFileLoad::findFile(const std::string& dir, std::string_view name) {
    if (dir.empty()) return {};
    std::string found = FindNoCase(t_.fs, dir, name);
    if (found.empty()) return {};
    std::string path = JoinPath(dir, found);
    return t_.fs.info(path).isDirectory ? std::string() : path;
}

// The folder is looked up without regard to case, first in the program directory and then in the
// working directory; the first one that is a directory is used. Names are sorted at each level, so
// files are read in a fixed order.
std::vector<std::string> TFileLoad::treeFiles(std::string_view folder) {
    std::string root;
    for (const std::string& dir : {s_.programDirectory, s_.workingDirectory}) {
        if (dir.empty()) continue;
        std::string found = FindNoCase(t_.fs, dir, folder);
        if (!found.empty() && t_.fs.info(JoinPath(dir, found)).isDirectory) {
            root = JoinPath(dir, found);
            break;
        }
    }
    std::vector<std::string> files;
    if (root.empty()) return files;
    std::function<void(const std::string&, int)> walk = [&](const std::string& dir, int depth) {
        std::vector<std::string> names = t_.fs.list(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            std::string path = JoinPath(dir, n);
            FileInfo info = t_.fs.info(path);
            if (info.isDirectory) {
                if (depth < kMaxFolderDepth) walk(path, depth + 1);
            } else if (info.exists) {
                files.push_back(path);
            }
        }
    };
    walk(root, 0);
    return files;
}

// Each entry becomes a "CALL VALUE" line ending in CR LF, written through a ".TMP" file beside the
// target. A failed replace is ignored.
void TFileLoad::writeList(std::string_view name, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text;
    for (const auto& [call, value] : entries) text += call + " " + value + "\r\n";
    const std::string path = JoinPath(s_.workingDirectory, name);
    (void)ReplaceFile(t_.fs, path, path + ".TMP", text);
}

void TFileLoad::loadLocators() {
    listText_ = std::string(loadmsg::kLoadingLocators);
    post({});
    std::vector<ListEntry> read;
    std::string call;
    std::vector<std::string> locs;
    auto rule = [&](std::string_view line) {
        if (!ParseLocatorLine(line, call, locs)) return;
        for (std::string& l : locs) read.push_back({call, std::move(l)});
    };
    forEachLine(findFile(s_.programDirectory, "LOCATOR.TXT"), rule);
    forEachLine(findFile(s_.programDirectory, "LCTR_OWN.TXT"), rule);
    // The program writes its own list into the working directory.
    if (CanonicalDirectory(s_.workingDirectory) != CanonicalDirectory(s_.programDirectory))
        forEachLine(findFile(s_.workingDirectory, "LCTR_OWN.TXT"), rule);
    if (stopping()) return;
    CallValueList list = BuildList(std::move(read));
    listText_ = loadmsg::ReadLocators(static_cast<long>(list.entries.size()));
    FileLoadEvent e;
    e.locators = static_cast<long>(list.entries.size());
    post(e);
    // beforePublish, when set, runs after the count was posted and just before the lists see the
    // new locators.
    if (beforePublish) beforePublish();
    t_.lists.publishLocators(std::move(list));
    if (s_.outDb) {
        // The file is written from the published list read back from the lists, since the local
        // list was moved into them.
        auto published = t_.lists.locators();
        std::vector<std::pair<std::string, std::string>> out;
        for (const ListEntry& en : published->entries) out.emplace_back(en.call, en.value);
        writeList(kNewLocatorFile, out);
    }
}

void TFileLoad::loadManagers() {
    listText_ = std::string(loadmsg::kLoadingManagers);
    post({});
    std::vector<ListEntry> read;
    std::string call, manager;
    auto rule = [&](std::string_view line) {
        if (ParseManagerLine(line, call, manager)) read.push_back({call, manager});
    };
    forEachLine(findFile(s_.workingDirectory, "NOTEBOOK.TXT"), rule);
    // any records whether a manager file was readable. NOTEBOOK.TXT does not count, so a notebook
    // alone still leads to the MANAGER folder search.
    bool any = forEachLine(findFile(s_.programDirectory, "MANAGER.TXT"), rule);
    // forEachLine stands before ||, so each file is read even when any is already true.
    any = forEachLine(findFile(s_.programDirectory, "MNGR_OWN.TXT"), rule) || any;
    if (CanonicalDirectory(s_.workingDirectory) != CanonicalDirectory(s_.programDirectory))
        any = forEachLine(findFile(s_.workingDirectory, "MNGR_OWN.TXT"), rule) || any;
    if (!any) {
        for (const std::string& path : treeFiles("MANAGER"))
            if (HasExtension(path, {".TXT", ".LST"})) forEachLine(path, rule);
    }
    if (stopping()) return;
    CallValueList list = BuildList(std::move(read));
    listText_ = loadmsg::ReadManagers(static_cast<long>(list.entries.size()));
    FileLoadEvent e;
    e.managers = static_cast<long>(list.entries.size());
    post(e);
    if (beforePublish) beforePublish();
    t_.lists.publishManagers(std::move(list));
    if (s_.outDb) {
        auto published = t_.lists.managers();
        std::vector<std::pair<std::string, std::string>> out;
        for (const ListEntry& en : published->entries) out.emplace_back(en.call, en.value);
        writeList(kNewManagerFile, out);
    }
}

void TFileLoad::loadMasters() {
    listText_ = std::string(loadmsg::kLoadingMasters);
    post({});
    std::vector<std::string> calls;
    auto text = [&](std::string_view line) {
        if (std::string c = MasterTextCall(line); !c.empty()) calls.push_back(std::move(c));
    };
    auto adif = [&](std::string_view line) { MasterAdifCalls(line, calls); };
    // The tree search runs only when neither MASTER.TXT nor MASTER.ASC in the program directory
    // could be read. Only the first readable of those two is used, and MASTER.ASC is tried only
    // when MASTER.TXT fails.
    if (!forEachLine(findFile(s_.programDirectory, "MASTER.TXT"), text) &&
        !forEachLine(findFile(s_.programDirectory, "MASTER.ASC"), text)) {
        for (const std::string& path : treeFiles("MASTER")) {
            if (stopping()) return;
            if (HasExtension(path, {".TXT", ".LST", ".ASC", ".SCP"})) {
                forEachLine(path, text);
            } else if (HasExtension(path, {".ADI", ".ADIF"})) {
                forEachLine(path, adif);
            } else if (HasExtension(path, {".ORV"})) {
                std::string error;
                t_.logs.ForEachQso(
                    0, path, error,
                    [&](const QsoRecord& rec, int, int) {
                        // Calls are cut to kMasterCallLength characters and trailing blanks
                        // dropped; a call of blanks only is skipped.
                        std::string c(rec.callSign.view().substr(0, kMasterCallLength));
                        while (!c.empty() && c.back() == ' ') c.pop_back();
                        if (!c.empty()) calls.push_back(std::move(c));
                    },
                    false);
            }
        }
    }
    if (stopping()) return;
    MasterList list = BuildMasterList(std::move(calls));
    listText_ = loadmsg::ReadMasters(static_cast<long>(list.calls.size()));
    FileLoadEvent e;
    e.masters = static_cast<long>(list.calls.size());
    post(e);
    // Unlike the locators and managers, the masters have no beforePublish call and are never
    // written out when outDb is set.
    t_.lists.publishMasters(std::move(list));
}

}  // namespace orvane
