/*
 * Checks each log file against its backup twin and builds the report lines of the check window.
 * CheckLogs first lists the files the scan refused, then runs CheckLogFile for each named table
 * entry. CheckLogFile opens both sides, reads every record index up to the longer side and counts
 * unreadable, invalid and inconsistent records. It also adds the companion-file faults. After each
 * file, CheckLogs attaches the recoveries LogFiles noted during its scan for that file and counts
 * each one as an error. Recoveries for files outside the table get headings of their own at the
 * end.
 */
#include "log/LogCheck.h"

#include <algorithm>
#include <optional>

#include "base/Progress.h"
#include "log/CompanionFile.h"
#include "log/LogCheckMessages.h"
#include "log/LogFiles.h"
#include "log/QsoRecordOps.h"
#include "log/RecordFileReader.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {
// The progress gauge is updated on the first record and then every 255 records, not on each
// record.
constexpr std::uint64_t kCheckProgressEvery = 255;
}  // namespace

// The prefix test runs on the upper-cased name, so "log_..." counts as a yearly log too.
int FileKind(const std::string& name) { return UpperName(name).rfind("LOG_", 0) == 0 ? 1 : 0; }

FileCheckCounts CheckLogFile(LogFiles& logs, FileSystem& fs, const CountryHooks* hooks, const std::string& name,
                             std::vector<std::string>& lines, Progress* progress) {
    FileCheckCounts c;
    // Index of this file's heading line. It is rewritten to "name: Ok" at the end when no error
    // was counted.
    const std::size_t first = lines.size();
    lines.push_back(name + ": ");

    RecordFileReader primary(fs), backup(fs);
    // The name is looked up in the data directory regardless of letter case.
    if (!primary.open(ResolveNoCase(fs, logs.dataDirectory(), name)).ok()) {
        c.primaryOpenFailed = true;
        lines.emplace_back(checkmsg::kOpenPrimaryFailed);
    }
    // Only an existing twin is opened: the check never creates a backup.
    if (logs.backupDirectory().empty()) {
        c.backupMissing = true;
        lines.emplace_back(checkmsg::kBackupMissing);
    } else if (IoStatus st = backup.open(ResolveNoCase(fs, logs.backupDirectory(), name)); !st.ok()) {
        // Only NotFound counts as a missing twin; any other open error is an open failure.
        // errors() counts either case as one error.
        bool missing = st.code == IoCode::NotFound;
        (missing ? c.backupMissing : c.backupOpenFailed) = true;
        lines.emplace_back(missing ? checkmsg::kBackupMissing : checkmsg::kOpenBackupFailed);
    }
    // Record counts are compared only when both sides opened; a side that failed to open reports
    // zero records.
    if (primary.isOpen() && backup.isOpen() && primary.records() != backup.records()) {
        c.sizesDiffer = true;
        lines.push_back(checkmsg::DifferentNumber(primary.records(), backup.records()));
    }

    // A torn last record is one that cannot be read.
    if (primary.tornTail()) ++c.primaryUnreadable;
    if (backup.tornTail()) ++c.backupUnreadable;

    const int kind = FileKind(name);
    // Every index up to the longer side is visited. With 10 primary and 8 backup records, indexes
    // 8 and 9 are checked on the primary side only.
    const std::uint64_t n = std::max(primary.records(), backup.records());
    QsoRecord p, b;
    for (std::uint64_t i = 0; i < n; ++i) {
        // n is at least 1 inside the loop, so the percentage never divides by zero. Whether the
        // user cancelled is ignored.
        if (progress && i % kCheckProgressEvery == 0) (void)progress->StepProgress(static_cast<int>(i * 100 / n));
        bool pValid = false, bValid = false;
        if (i < primary.records()) {
            // p and b are reused between iterations. pValid and bValid guard every later use, so a
            // record left from an earlier index is never judged.
            if (!primary.read(i, p)) ++c.primaryUnreadable;
            else if (!ValidateQsoRecord(p, true, hooks).ok) ++c.primaryDistorted;
            else pValid = true;
        }
        if (i < backup.records()) {
            if (!backup.read(i, b)) ++c.backupUnreadable;
            else if (!ValidateQsoRecord(b, true, hooks).ok) ++c.backupDistorted;
            else bValid = true;
        }
        // Only the primary side is tested: a live record whose Ordinary byte does not match the
        // file kind counts as inconsistent. Deleted records are exempt.
        if (pValid && !p.deleted() && p.ordinary != kind) ++c.inconsistent;
        if (pValid && bValid && CompareQsoRecords(p, b).ok) ++c.different;
    }

    // A counter line is emitted only for a count above zero, so a clean file gets no detail lines.
    auto add = [&lines](long n, std::string_view what, std::string_view tail) {
        if (n > 0) lines.push_back(checkmsg::Counter(what, n, tail));
    };
    add(c.primaryUnreadable, "  Primary file: ", " not readable (destroyed) QSOs.");
    add(c.primaryDistorted, "  Primary file: ", " possibly distorted QSOs.");
    add(c.backupUnreadable, "  Backup file: ", " not readable (destroyed) QSOs.");
    add(c.backupDistorted, "  Backup file: ", " possibly distorted QSOs.");
    add(c.different, "  ", " QSOs different in primary and backup file.");
    add(c.inconsistent, "  ", " internal inconsistencies - no problem to repair.");
    // The extra fields the QSOs brought along have a twin of their own.
    if (!logs.backupDirectory().empty()) {
        for (std::string& line : CompareCompanionTwin(fs, logs.dataDirectory(), logs.backupDirectory(), name).faults(name)) {
            lines.push_back(std::move(line));
            ++c.companionFaults;
        }
    }
    // errors() includes the companion faults, so a heading only reads "Ok" when the companion also
    // matched.
    if (c.errors() == 0) lines[first] = name + ": Ok";
    return c;
}

LogCheckResult CheckLogs(LogFiles& logs, FileSystem& fs, const CountryHooks* hooks, Progress* progress) {
    LogCheckResult result;
    // What the scan did to a file (a torn tail cut, a twin caught up) is a fault it found: it is
    // told under the file and counted, so that a check after a crash never says all is well.
    std::vector<LogRecovery> recoveries = logs.recoveries();
    auto tellRecoveries = [&](const std::string& name) {
        for (auto it = recoveries.begin(); it != recoveries.end();) {
            // Recovery names are stored upper-cased, so the table name is upper-cased before it is
            // compared.
            if (it->name != UpperName(name)) {
                ++it;
                continue;
            }
            result.lines.push_back("  " + it->text);
            ++result.errors;
            // erase returns the next entry, so every recovery of this name is told and counted
            // once.
            it = recoveries.erase(it);
        }
    };
    // Each refused file gets an empty heading, its reason on the next line, and one error.
    for (const RefusedLogFile& refused : logs.refusedFiles()) {
        result.lines.push_back(refused.name + ": ");
        result.lines.push_back("  " + refused.reason);
        ++result.errors;
    }
    const LogFileTable& table = logs.table();
    std::optional<ProgressShown> shown;
    // The table is numbered from 1. Entries with an empty name are skipped without a heading.
    for (int i = 1; i <= table.count(); ++i) {
        const std::string& name = table.at(i).name;
        if (name.empty()) continue;  // a contest file that was deleted while the program ran
        if (progress) {
            // The progress window is set up once, for the first file; each later file only changes
            // its caption.
            if (!shown) shown.emplace(*progress, "Checking " + name, "Please wait ...", false);
            else progress->ShowProgress("Checking " + name, "Please wait ...", kNavy, 0, kBlack);
        }
        const std::size_t first = result.lines.size();
        const long before = result.errors;
        result.errors += CheckLogFile(logs, fs, hooks, name, result.lines, progress).errors();
        tellRecoveries(name);
        // CheckLogFile may already have written "Ok", but recoveries told afterwards raise the
        // error count, so the heading is put back to "name: ".
        if (result.errors > before && result.lines[first] == name + ": Ok") result.lines[first] = name + ": ";
    }
    // Files outside the table (contest files) that the scan mended.
    while (!recoveries.empty()) {
        const std::string name = recoveries.front().name;
        result.lines.push_back(name + ": ");
        tellRecoveries(name);
    }
    // The summary depends only on the total error count, including refused files and recoveries.
    result.summary = result.errors ? checkmsg::ErrorsDetected(result.errors) : std::string(checkmsg::kAllOk);
    return result;
}

}  // namespace orvane
