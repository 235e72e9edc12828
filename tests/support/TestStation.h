// A Station on a fresh temporary folder, with recording messages, a settable clock and files
// that can be made to fail. The folder is removed when the test ends.
#pragma once

#include <string>
#include <vector>

#include "FakeMessages.h"
#include "FaultyFiles.h"
#include "app/Clock.h"
#include "app/Progress.h"
#include "app/StartupLog.h"
#include "app/Station.h"
#include "log/QsoRecord.h"

namespace orvane {

class FixedClock final : public Clock {
public:
    UtcTime now() const override { return time; }
    UtcTime time{{2026, 12, 11}, {12, 5, 30, 0}};
};

class CountingProgress final : public Progress {
public:
    void busy(bool on) override { on ? ++busyOn : ++busyOff; }
    void ShowProgress(const std::string& title, const std::string& text, Colour, int, Colour) override {
        shown.push_back(title + " | " + text);
        visible = true;
    }
    void HideProgress() override { visible = false; }
    int busyOn = 0;
    int busyOff = 0;
    std::vector<std::string> shown;  // "title | text" of every ShowProgress
    bool visible = false;
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }  // ends with "/"
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

struct TestStation {
    TestStation();

    TempDir dir;
    FaultyFiles files;
    FakeMessages messages;
    StartupLines startup;
    FixedClock clock;
    CountingProgress progress;
    Station station;

    LogFiles& logs() { return station.logs(); }
    std::string backupDir() const { return dir.path() + "BACKUP/"; }
    // Backup on, in the folder BACKUP of the temporary folder.
    void enableBackup();
};

// File helpers for fixtures.
std::vector<std::uint8_t> ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace orvane
