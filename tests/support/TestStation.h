// A Station on a fresh temporary folder, with recording messages, a settable clock and files
// that can be made to fail. The folder is removed when the test ends.
#pragma once

#include <string>
#include <vector>

#include "TestFolder.h"
#include "app/Station.h"
#include "log/QsoRecord.h"

namespace orvane {

struct TestStation : TestFolder {
    TestStation();

    Station station;

    LogFiles& logs() { return station.logs(); }
    std::string backupDir() const { return dir.path() + "BACKUP/"; }
    // Backup on, in the folder BACKUP of the temporary folder.
    void enableBackup();
};

}  // namespace orvane
