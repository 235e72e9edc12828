#include "edit/EditedQsoStore.h"

#include <span>

#include "base/Locator.h"
#include "base/TextHelpers.h"
#include "country/ReferenceLists.h"
#include "edit/EditServices.h"
#include "log/LogFiles.h"

namespace orvane {

namespace {
constexpr std::size_t kLocatorNoteLength = 6;
}

bool StoreEditedQso(LogEditServices& s, const std::string& fileName, int index, const QsoRecord& stored,
                    bool storedPresent, QsoRecord& working) {
    const int size = s.logs.LastQsoIndexQuiet(fileName) + 1;
    if (working.deleted() && (!storedPresent || index >= size)) return true;  // nothing to delete
    int fileIndex = s.logs.FindLogFile(fileName);
    if (storedPresent) s.logs.AnnounceRemoved(stored, fileIndex, index);
    int at = index;
    const WriteOptions options{.create = true, .announce = true, .append = index >= size};
    if (!s.logs.WriteQso(working, fileName, options, at, fileIndex)) {
        if (storedPresent) (void)s.logs.AnnounceStored(std::span<const QsoRecord>(&stored, 1), fileIndex, index);
        return false;
    }
    if (working.deleted()) return true;
    const std::string call(TrimBlanks(working.callSign.view()));
    const std::string_view manager = TrimBlanks(working.manager.view());
    if (!manager.empty()) (void)s.lists.AddManager(call, manager, true);
    const std::string_view locator = TrimBlanks(working.locator.view());
    if (locator.size() >= kLocatorNoteLength && IsValidLocator(locator.substr(0, kLocatorNoteLength)))
        (void)s.lists.AddLocator(call, locator.substr(0, kLocatorNoteLength), true);
    return true;
}

}  // namespace orvane
