/*
 * Stores a call's locator or QSL manager as a note. Each input is trimmed, upper-cased and cut to
 * length, and the line is built and then parsed back with the same reader the lists use. Only a
 * line that reads back to the same values is appended to the working directory's own file, and
 * only after that write is the pair added to the list in memory. A failed write is shown in an
 * error box and leaves the list untouched.
 */
#include "qso/OwnNotes.h"

#include <vector>

#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "country/ReferenceLists.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace notemsg {
// Two lines joined by "\r\n": the failure, with the disk-full case named, then what was lost, e.g.
// "Call / Manager not stored.".
std::string WriteFailed(std::string_view file, bool diskFull, std::string_view what) {
    return "Writing file " + std::string(file) + (diskFull ? " failed: disk full!" : " failed!") + "\r\n" +
           std::string(what) + " not stored.";
}
}  // namespace notemsg

namespace {

constexpr std::size_t kNoteCallLength = 15;
constexpr std::size_t kNoteLocatorLength = 6;

// Trimming comes before cutting, so leading blanks do not use up the length;
// std::string_view::npos as maxLength keeps the whole trimmed text.
std::string Cleaned(std::string_view text, std::size_t maxLength) {
    return UpperText(TrimBlanksAndTabs(text).substr(0, maxLength));
}

// The line goes into the file of the working directory (found in any letter case).
bool Store(const OwnNotesServices& st, std::string_view file, const std::string& line, std::string_view what) {
    // ResolveNoCase picks the file's existing name in whatever letter case it has, so the note
    // joins that file rather than starting a second one.
    IoStatus written = AppendTextLine(st.fs, ResolveNoCase(st.fs, st.workingDirectory, file), line);
    if (!written.ok()) {
        st.messages.error(notemsg::WriteFailed(file, written.diskFull(), what));
        return false;
    }
    return true;
}

}  // namespace

bool NoteLocator(const OwnNotesServices& st, std::string_view callIn, std::string_view locatorIn) {
    const std::string call = Cleaned(callIn, kNoteCallLength);
    const std::string locator = Cleaned(locatorIn, kNoteLocatorLength);
    // Example: " dl1abc " and "jo62qm77" give "DL1ABC" and "JO62QM" (cut to 6), so the line is
    // "DL1ABC;JO62QM".
    const std::string line = call + ";" + locator;
    // Only what the list reader takes back from the file is stored.
    std::string readCall;
    std::vector<std::string> readLocators;
    // The reader may shorten the call to kLocatorCallLength, so the call is compared cut the same
    // way; the locator must come back as the only one on the line.
    if (!ParseLocatorLine(line, readCall, readLocators) || readLocators != std::vector<std::string>{locator} ||
        readCall != call.substr(0, kLocatorCallLength))
        return false;
    if (!Store(st, kOwnLocatorFile, line, "Call / Locator")) return false;
    return st.lists.AddLocator(call, locator, false);
}

bool NoteManager(const OwnNotesServices& st, std::string_view callIn, std::string_view managerIn) {
    const std::string call = Cleaned(callIn, kNoteCallLength);
    const std::string manager = Cleaned(managerIn, std::string_view::npos);
    // Checked before the line is built, so a manager the list would refuse is never written to the
    // file.
    if (!IsAcceptedManager(manager)) return false;
    const std::string line = call + " " + manager;
    std::string readCall, readManager;
    // The reader keeps at most kManagerLength characters of the manager, so only that prefix must
    // match, while the call must match whole.
    if (!ParseManagerLine(line, readCall, readManager) || readCall != call ||
        readManager != manager.substr(0, kManagerLength))
        return false;
    if (!Store(st, kOwnManagerFile, line, "Call / Manager")) return false;
    return st.lists.AddManager(call, manager, false);
}

}  // namespace orvane
