// The note buttons of the QSO window: a call's locator or QSL manager is stored in the
// operator's own list file and in the list in memory, so that it is proposed from now on and
// after the next start.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

class FileSystem;
class Messages;
class ReferenceLists;

// Where the notes go: the list files of the working directory and the lists in memory.
struct OwnNotesServices {
    FileSystem& fs;
    Messages& messages;
    const std::string& workingDirectory;
    ReferenceLists& lists;
};

inline constexpr std::string_view kOwnLocatorFile = "LCTR_OWN.TXT";
inline constexpr std::string_view kOwnManagerFile = "MNGR_OWN.TXT";

namespace notemsg {
inline constexpr std::string_view kLocatorStored = "*** Call / Locator stored. ***";
inline constexpr std::string_view kManagerStored = "*** Call / Manager stored. ***";
// "Writing file LCTR_OWN.TXT failed!" (or "... failed: disk full!") and what was not stored.
std::string WriteFailed(std::string_view file, bool diskFull, std::string_view what);
}  // namespace notemsg

// Appends "CALL;LOCATOR" (the call upper-cased, at most 15 characters; the first 6 characters
// of the locator) to "LCTR_OWN.TXT" of the working directory, created when missing, and adds
// the pair to the locator list. False without writing when the pair would not be read back
// (a call of fewer than 3 characters or with separators, no valid locator); false after a
// failure that was shown in a box (the file is then unchanged and the list too).
bool NoteLocator(const OwnNotesServices& st, std::string_view call, std::string_view locator);

// The same for "CALL MANAGER" in "MNGR_OWN.TXT" and the manager list. The call must pass the
// call check and the manager must be accepted (a call, "RAEM", a pirate), else false without
// writing.
bool NoteManager(const OwnNotesServices& st, std::string_view call, std::string_view manager);

}  // namespace orvane
