/*
 * Builds the log store from the folder's services and the fields declared before it, rooted in the
 * temporary folder; backup can be turned on.
 */
#include "TestLog.h"

#include <filesystem>

namespace orvane {

TestLog::TestLog() : logFiles({files, messages, clock, progress, country, criticalSection, stationNumber}) {
    logFiles.setDataDirectory(dir.path());
}

void TestLog::enableBackup() {
    std::filesystem::create_directory(backupDir());
    logs().setBackupDirectory(backupDir());
    logs().setBackupOn(true);
}

}  // namespace orvane
