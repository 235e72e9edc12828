#include "country/CountryImport.h"

#include <unordered_map>

#include "base/Messages.h"
#include "base/StartupLog.h"
#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "country/CountryFileParser.h"
#include "country/CountryMessages.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

using namespace countrymsg;

namespace {

// Special calls of the old copy that the own copy lacks: calls the user stored there after a
// fallback, which the next rename would otherwise delete with the old copy.
std::string MissingSpecialCallLines(std::string_view ownText, std::string_view oldText, int& count) {
    std::unordered_map<std::string, bool> inOwn;
    for (auto& [call, prefix] : SpecialCallsOfText(ownText)) inOwn[call] = true;
    std::string lines;
    count = 0;
    for (auto& [call, prefix] : SpecialCallsOfText(oldText))
        if (inOwn.emplace(call, true).second) {
            lines += CountryData::SpecialCallLine(call, prefix);
            ++count;
        }
    return lines;
}

}  // namespace

bool ImportCountryFile(CountryData& d) {
    FileSystem& fs = d.fs();
    const std::string& dir = d.workingDirectory();
    bool carryOver = false;

    std::string delivered = FindNoCase(fs, dir, kCountryFile);
    if (!delivered.empty()) {
        std::string own = FindNoCase(fs, dir, kOwnFile);
        std::string old = FindNoCase(fs, dir, kOldFile);
        std::string deliveredPath = dir + delivered;
        if (own.empty() || ReadCountryFileVersion(fs, deliveredPath) > ReadCountryFileVersion(fs, dir + own)) {
            IoResult<std::string> bytes = ReadWholeFile(fs, deliveredPath);
            if (!bytes.ok()) {
                d.messages().ask(MessageKind::Error, CreateFailed(dir), Buttons::AbortOnly);
                return false;
            }
            // The new file is parsed whole before anything is renamed, and it must load without a
            // warning (one cut behind a name line would load, short of all after the cut): else
            // it is refused with its error lines and the own copy stays in place.
            std::vector<std::pair<int, std::string>> problems;
            if (!CountryTextLoadsCleanly(bytes.value, kCountryFile, d.sinks().progress, problems)) {
                std::string_view head(bytes.value);
                d.startup().add(StartupLevel::Error,
                                NewVersionRefused(CountryVersionOfText(head.substr(0, head.find('\n'))), !own.empty()));
                for (auto& [level, text] : problems) d.startup().add(static_cast<StartupLevel>(level), text);
            } else {
                bool copy = true;
                bool renamed = false;
                std::string oldPath = JoinPath(dir, kOldFile);
                if (!own.empty()) {
                    // Calls only the old copy holds join the own copy before the old one goes.
                    // When they cannot be written, nothing is renamed and this start keeps both copies.
                    bool keep = false;
                    if (!old.empty()) {
                        IoResult<std::string> ownText = ReadWholeFile(fs, dir + own);
                        IoResult<std::string> oldText = ReadWholeFile(fs, dir + old);
                        int count = 0;
                        std::string missing = ownText.ok() && oldText.ok()
                                                  ? MissingSpecialCallLines(ownText.value, oldText.value, count)
                                                  : "";
                        keep = !ownText.ok() ||
                               (!missing.empty() &&
                                !AppendToFile(fs, dir + own, SpecialCallsAppendix(ownText.value, missing)).ok());
                        if (keep) d.messages().error(WritingFailed(kOwnFile));
                        else if (count) d.startup().add(StartupLevel::Remark, OldSpecialCallsKept(count));
                        if (!keep) (void)fs.remove(dir + old);
                    }
                    if (keep) {
                        copy = false;
                    } else if (fs.rename(dir + own, oldPath).ok()) {
                        renamed = true;
                        carryOver = true;
                    } else {
                        if (d.messages().ask(MessageKind::Error, RenameFailed(dir), Buttons::AbortIgnore) != Answer::Ignore)
                            return false;
                        copy = false;
                    }
                } else if (!old.empty()) {
                    // The own copy is gone while the old one is there (an upgrade stopped half-way):
                    // the old copy holds the own special calls, so it is carried over, not deleted.
                    carryOver = true;
                }
                if (copy) {
                    IoStatus st = ReplaceFile(fs, JoinPath(dir, kOwnFile), JoinPath(dir, kOwnTempFile), bytes.value);
                    if (!st.ok()) {
                        // The own copy goes back in place, so that its special calls are not lost.
                        if (renamed) (void)fs.rename(oldPath, JoinPath(dir, kOwnFile));
                        d.messages().ask(MessageKind::Error, CreateFailed(dir), Buttons::AbortOnly);
                        return false;
                    }
                    d.startup().add(StartupLevel::Remark, NewVersionCopied(ReadCountryFileVersion(fs, JoinPath(dir, kOwnFile))));
                }
            }
        }
    }

    d.setCurrentFile(std::string(kOwnFile));
    std::optional<CountryTables> tables = ParseCountryFile(fs, dir, std::string(kOwnFile), d.sinks());
    if (!tables) {
        if (FindNoCase(fs, dir, kOldFile).empty()) return false;
        if (d.messages().ask(MessageKind::Confirmation, kTryOldFile, Buttons::YesAbort) != Answer::Yes) return false;
        d.setCurrentFile(std::string(kOldFile));
        tables = ParseCountryFile(fs, dir, std::string(kOldFile), d.sinks());
        if (!tables) return false;
        d.setTables(std::move(*tables));
        return true;
    }
    if (carryOver) RecoverOwnSpecialCalls(d, *tables);
    d.setTables(std::move(*tables));
    return true;
}

void RecoverOwnSpecialCalls(CountryData& d, CountryTables& t) {
    FileSystem& fs = d.fs();
    const std::string& dir = d.workingDirectory();
    std::string oldName = FindNoCase(fs, dir, kOldFile);
    if (oldName.empty()) return;
    IoResult<std::string> text = ReadWholeFile(fs, dir + oldName);
    if (!text.ok()) return;
    d.startup().add(StartupLevel::Remark, std::string(kRecovering));

    std::unordered_map<std::string, int> entryOf;
    for (int i = t.entryCount(); i >= 1; --i) entryOf[t.entry(i).prefix] = i;

    std::string appended;
    int copied = 0;
    for (auto& [call, prefixWritten] : SpecialCallsOfText(text.value)) {
        std::string prefix = prefixWritten;
        t.TranslatePrefix(prefix);
        auto found = entryOf.find(prefix);
        int entry = found == entryOf.end() ? 0 : found->second;
        if (int existing = t.findSpecialCall(call)) {
            int current = t.specialCalls[static_cast<std::size_t>(existing - 1)].entry;
            if (current == 0 || t.entry(current).prefix != prefix) d.startup().add(StartupLevel::Error, RecoverDifferent(call, prefix));
            continue;
        }
        if (entry == 0) {
            d.startup().add(StartupLevel::Error, RecoverUnknown(prefix, call));
            continue;
        }
        if (t.specialCalls.size() >= static_cast<std::size_t>(kMaxSpecialCalls)) {
            d.messages().error(SpecialLimitBox(kMaxSpecialCalls));
            break;
        }
        t.addSpecialCall(call, entry);
        appended += CountryData::SpecialCallLine(call, prefix);
        ++copied;
    }
    // One append for all calls: one sync instead of one per call. They go into the
    // special-calls section even when the new file ends in another one.
    IoResult<std::string> ownText = ReadWholeFile(fs, JoinPath(dir, kOwnFile));
    if (!appended.empty() &&
        (!ownText.ok() || !AppendToFile(fs, JoinPath(dir, kOwnFile), SpecialCallsAppendix(ownText.value, appended)).ok())) {
        d.messages().error(WritingFailed(kOwnFile));
        copied = 0;
    }
    d.startup().add(StartupLevel::Remark, std::to_string(copied) + " own special calls copied.");
    d.startup().add(StartupLevel::Remark, "");
}

}  // namespace orvane
