// A fresh temporary folder with recording messages and start-up lines, a settable clock, a
// counting progress window and files that can be made to fail: what every test of a core
// folder works with. The folder is removed when the test ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FakeMessages.h"
#include "FaultyFiles.h"
#include "base/Clock.h"
#include "base/Progress.h"
#include "base/StartupLog.h"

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

struct TestFolder {
    TempDir dir;
    FaultyFiles files;
    FakeMessages messages;
    StartupLines startup;
    FixedClock clock;
    CountingProgress progress;
};

// File helpers for fixtures.
std::vector<std::uint8_t> ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace orvane
