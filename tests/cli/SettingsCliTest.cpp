// orvane-cli settings: show and set go through the program's load, checks and atomic save.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "TestStation.h"
#include "app/Settings.h"

namespace orvane {
namespace {

// Holds the exit status and the merged output of one CLI run. status is -1 when the process could
// not be started or did not exit normally.
struct CliRun {
    int status;
    std::string out;
};

// Runs the CLI through the shell with stderr merged into stdout (2>&1). It reads all output in
// 256-byte pieces and takes the exit code from pclose. Because a shell parses args, values such as
// 'name=Jürgen' carry shell quotes.
CliRun Cli(const std::string& args) {
    std::string cmd = std::string(ORVANE_CLI) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    CliRun r{-1, {}};
    if (!p) return r;
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(SettingsCli, SetThenShowOnAFreshFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir / "BACKUP");
    // The name is passed in UTF-8 and quoted for the shell, and the call and locator are given in
    // lower case.
    CliRun r = Cli("settings set " + dir.path() + " call=dl1abc 'name=Jürgen' qth=Bonn locator=jo30 backup=" +
                   dir.path() + "BACKUP");
    EXPECT_EQ(r.status, 0) << r.out;
    const SettingsBytes image = ReadAll(dir / "Orvane.ST2");
    // The main settings file is 98065 bytes; the last test shows a file one byte short being
    // refused.
    ASSERT_EQ(image.size(), 98065u);
    Settings s = DecodeSettings(image.data());
    EXPECT_EQ(s.chief.ownCall, "DL1ABC");
    EXPECT_EQ(s.chief.ownName, "J\xfcrgen");  // stored in Windows-1252
    // The backup path is stored with a trailing separator added.
    EXPECT_EQ(s.backupDirectory, dir / "BACKUP/");

    r = Cli("settings show " + dir.path());
    EXPECT_EQ(r.status, 0);
    // show prints every key, including those never set. On a fresh folder these read: empty
    // operator, export EXPORT/ and trx 1.
    EXPECT_NE(r.out.find("call = DL1ABC\nname = Jürgen\nqth = Bonn\nlocator = JO30\noperator = \nbackup = " +
                         dir.path() + "BACKUP/\nexport = EXPORT/\ntrx = 1\n"),
              std::string::npos)
        << r.out;
}

TEST(SettingsCli, RefusedValuesWriteNothing) {
    TempDir dir;
    // Each value is refused on its own. The backup values are the working directory itself, the
    // same with ./ added, and a relative path. The rest are a bad locator, a 16-character call,
    // the operator names ORVANE and ../X, and an unknown key.
    for (const std::string& bad : std::vector<std::string>{"backup=" + dir.path(), "backup=" + dir.path() + "./", "backup=relative",
                                   "locator=XX99", "call=ABCDEFGHIJKLMNOP", "operator=ORVANE", "operator=../X",
                                   "colour=red"}) {
        CliRun r = Cli("settings set " + dir.path() + " " + bad);
        EXPECT_EQ(r.status, 1) << bad << ": " << r.out;
        EXPECT_FALSE(std::filesystem::exists(dir / "Orvane.ST2")) << bad;
    }
    EXPECT_NE(Cli("settings set " + dir.path() + " backup=" + dir.path()).out.find(
                  "Backup directory must be different from working directory. Try again."),
              std::string::npos);
}

TEST(SettingsCli, OperatorIsCreatedAndARejectedFileIsLeftAlone) {
    TempDir dir;
    EXPECT_EQ(Cli("settings set " + dir.path() + " call=DL1ABC operator=guest").status, 0);
    // The operator's settings go to a file named after the operator in upper case, which is
    // smaller than the main file.
    EXPECT_EQ(ReadAll(dir / "GUEST.ST2").size(), 92613u);
    EXPECT_NE(Cli("settings show " + dir.path()).out.find("operator = GUEST\n"), std::string::npos);

    // 98064 bytes is one short of a valid main settings file.
    WriteAll(dir / "Orvane.ST2", SettingsBytes(98064, 0));
    CliRun r = Cli("settings set " + dir.path() + " call=OE1XYZ");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Size error of file Orvane.ST2 - Settings not loaded."), std::string::npos);
    // The refused file is left exactly as it was.
    EXPECT_EQ(ReadAll(dir / "Orvane.ST2").size(), 98064u);
}

}  // namespace
}  // namespace orvane
