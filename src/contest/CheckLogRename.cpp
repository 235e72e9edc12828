/*
 * Renames a contest log and its .QTC companion, first in the data folder and then, when backups
 * are on, in the backup folder, and updates the file table row in place. RenameCheckLog makes
 * every refusal check before touching any file. Only the main file's rename decides success;
 * companion and backup failures become warnings.
 */
#include "contest/CheckLogRename.h"

#include "base/TextHelpers.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestEditRows.h"
#include "contest/ContestStem.h"
#include "log/LogFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

std::string renamemsg::Failed(std::string_view directory, std::string_view newStem) {
    return "Renaming to " + std::string(directory) + std::string(newStem) + ".ORV failed.";
}

namespace {

// The file of the folder (in whatever letter case it lies) renamed to the new name; true when
// there was none to rename.
bool RenameIn(FileSystem& fs, const std::string& dir, const std::string& from, const std::string& to) {
    const std::string found = FindNoCase(fs, dir, from);
    // Nothing to rename counts as success, which lets the .QTC file be absent. An existing target,
    // in any letter case, is refused rather than overwritten.
    if (found.empty()) return true;
    if (!FindNoCase(fs, dir, to).empty()) return false;
    return fs.rename(JoinPath(dir, found), JoinPath(dir, to)).ok();
}

}  // namespace

CheckLogRenameResult RenameCheckLog(LogFiles& logs, FileSystem& fs, const std::string& stemIn, const std::string& newIn,
                                    std::string& warning) {
    CheckLogRenameResult result;
    const std::string stem = UpperStem(stemIn), target = UpperStem(newIn);
    const std::string from = stem + ".ORV", to = target + ".ORV";
    if (ContestOfStem(target).isCheckLog()) {
        result.message = conteditmsg::kRenameCheckLog;
        return result;
    }
    const std::string& dir = logs.dataDirectory();
    if (logs.FindLogFile(to) > 0 || !FindNoCase(fs, dir, to).empty()) {
        result.message = conteditmsg::kRenameExisting;
        return result;
    }
    const int index = logs.FindLogFile(from);
    // An index of 0 is treated as not found. A nonzero flag on the source's row refuses the
    // rename.
    if (index > 0 && logs.table().at(index).flag != 0) {
        result.message = renamemsg::kRunning;
        return result;
    }
    // RenameIn reports success for a missing file, so the main file's presence is checked first.
    if (FindNoCase(fs, dir, from).empty() || !RenameIn(fs, dir, from, to)) {
        result.message = renamemsg::Failed(dir, target);
        return result;
    }
    if (!RenameIn(fs, dir, stem + ".QTC", target + ".QTC")) warning = "Renaming of " + stem + ".QTC failed.";
    if (index > 0) logs.table().at(index).name = to;
    logs.BumpFileGeneration();
    if (logs.backupOn()) {
        const std::string& backup = logs.backupDirectory();
        // If the backup .ORV twin fails, the .QTC twin is not tried. Either failure switches
        // backups off, and the warning text goes after a CR LF when one is already there.
        if (!RenameIn(fs, backup, from, to) || !RenameIn(fs, backup, stem + ".QTC", target + ".QTC")) {
            warning += std::string(warning.empty() ? "" : "\r\n") + "Renaming of backup file failed.\r\nBackup disabled.";
            logs.setBackupOn(false);
        }
    }
    result.ok = true;
    return result;
}

}  // namespace orvane
