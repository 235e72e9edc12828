// The backup directory of the log files: its check (never the working directory, enough room)
// and its choice, by the settings menu and by the start-up, which loops until one is usable.
#pragma once

#include <string>

#include "app/DirectoryRequest.h"

namespace orvane {

class Station;

// True when dir is usable; backup is switched on then (off for an empty dir, which also passes).
// The same folder as the working directory, however spelled, is refused; abort tells that the
// user chose Abort. The free space comes from the station's file system.
bool CheckBackupDirectory(Station& station, const std::string& dir, bool& abort);

// The chooser in directory mode on the current setting; the setting takes the chosen folder.
bool SelectBackupDirectory(Station& station, const DirectoryChooser& choose);

// The settings menu's change: the chooser until a folder passes the check, which is then
// saved. Abort, or escaping the chooser after a refused folder, keeps the folder in use.
void ChangeBackupDirectory(Station& station, const DirectoryChooser& choose);

// The start-up's loop: the stored folder, or the working directory's "BACKUP" when none is
// stored, checked; else the chooser again until one passes. False when the user ends the start.
bool EstablishBackupDirectory(Station& station, const DirectoryChooser& choose);

}  // namespace orvane
