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
            bool copy = true;
            bool renamed = false;
            std::string oldPath = JoinPath(dir, kOldFile);
            if (!own.empty()) {
                if (!old.empty()) (void)fs.remove(dir + old);
                if (fs.rename(dir + own, oldPath).ok()) {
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
                IoResult<std::string> bytes = ReadWholeFile(fs, deliveredPath);
                IoStatus st = bytes.status;
                if (st.ok()) st = ReplaceFile(fs, JoinPath(dir, kOwnFile), JoinPath(dir, kOwnTempFile), bytes.value);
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

    bool inSpecials = false;
    std::string appended;
    int copied = 0;
    std::string_view all = text.value;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string line(all.substr(start, end - start));
        start = end + 1;
        for (char& c : line)
            if (c == '\t' || c == '\r') c = ' ';
        line = std::string(TrimBlanks(line));
        if (!inSpecials) {
            inSpecials = line.size() >= 2 && line[0] == '=' && UpperText(line.substr(1, 1)) == "S";
            continue;
        }
        std::size_t blank = line.find(' ');
        if (line.empty() || line[0] == '=' || blank == std::string::npos) continue;
        std::string call = UpperText(line.substr(0, std::min<std::size_t>(blank, 15)));
        std::string prefix = UpperText(TrimBlanks(std::string_view(line).substr(blank)).substr(0, 5));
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
    // One append for all calls: one sync instead of one per call.
    if (!appended.empty() && !AppendToFile(fs, JoinPath(dir, kOwnFile), appended).ok()) {
        d.messages().error(WritingFailed(kOwnFile));
        copied = 0;
    }
    d.startup().add(StartupLevel::Remark, std::to_string(copied) + " own special calls copied.");
    d.startup().add(StartupLevel::Remark, "");
}

}  // namespace orvane
