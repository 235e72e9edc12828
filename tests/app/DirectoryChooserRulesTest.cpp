// The rules of the directory and file chooser: masks, the start folder, new subdirectories.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TestStation.h"
#include "app/DirectoryChooserRules.h"

namespace orvane {
namespace {

// Matching ignores case. '?' stands for exactly one character and '*' for any run. A semicolon
// list, with or without spaces, matches if any of its patterns does. "*.*" needs a dot in the
// name, and "*abd" on "abcabd" needs the star to take more after a first partial hit.
TEST(DirectoryChooserRules, MasksIgnoreCaseAndTakeSeveralPatterns) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"guest.st2", "*.ST2", true},       {"Orvane.ST2", "*.ST2", true},  {"GUEST.ST2~", "*.ST2", false},
        {"LOG_2026.ORV", "LOG_????.ORV", true}, {"LOG_26.ORV", "LOG_????.ORV", false}, {"a", "*.*", false},
        {"a.b", "*.*", true},               {"x.stn", "*.ST2; *.STN", true}, {"x.txt", "*.ST2;*.STN", false},
        {"Orvane.ST2", "Orvane.ST2", true}, {"anything", "*", true},        {"abcabd", "*abd", true},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

// The folder D.ST2 fits the mask but must be left out of the list, as must c.txt.
TEST(DirectoryChooserRules, FilesOfTheMaskWithoutFolders) {
    TempDir dir;
    WriteAll(dir / "b.st2", {1});
    WriteAll(dir / "A.ST2", {1});
    WriteAll(dir / "c.txt", {1});
    std::filesystem::create_directory(dir / "D.ST2");
    FaultyFiles fs;
    EXPECT_EQ(ListMatchingFiles(fs, dir.path(), "*.ST2"), (std::vector<std::string>{"A.ST2", "b.st2"}));
    // A name given and listed is kept, no name with a single entry picks that entry, and no name
    // with several entries gives none.
    EXPECT_EQ(ChosenFile("", {"A.ST2"}), "A.ST2");  // the only one listed
    EXPECT_EQ(ChosenFile("", {"A.ST2", "b.st2"}), "");
    EXPECT_EQ(ChosenFile("b.st2", {"A.ST2", "b.st2"}), "b.st2");
    // A missing path, a plain file or a relative path gives an empty result. An existing folder
    // comes back with a trailing slash.
    EXPECT_EQ(InitialDirectory(fs, dir.path() + "missing"), "");
    EXPECT_EQ(InitialDirectory(fs, dir / "c.txt"), "");
    EXPECT_EQ(InitialDirectory(fs, "relative"), "");
    EXPECT_EQ(InitialDirectory(fs, dir / "D.ST2"), dir / "D.ST2/");
}

// Missing parents are made along the way and the result ends with a slash. An absolute name inside
// the base is taken, while an empty name, one climbing above the base, or one passing through a
// file gives an empty result.
TEST(DirectoryChooserRules, NewSubdirectoryWithItsParentsNeverAbove) {
    TempDir dir;
    FaultyFiles fs;
    EXPECT_EQ(CreateSubdirectory(fs, dir.path(), "backup/2026"), dir / "backup/2026/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "backup/2026"));
    EXPECT_EQ(CreateSubdirectory(fs, dir.path(), "backup"), dir / "backup/");  // an existing one is entered
    EXPECT_EQ(CreateSubdirectory(fs, dir.path(), dir / "abs/x"), dir / "abs/x/");
    EXPECT_EQ(CreateSubdirectory(fs, dir.path(), ""), "");
    EXPECT_EQ(CreateSubdirectory(fs, dir.path(), "../escape"), "");
    WriteAll(dir / "file", {1});
    EXPECT_EQ(CreateSubdirectory(fs, dir.path(), "file/sub"), "");
    // The first directory creation fails with ENOSPC, and the failure must leave no folder on
    // disk.
    fs.failAt(FaultyFiles::Op::MakeDir, 1, ENOSPC);
    EXPECT_EQ(CreateSubdirectory(fs, dir.path(), "full"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "full"));
}

}  // namespace
}  // namespace orvane
