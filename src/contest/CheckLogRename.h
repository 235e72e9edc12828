// A check log scored after all: "Rename checklog to scored contest?" of the contest log editor
// renames the file to the file name of the contest chosen, with its QTC companion and the twins
// in the backup folder, and the table of known files takes the new name in the same place (so
// that the worked list's places stay right).
#pragma once

#include <string>
#include <string_view>

namespace orvane {

class FileSystem;
class LogFiles;

namespace renamemsg {
inline constexpr std::string_view kRunning =
    "Contest window of this log is open.\r\nClose it first, then rename the checklog.";
// "Renaming to " + directory + new stem + ".ORV" + " failed."
std::string Failed(std::string_view directory, std::string_view newStem);
}  // namespace renamemsg

struct CheckLogRenameResult {
    bool ok = false;
    std::string message;  // why it was refused or failed; empty when renamed
};

// Renames the contest file of stem to newStem. Refused: a target that is a check log ("Renaming
// to (other) checklog useless."), a target that exists in the working folder ("Renaming to
// existing file prohibited."), a file whose contest window is open (that window would go on
// writing under the old name). A failed backup twin switches the backup off (warning says so).
CheckLogRenameResult RenameCheckLog(LogFiles& logs, FileSystem& fs, const std::string& stem, const std::string& newStem,
                                    std::string& warning);

}  // namespace orvane
