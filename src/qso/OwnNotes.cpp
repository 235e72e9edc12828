#include "qso/OwnNotes.h"

#include <vector>

#include "app/Messages.h"
#include "app/Station.h"
#include "app/TextHelpers.h"
#include "country/ReferenceLists.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace notemsg {
std::string WriteFailed(std::string_view file, bool diskFull, std::string_view what) {
    return "Writing file " + std::string(file) + (diskFull ? " failed: disk full!" : " failed!") + "\r\n" +
           std::string(what) + " not stored.";
}
}  // namespace notemsg

namespace {

constexpr std::size_t kNoteCallLength = 15;
constexpr std::size_t kNoteLocatorLength = 6;

std::string Cleaned(std::string_view text, std::size_t maxLength) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return UpperText(text.substr(0, maxLength));
}

// Appends one CR LF line to the file of the working directory, creating it when missing. A
// last line without its line end gets one first, so the new line never joins it. On a failed
// write the file is cut back to its old size, so that no half line stays in it.
IoStatus AppendLine(FileSystem& fs, const std::string& dir, std::string_view name, const std::string& line) {
    const std::string path = ResolveNoCase(fs, dir, name);
    const bool existed = fs.info(path).exists;
    IoResult<int> fd = fs.open(path, FileSystem::Open::CreateIfMissing);
    if (!fd.ok()) return fd.status;
    IoResult<std::uint64_t> size = fs.size(fd.value);
    IoStatus st = size.status;
    std::string bytes = line + "\r\n";
    if (st.ok() && size.value > 0) {
        char last = 0;
        IoResult<std::size_t> got = fs.readAt(fd.value, &last, 1, size.value - 1);
        st = got.status;
        if (st.ok() && got.value == 1 && last != '\n') bytes = "\r\n" + bytes;
    }
    if (st.ok()) {
        st = fs.writeAt(fd.value, bytes.data(), bytes.size(), size.value);
        if (st.ok()) st = fs.sync(fd.value);
        if (!st.ok()) (void)fs.truncate(fd.value, size.value);
    }
    IoStatus closed = fs.close(fd.value);
    if (st.ok()) st = closed;
    // A new file's name is only durable once its folder is synced.
    if (st.ok() && !existed) st = fs.syncDirectory(dir);
    return st;
}

bool Store(Station& st, std::string_view file, const std::string& line, std::string_view what) {
    IoStatus written = AppendLine(st.fs(), st.workingDirectory, file, line);
    if (!written.ok()) {
        st.messages().error(notemsg::WriteFailed(file, written.diskFull(), what));
        return false;
    }
    return true;
}

}  // namespace

bool NoteLocator(Station& st, std::string_view callIn, std::string_view locatorIn) {
    const std::string call = Cleaned(callIn, kNoteCallLength);
    const std::string locator = Cleaned(locatorIn, kNoteLocatorLength);
    const std::string line = call + ";" + locator;
    // Only what the list reader takes back from the file is stored.
    std::string readCall;
    std::vector<std::string> readLocators;
    if (!ParseLocatorLine(line, readCall, readLocators) || readLocators != std::vector<std::string>{locator} ||
        readCall != call.substr(0, kLocatorCallLength))
        return false;
    if (!Store(st, kOwnLocatorFile, line, "Call / Locator")) return false;
    return st.lists().AddLocator(call, locator, false);
}

bool NoteManager(Station& st, std::string_view callIn, std::string_view managerIn) {
    const std::string call = Cleaned(callIn, kNoteCallLength);
    const std::string manager = Cleaned(managerIn, std::string_view::npos);
    if (!IsAcceptedManager(manager)) return false;
    const std::string line = call + " " + manager;
    std::string readCall, readManager;
    if (!ParseManagerLine(line, readCall, readManager) || readCall != call ||
        readManager != manager.substr(0, kManagerLength))
        return false;
    if (!Store(st, kOwnManagerFile, line, "Call / Manager")) return false;
    return st.lists().AddManager(call, manager, false);
}

}  // namespace orvane
