/*
 * Builds a Station on the test folder's services, working in the temporary folder, and can turn
 * its log backup on.
 */
#include "TestStation.h"

#include <filesystem>

namespace orvane {

TestStation::TestStation() : station({files, messages, startup, clock, progress}) {
    station.setWorkingDirectory(dir.path());
}

void TestStation::enableBackup() {
    std::filesystem::create_directory(backupDir());
    logs().setBackupDirectory(backupDir());
    logs().setBackupOn(true);
}

}  // namespace orvane
