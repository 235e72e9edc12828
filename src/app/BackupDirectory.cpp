/*
 * Checks and chooses the backup folder of the log files. CheckBackupDirectory first switches
 * backup off in the logs and switches it on again only for a folder it accepts.
 * SelectBackupDirectory opens the chooser on `st.settings.backupDirectory` and writes the choice
 * straight into it. So ChangeBackupDirectory and EstablishBackupDirectory save that value
 * beforehand and put it back when a choice is refused. Only an accepted folder stays in the
 * settings and sets `settingsChanged`.
 */
#include "app/BackupDirectory.h"

#include "base/Messages.h"
#include "app/SettingsFile.h"
#include "app/SettingsMessages.h"
#include "app/Station.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// `space.value / 1024` is compared with this, so a free space of 900,000 reads as 878 and draws
// the warning, while 1,024,000 reads as 1000 and does not.
constexpr std::uint64_t kLowSpaceKb = 1000;

// Only a path starting with '/' counts, so an empty or relative stored folder goes straight to the
// chooser.
bool ExistingAbsolute(Station& st, const std::string& dir) {
    return !dir.empty() && dir.front() == '/' && st.fs().info(dir).isDirectory;
}

}  // namespace

// Backup goes off before any test, so a refused folder leaves it off; an empty dir passes with
// backup still off.
bool CheckBackupDirectory(Station& st, const std::string& dir, bool& abort) {
    abort = false;
    st.logs().setBackupOn(false);
    if (dir.empty()) return true;
    // Both sides are made canonical, so two spellings of the working directory are still refused;
    // Retry returns false with abort still false.
    if (CanonicalDirectory(dir) == CanonicalDirectory(st.workingDirectory)) {
        abort = st.messages().ask(MessageKind::Error, setmsg::kBackupIsWorking, Buttons::AbortRetry) == Answer::Abort;
        return false;
    }
    st.logs().setBackupDirectory(WithSlash(dir));
    st.logs().setBackupOn(true);
    // A failed free-space query does not refuse the folder; only a successful low reading warns.
    auto space = st.fs().freeSpace(dir);
    if (space.ok() && space.value / 1024 < kLowSpaceKb) st.messages().warning(setmsg::BackupLowSpace(space.value / 1024));
    return true;
}

// No folder is chosen when the chooser is escaped or returns an empty directory; the flag is set
// only when the folder differs from the stored one.
bool SelectBackupDirectory(Station& st, const DirectoryChooser& choose) {
    std::optional<DirectoryChoice> c =
        choose({std::string(setmsg::kSelectBackupTitle), 520, false, "*.ORV", st.settings.backupDirectory});
    if (!c || c->directory.empty()) return false;
    const std::string dir = WithSlash(c->directory);
    if (dir != st.settings.backupDirectory) {
        st.settings.backupDirectory = dir;
        st.settingsChanged = true;
    }
    return true;
}

void ChangeBackupDirectory(Station& st, const DirectoryChooser& choose) {
    const std::string before = st.settings.backupDirectory;
    bool abort = false;
    // Each refused folder, unless Abort was answered, opens the chooser again on the refused
    // folder now in the settings.
    while (SelectBackupDirectory(st, choose)) {
        if (CheckBackupDirectory(st, st.settings.backupDirectory, abort)) {
            (void)SaveSettings(st);
            return;
        }
        if (abort) break;
    }
    // A refused folder never stays in the settings: the one in use is taken up again.
    if (st.settings.backupDirectory == before && !abort) return;
    // The refused check switched backup off, so the folder in use is checked again to switch it
    // back on.
    st.settings.backupDirectory = before;
    (void)CheckBackupDirectory(st, before, abort);
}

bool EstablishBackupDirectory(Station& st, const DirectoryChooser& choose) {
    std::string dir = st.settings.backupDirectory;
    if (dir.empty()) {
        // Used only when no folder is stored and such an entry exists in the working directory.
        const std::string offered = FindNoCase(st.fs(), st.workingDirectory, "BACKUP");
        if (!offered.empty()) dir = WithSlash(JoinPath(st.workingDirectory, offered));
    }
    if (!ExistingAbsolute(st, dir)) dir.clear();
    for (;;) {
        bool abort = false;
        if (!dir.empty() && CheckBackupDirectory(st, dir, abort)) break;
        if (abort) return false;
        // The program never runs without a backup directory: escaping the chooser ends the start.
        const std::string before = st.settings.backupDirectory;
        // The chooser starts on the refused or empty folder, and the stored setting is restored
        // afterwards; the choice is committed only once it passes.
        st.settings.backupDirectory = dir;
        if (!SelectBackupDirectory(st, choose)) return false;
        dir = ExistingAbsolute(st, st.settings.backupDirectory) ? st.settings.backupDirectory : std::string();
        st.settings.backupDirectory = before;
    }
    // Commits the accepted folder, which may differ from the stored one after the chooser or the
    // "BACKUP" offer.
    if (dir != st.settings.backupDirectory) {
        st.settings.backupDirectory = dir;
        st.settingsChanged = true;
    }
    return true;
}

}  // namespace orvane
