// "All Orv Logs": the log-file table's files into another folder, each keeping its time.
#include <optional>

#include "base/Messages.h"
#include "base/Progress.h"
#include "exchange/LogExchange.h"
#include "exchange/LogExchangeMessages.h"
#include "log/CompanionFile.h"
#include "log/LogFiles.h"
#include "platform/AtomicCopy.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// The copy takes the time of its original, so that the next run finds it "same", not "newer".
bool CopyKeepingTime(FileSystem& fs, const std::string& from, const std::string& to) {
    // The source time is read before the copy. A failed copy or a failed time stamp both return
    // false.
    const FileInfo source = fs.info(from);
    if (!CopyFileAtomic(fs, from, to).ok()) return false;
    return fs.setModified(to, source.modified).ok();
}

}  // namespace

LogCopyResult CopyAllLogs(LogExchangeServices s, const std::string& destination) {
    LogCopyResult result;
    const std::string& dataDir = s.logs.dataDirectory();
    // The comparison uses canonical forms, so two spellings of the data folder still match and the
    // copy is refused before anything is done.
    if (CanonicalDirectory(destination) == CanonicalDirectory(dataDir)) {
        s.messages.error(exchangemsg::kExportIntoDataDirectory);
        result.aborted = true;
        return result;
    }
    // The files that are there to copy: an entry emptied by a deletion has no file.
    std::vector<std::string> sources;
    // Names are found without regard to case. A named file that is absent gives an empty path and
    // is left out.
    for (const std::string& name : s.logs.table().names()) {
        if (name.empty()) continue;
        const std::string path = FindNoCase(s.fs, dataDir, name);
        if (!path.empty()) sources.push_back(path);
    }
    // files counts only the files found, so the final "n (of m)" compares against what could be
    // copied.
    result.files = static_cast<int>(sources.size());

    ProgressShown shown(s.progress, std::string(exchangemsg::kCopyTitle), {}, false);
    std::optional<Answer> forAll;  // No to All or Yes to All
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string name = UpperName(sources[i]);
        const std::string from = JoinPath(dataDir, sources[i]);
        // The percentage comes from the index before each copy: with 4 files it shows 0, 25, 50
        // and 75, and 100 is never shown here.
        s.progress.ShowProgress(std::string(exchangemsg::kCopyTitle), name, kNavy,
                                static_cast<int>(i * 100 / sources.size()), kBlack);
        const std::string existing = FindNoCase(s.fs, destination, name);
        // An existing destination file keeps its own spelling of the name.
        const std::string to = JoinPath(destination, existing.empty() ? name : existing);
        if (!existing.empty()) {
            const std::time_t sourceTime = s.fs.info(from).modified;
            const std::time_t destTime = s.fs.info(to).modified;
            // A destination newer by more than the tolerance is never overwritten: Yes skips the
            // file, Abort ends the run. With the source at 1000 s, a destination at 1002 s is
            // "same" and one at 1003 s is newer.
            if (destTime > sourceTime + kFileTimeTolerance) {
                if (s.messages.ask(MessageKind::Confirmation, exchangemsg::kNewerDestination, Buttons::YesAbort) ==
                    Answer::Abort) {
                    result.aborted = true;
                    break;
                }
                continue;
            }
            // After No to All or Yes to All, that answer serves every later older-or-same file
            // without asking. Newer files are still asked about one by one.
            Answer a = forAll ? *forAll
                              : s.messages.ask(MessageKind::Confirmation, exchangemsg::kOlderDestination,
                                               Buttons::YesNoAbortNoToAllYesToAll);
            if (a == Answer::NoToAll || a == Answer::YesToAll) forAll = a;
            if (a == Answer::Abort) {
                result.aborted = true;
                break;
            }
            if (a == Answer::No || a == Answer::NoToAll) continue;
        }
        // The companion first: a copied log never lacks the fields its QSOs brought along.
        const std::string companion = FindNoCase(s.fs, dataDir, CompanionName(name));
        bool ok = true;
        if (!companion.empty()) {
            const std::string there = FindNoCase(s.fs, destination, CompanionName(name));
            ok = CopyKeepingTime(s.fs, JoinPath(dataDir, companion),
                                 JoinPath(destination, there.empty() ? CompanionName(name) : there));
        }
        // The log is copied only when its companion was copied or has none. Either failure ends
        // the whole run, and the files copied so far stay.
        if (ok) ok = CopyKeepingTime(s.fs, from, to);
        if (!ok) {
            s.messages.error(exchangemsg::kCopyFailed);
            result.aborted = true;
            break;
        }
        ++result.copied;
    }
    s.progress.HideProgress();
    // The summary is shown only for a run that was not aborted.
    if (!result.aborted) s.messages.information(exchangemsg::Copied(result.copied, result.files));
    return result;
}

}  // namespace orvane
