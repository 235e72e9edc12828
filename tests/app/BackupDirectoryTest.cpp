// The settings menu's change of the backup folder: a refused folder never stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "TestStation.h"
#include "app/BackupDirectory.h"
#include "app/Settings.h"

namespace orvane {
namespace {

// Each case feeds its chosen folders to the chooser in order; once they run out, the chooser
// escapes. The answers are queued for the warning box.
TEST(ChangeBackupDirectory, KeepsTheFolderInUseUnlessANewOnePasses) {
    struct Case {
        const char* name;
        std::vector<std::string> chosen;  // "" escapes the chooser; "WORK" is the working directory
        std::vector<Answer> answers;      // to the "same as the working directory" box
        bool takesNew;
    };
    const Case cases[] = {
        {"escaped at once", {""}, {}, false},
        {"refused, Abort", {"WORK"}, {Answer::Abort}, false},
        {"refused, Retry, then escaped", {"WORK", ""}, {Answer::Retry}, false},
        {"refused, Retry, then a good one", {"WORK", "new"}, {Answer::Retry}, true},
        {"a good one", {"new"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStation t;
        std::filesystem::create_directory(t.dir / "old");
        std::filesystem::create_directory(t.dir / "new");
        const std::string old = t.dir / "old/";
        t.station.settings.backupDirectory = old;
        t.station.logs().setBackupDirectory(old);
        t.station.logs().setBackupOn(true);
        for (Answer a : c.answers) t.messages.answers.push_back(a);
        std::size_t next = 0;
        DirectoryChooser choose = [&](const DirectoryRequest&) -> std::optional<DirectoryChoice> {
            const std::string pick = next < c.chosen.size() ? c.chosen[next++] : "";
            if (pick.empty()) return std::nullopt;
            // "WORK" maps to the working directory itself, which the code under test refuses.
            const std::string dir = pick == "WORK" ? t.dir.path() : t.dir / pick;
            return DirectoryChoice{dir, ""};
        };
        ChangeBackupDirectory(t.station, choose);
        // The expected folder carries a trailing slash.
        const std::string expected = c.takesNew ? t.dir / "new/" : old;
        EXPECT_EQ(t.station.settings.backupDirectory, expected);
        // Backup must stay switched on in every case.
        EXPECT_TRUE(t.station.logs().backupOn());
        EXPECT_EQ(t.station.logs().backupDirectory(), expected);
        // The settings file is written only when the new folder is taken.
        EXPECT_EQ(std::filesystem::exists(t.dir / "Orvane.ST2"), c.takesNew);
    }
}

}  // namespace
}  // namespace orvane
