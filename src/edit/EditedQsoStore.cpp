/*
 * Stores one edited QSO at a record index and keeps the announcements in step with the file. The
 * old record is announced as removed before the write and announced as stored again if the write
 * fails. Only a written QSO that is not deleted reaches the reference lists.
 */
#include "edit/EditedQsoStore.h"

#include <span>

#include "base/TextHelpers.h"
#include "country/ReferenceLists.h"
#include "edit/EditServices.h"
#include "log/LogFiles.h"

namespace orvane {

bool StoreEditedQso(LogEditServices& s, const std::string& fileName, int index, const QsoRecord& stored,
                    bool storedPresent, QsoRecord& working) {
    const int size = s.logs.LastQsoIndexQuiet(fileName) + 1;
    // A deletion of a row that holds nothing, or that lies at or past the end, writes nothing and
    // still counts as success.
    if (working.deleted() && (!storedPresent || index >= size)) return true;  // nothing to delete
    int fileIndex = s.logs.FindLogFile(fileName);
    if (storedPresent) s.logs.AnnounceRemoved(stored, fileIndex, index);
    int at = index;
    // An index equal to size, one past the last QSO, turns the write into an append.
    const WriteOptions options{.create = true, .announce = true, .append = index >= size};
    if (!s.logs.WriteQso(working, fileName, options, at, fileIndex)) {
        if (storedPresent) (void)s.logs.AnnounceStored(std::span<const QsoRecord>(&stored, 1), fileIndex, index);
        return false;
    }
    if (working.deleted()) return true;
    s.lists.NoteLoggedQso(working);
    return true;
}

}  // namespace orvane
