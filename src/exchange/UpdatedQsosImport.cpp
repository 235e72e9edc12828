// "Updated QSOs": the changes another station made to QSOs of logs both stations hold.
#include <algorithm>
#include <span>
#include <vector>

#include "base/Messages.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "country/ReferenceLists.h"
#include "exchange/LogExchange.h"
#include "exchange/LogExchangeMessages.h"
#include "log/CompanionFile.h"
#include "log/LogFiles.h"
#include "log/LogMessages.h"
#include "log/QsoRecordOps.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

namespace {

bool ExchangedFileName(const std::string& upper) {
    // Only the length and the ".ORV" extension are checked, so any eight-character stem is
    // accepted here; UpdateFile later rejects names without a log of their own.
    return upper.size() == 12 && upper.compare(8, 4, ".ORV") == 0;
}

// The records of a file at their positions; false when it cannot be read.
bool ReadRecords(FileSystem& fs, const std::string& path, std::vector<QsoRecord>& out) {
    IoResult<std::string> read = ReadWholeFile(fs, path);
    if (!read.ok()) return false;
    const std::string& bytes = read.value;
    out.reserve(bytes.size() / kQsoRecordSize);
    // A trailing partial record is left out; UpdateFile has already rejected files whose size is
    // not a whole number of records.
    for (std::size_t at = 0; at + kQsoRecordSize <= bytes.size(); at += kQsoRecordSize)
        out.push_back(DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(
            reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, kQsoRecordSize)));
    return true;
}

// The fields the other station's QSO brought from elsewhere come along with it.
void CarryCompanionEntry(LogExchangeServices& s, const CompanionIndex& theirs, const std::string& name,
                         const QsoRecord& rec) {
    const std::string key = QsoExtraKey(rec);
    auto it = theirs.byKey.find(key);
    // Nothing is carried when their companion lacks the key. Failed writes are not reported and do
    // not stop the update.
    if (it == theirs.byKey.end()) return;
    const std::vector<CompanionEntry> entry{{key, std::string(it->second)}};
    (void)AppendCompanion(s.fs, s.logs.dataDirectory(), name, entry);
    if (s.logs.backupOn() && !s.logs.backupDirectory().empty())
        (void)AppendCompanion(s.fs, s.logs.backupDirectory(), name, entry);
}

// Compares one exchanged file with the own log of its name, record by record at the same
// positions; false when the run must end (a write failed).
bool UpdateFile(LogExchangeServices& s, const std::string& folder, const std::string& fileName,
                UpdatedQsosResult& result) {
    const std::string name = UpperName(fileName);
    const std::string ownPath = FindNoCase(s.fs, s.logs.dataDirectory(), name);
    const int fileIndex = s.logs.FindLogFile(name);
    std::vector<QsoRecord> theirs, own;
    // A file counts as wrong when the table has no entry for it, no own log of that name exists,
    // its size is not whole records, or it cannot be read.
    if (fileIndex <= 0 || ownPath.empty() || s.fs.info(JoinPath(folder, fileName)).size % kQsoRecordSize != 0 ||
        !ReadRecords(s.fs, JoinPath(folder, fileName), theirs)) {
        ++result.wrongFiles;
        return true;
    }
    if (!ReadRecords(s.fs, JoinPath(s.logs.dataDirectory(), ownPath), own)) {
        s.messages.error(logmsg::BulkReadFailed(ownPath));
        ++result.wrongFiles;
        return true;
    }
    ++result.files;
    // Records beyond the own log's length are not imported; the flag only triggers the warning at
    // the end of the run.
    if (theirs.size() > own.size()) result.newQsos = true;
    CompanionIndex theirCompanion;
    // Their companion is optional; when it is missing or unreadable, the index stays empty and no
    // entries are carried.
    if (const std::string c = FindNoCase(s.fs, folder, CompanionName(name)); !c.empty())
        (void)ReadCompanionIndex(s.fs, JoinPath(folder, c), theirCompanion);

    // Every position takes part, the first one too.
    const std::size_t n = std::min(theirs.size(), own.size());
    for (std::size_t i = 0; i < n; ++i) {
        const QsoRecord& mine = own[i];
        QsoRecord other = theirs[i];
        if (mine.deleted() || other.deleted()) continue;
        // Records at the same position with different keys are counted as different and left
        // alone.
        if (QsoKey(mine) != QsoKey(other)) {
            ++result.different;
            continue;
        }
        // Equal stamps are skipped. An own record with a newer stamp wins, and it is counted as
        // too old only when differ is true.
        if (mine.stamp == other.stamp) continue;
        const bool differ = CompareQsoRecords(mine, other).ok;
        if (mine.stamp > other.stamp) {
            if (differ) ++result.tooOld;
            continue;
        }
        const std::string oldCall(TrimBlanks(mine.callSign.view()));
        const std::string newCall(TrimBlanks(other.callSign.view()));
        // A changed call needs a yes; answering no leaves this record as it is and goes on with
        // the next position.
        if (oldCall != newCall &&
            s.messages.ask(MessageKind::Confirmation, exchangemsg::ChangeCall(oldCall, newCall), Buttons::YesNo) !=
                Answer::Yes)
            continue;
        if (!differ) continue;
        // Out of the index and the statistics as it was, back in as the other station has it.
        const int index = static_cast<int>(i);
        // The own record leaves the index before the write. When the write fails, it is announced
        // again at its position and the whole run stops.
        s.logs.AnnounceRemoved(mine, fileIndex, index);
        int at = index, table = fileIndex;
        if (!s.logs.WriteQso(other, name, {.announce = true, .keepStamps = true}, at, table)) {
            (void)s.logs.AnnounceStored(std::span<const QsoRecord>(&mine, 1), fileIndex, index);
            result.failed = true;
            return false;
        }
        CarryCompanionEntry(s, theirCompanion, name, other);
        // The reference lists are optional; when present, they note the record as it now stands.
        if (s.lists) s.lists->NoteLoggedQso(other);
        ++result.updated;
    }
    return true;
}

}  // namespace

UpdatedQsosResult ImportUpdatedQsos(LogExchangeServices s, const std::string& folder, bool contestWindowsOpen) {
    UpdatedQsosResult result;
    // With contest windows open nothing is read, and the run ends with a notice.
    if (contestWindowsOpen) {
        s.messages.information(exchangemsg::kCloseContestWindows);
        result.aborted = true;
        return result;
    }
    if (CanonicalDirectory(folder) == CanonicalDirectory(s.logs.dataDirectory())) {
        s.messages.error(exchangemsg::kUpdateFromDataDirectory);
        result.aborted = true;
        return result;
    }
    std::vector<std::string> files;
    for (const std::string& name : s.fs.list(folder))
        if (ExchangedFileName(UpperName(name)) && !s.fs.info(JoinPath(folder, name)).isDirectory) files.push_back(name);
    // Sorting by name gives a fixed processing order, and the progress follows it.
    std::sort(files.begin(), files.end());

    ProgressShown shown(s.progress, std::string(exchangemsg::kProcessingTitle), {}, false);
    for (std::size_t i = 0; i < files.size(); ++i) {
        s.progress.ShowProgress(std::string(exchangemsg::kProcessingTitle), UpperName(files[i]), kNavy,
                                static_cast<int>(i * 100 / files.size()), kBlack);
        // A failed write ends the loop, but the report below still shows the counts reached so
        // far.
        if (!UpdateFile(s, folder, files[i], result)) break;
    }
    s.progress.HideProgress();
    if (result.newQsos) s.messages.warning(exchangemsg::kAlsoNewQsos);
    s.messages.information(UpdatedQsosReport(result));
    return result;
}

std::string UpdatedQsosReport(const UpdatedQsosResult& r) {
    std::string text = "Imported files : " + std::to_string(r.files) + "\r\nUpdated QSOs: " + std::to_string(r.updated);
    // The skipped section appears only when at least one skip count is non-zero.
    if (r.wrongFiles + r.tooOld + r.different != 0) {
        text += "\r\n\r\nSkipped wrong files : " + std::to_string(r.wrongFiles);
        text += "\r\nSkipped too old imported QSOs: " + std::to_string(r.tooOld);
        text += "\r\nSkipped totally different QSO: " + std::to_string(r.different);
    }
    return text;
}

}  // namespace orvane
