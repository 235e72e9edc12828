/*
 * Registers the program's contest files in the table of known log files. IsContestFileName filters
 * names by length, extension and a "LOG" start. ScanContestFiles walks the data folder's sorted
 * listing, reports and records refused files, and inserts each accepted upper-cased name with its
 * first and last QSO times. CreateContestFile opens, creating it, a file in the data folder to get
 * its table index, plus a twin in the backup folder when backup is on.
 */
#include "contest/ContestFiles.h"

#include <algorithm>

#include "base/Messages.h"
#include "contest/ContestStem.h"
#include "log/LogFiles.h"
#include "log/LogMessages.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

bool IsContestFileName(std::string_view name) {
    const std::string upper = UpperName(std::string(name));
    // Ten to twelve characters with a four-character extension leave a stem of six to eight, e.g.
    // "CQWW07.ORV" has 10.
    if (upper.size() < 10 || upper.size() > 12) return false;
    if (upper.compare(upper.size() - 4, 4, kContestFileExtension) != 0) return false;
    return upper.compare(0, 3, "LOG") != 0;
}

bool CreateContestFile(LogFiles& logs, const std::string& fileName, int& tableIndex) {
    LogFile file;
    // Only this call fills tableIndex; the twin's open below gets the throwaway none, so the
    // caller keeps the data-folder file's index.
    if (!logs.OpenLogFile(file, JoinPath(logs.dataDirectory(), fileName), true, false, false, tableIndex))
        return false;
    // The file is closed right after opening; a failed close counts as a failure like a failed
    // open.
    if (!logs.CloseLogFile(file)) return false;
    if (!logs.backupOn()) return true;
    LogFile twin;
    int none = -1;
    if (!logs.OpenLogFile(twin, JoinPath(logs.backupDirectory(), fileName), true, false, true, none)) return false;
    return logs.CloseLogFile(twin);
}

long ScanContestFiles(FileSystem& fs, LogFiles& logs, Messages& messages) {
    long total = 0;
    std::vector<std::string> names = fs.list(logs.dataDirectory());
    // Sorting fixes the order of insertion, so of two names differing only in case the one sorting
    // first enters the table and the other is skipped below.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Once the table is full, the remaining files are neither checked nor reported.
        if (logs.table().full()) break;
        if (!IsContestFileName(name)) continue;
        const std::string path = JoinPath(logs.dataDirectory(), name);
        const FileInfo info = fs.info(path);
        if (info.isDirectory) continue;
        const std::string upper = UpperName(name);
        if (!DecodeStem(upper.substr(0, upper.size() - 4))) {
            messages.error(logmsg::WrongYear(name));
            logs.NoteRefusedFile(name, logmsg::WrongYear(name));
            continue;
        }
        // With record size R, a file of 3R+1 bytes is refused rather than counted as 3 records.
        if (info.size % kQsoRecordSize != 0) {
            messages.error(logmsg::WrongSize(name));
            logs.NoteRefusedFile(name, logmsg::WrongSize(name));
            continue;
        }
        // A skipped name adds nothing to the total, so each file's records are counted once.
        if (logs.table().find(upper) != 0) continue;  // the same name in another letter case
        // The record count comes from the byte size alone, e.g. 10R bytes adds 10.
        total += static_cast<long>(info.size / kQsoRecordSize);
        LogFileEntry entry;
        entry.name = upper;
        logs.LogFileDates(path, entry.first, entry.last);
        (void)logs.table().insertContest(std::move(entry));
    }
    return total;
}

}  // namespace orvane
