/*
 * Holds the country tables as an immutable shared snapshot behind a mutex. tables() hands out the
 * current pointer and publish swaps in a new one, so every change is made on a copy or on freshly
 * loaded tables and then published whole. Bearings are computed into that copy before publishing,
 * from the own locator and the own country prefix. Storing a special call updates the snapshot
 * first and then appends to the current file.
 */
#include "country/CountryData.h"

#include "base/Messages.h"
#include "base/TextHelpers.h"
#include "country/CountryMessages.h"
#include "country/ResolveCall.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

namespace orvane {

CountryData::CountryData(FileSystem& fs, Messages& messages, StartupLog& startup, Progress& progress,
                         std::string workingDirectory)
    : fs_(fs),
      messages_(messages),
      startup_(startup),
      progress_(progress),
      workingDirectory_(WithSlash(std::move(workingDirectory))),
      currentFile_(countrymsg::kOwnFile),
      tables_(std::make_shared<const CountryTables>()) {}

std::shared_ptr<const CountryTables> CountryData::tables() const {
    std::lock_guard lock(mutex_);
    // Only the pointer copy is guarded. The caller then reads the tables without the lock, which
    // works because a snapshot is never changed once published.
    return tables_;
}

void CountryData::publish(CountryTables tables) {
    // The copy is built outside the lock, so readers wait only for the pointer swap.
    auto next = std::make_shared<const CountryTables>(std::move(tables));
    std::lock_guard lock(mutex_);
    tables_ = std::move(next);
}

void CountryData::computeBearings(CountryTables& tables) {
    // The prefix from the settings wins. Only without it is the own call resolved against the
    // tables being prepared, not against the published ones.
    std::string country = settingsCountryPrefix_;
    if (country.empty() && !ownCall_.empty()) {
        CountryResult r;
        ResolveCall(tables, ownCall_, "", r, 0, nullptr);
        country = r.prefix;
    }
    ownCountryPrefix_ = country;
    ComputeEntryBearings(tables, ownLocator_, country, ownCall_);
}

void CountryData::setTables(CountryTables tables) {
    // Bearings go in before publish, so no reader ever sees the new tables without them.
    computeBearings(tables);
    publish(std::move(tables));
    if (onTablesLoaded) onTablesLoaded();
}

void CountryData::setOwnStation(std::string call, std::string locator, std::string countryPrefix) {
    ownCall_ = UpperText(call);
    ownLocator_ = std::move(locator);
    settingsCountryPrefix_ = UpperText(countryPrefix);
    // Readers holding the old snapshot keep it unchanged; the recomputed copy replaces it for
    // later readers.
    CountryTables next = *tables();
    computeBearings(next);
    publish(std::move(next));
}

std::string CountryData::SpecialCallLine(std::string_view call, std::string_view prefix) {
    // For example, call "DL1ABC" and prefix "DL" give a line break, "DL1ABC" padded to 16
    // characters, then "DL".
    return "\r\n" + PadOrCut(call, 16) + std::string(prefix);
}

void CountryData::StoreSpecialCall(std::string_view callIn, int entry) {
    std::shared_ptr<const CountryTables> now = tables();
    if (entry < 1 || entry > now->entryCount()) return;
    // The call is uppercased and cut to 15 characters, the limit the parser accepts for a special
    // call.
    std::string call = UpperText(callIn).substr(0, 15);
    const std::string& prefix = now->entry(entry).prefix;
    int existing = now->findSpecialCall(call);
    // findSpecialCall gives a 1-based index, or 0 for a new call. A call already stored for the
    // same entry needs neither the question nor a write.
    if (existing && now->specialCalls[static_cast<std::size_t>(existing - 1)].entry == entry) return;
    if (messages_.ask(MessageKind::Confirmation, countrymsg::StoreQuestion(call, prefix), Buttons::YesNo) !=
        Answer::Yes)
        return;
    // The limit applies only to a new call, since an existing call is replaced in its slot.
    if (!existing && now->specialCalls.size() >= static_cast<std::size_t>(kMaxSpecialCalls)) {
        messages_.error(countrymsg::SpecialLimitBox(kMaxSpecialCalls));
        return;
    }
    CountryTables next = *now;
    next.addSpecialCall(call, entry);
    publish(std::move(next));
    // The table keeps the call even when the file cannot take it; the box says so.
    // The line goes into the special-calls section: behind a new "=S" line when the file ends
    // in another section, where it would be read as a WAE or translation line.
    std::string path = ResolveNoCase(fs_, workingDirectory_, currentFile_);
    IoResult<std::string> text = ReadWholeFile(fs_, path);
    if (!text.ok() || !AppendToFile(fs_, path, SpecialCallsAppendix(text.value, SpecialCallLine(call, prefix))).ok())
        messages_.error(countrymsg::WritingFailed(currentFile_));
    if (onSpecialCallStored) onSpecialCallStored();
}

}  // namespace orvane
