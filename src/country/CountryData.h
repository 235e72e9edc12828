// The loaded country data of the station: the current table snapshot, the file it came from,
// the own station the bearings are computed from, and the storing of hand-picked special
// calls. Readers on any thread take a snapshot; only the main thread replaces it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "country/CountryFileParser.h"
#include "country/CountryTables.h"

namespace orvane {

class FileSystem;
class Messages;
class Progress;
class StartupLog;

class CountryData {
public:
    CountryData(FileSystem& fs, Messages& messages, StartupLog& startup, Progress& progress,
                std::string workingDirectory);

    FileSystem& fs() { return fs_; }
    Messages& messages() { return messages_; }
    CountryLoadSinks sinks() { return {messages_, startup_, progress_}; }
    StartupLog& startup() { return startup_; }
    const std::string& workingDirectory() const { return workingDirectory_; }

    // The tables as they are now; stays valid and unchanged while the caller holds it.
    std::shared_ptr<const CountryTables> tables() const;
    // Takes freshly loaded tables and computes the bearings for the own station.
    void setTables(CountryTables tables);
    bool loaded() const { return tables()->entryCount() > 0; }

    // The file special calls are appended to: "CNTY_OWN.TXT", or "CNTY_OLD.TXT" after a fallback.
    const std::string& currentFile() const { return currentFile_; }
    void setCurrentFile(std::string name) { currentFile_ = std::move(name); }

    // The own station from the settings. Without a country prefix the own call's entity is
    // taken. Recomputes every entry's bearing and distance.
    void setOwnStation(std::string call, std::string locator = {}, std::string countryPrefix = {});
    const std::string& ownCountryPrefix() const { return ownCountryPrefix_; }
    const std::string& ownLocator() const { return ownLocator_; }

    // Asks, then keeps call as a special call of entry and appends it to the current file.
    void StoreSpecialCall(std::string_view call, int entry);
    // Appends special-call lines to a country file: a line break, the call in 16 characters,
    // the prefix; no line break at the end.
    static std::string SpecialCallLine(std::string_view call, std::string_view prefix);

    // Called after a special call was stored: the cluster looks at its spots again.
    std::function<void()> onSpecialCallStored;
    // Called after a load: the worked-locator and worked-IOTA tables start empty.
    std::function<void()> onTablesLoaded;

    // Replaces the snapshot (main thread only).
    void publish(CountryTables tables);

private:
    void computeBearings(CountryTables& tables);

    FileSystem& fs_;
    Messages& messages_;
    StartupLog& startup_;
    Progress& progress_;
    std::string workingDirectory_;
    std::string currentFile_;
    std::string ownCall_, ownLocator_, ownCountryPrefix_, settingsCountryPrefix_;

    mutable std::mutex mutex_;
    std::shared_ptr<const CountryTables> tables_;  // guarded by mutex_; the tables themselves are immutable
};

}  // namespace orvane
