// The log store on a fresh temporary folder: the tests of the log files and of everything that
// writes QSOs without a whole station.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "TestFolder.h"
#include "log/CountryHooks.h"
#include "log/LogFiles.h"

namespace orvane {

struct TestLog : TestFolder {
    TestLog();

    std::recursive_mutex criticalSection;
    std::uint8_t stationNumber = 0;
    NullCountryHooks country;
    LogFiles logFiles;

    LogFiles& logs() { return logFiles; }
    std::string backupDir() const { return dir.path() + "BACKUP/"; }
    // Backup on, in the folder BACKUP of the temporary folder.
    void enableBackup();
};

}  // namespace orvane
