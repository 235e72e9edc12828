// The reference lists: line rules, the ADIF call reader, newest-first adds, the snapshot that
// keeps entries added while a loaded list was being built, and the real master list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakeMessages.h"
#include "country/ReferenceLists.h"

namespace orvane {
namespace {

// Each case gives a line, the call it should yield and its locators. A line counts only when a
// call of at least three characters is followed by at least one six-character locator. Separators
// may be blanks, commas, semicolons, colons or tabs, and text is upper-cased. "JO6" is dropped as
// too short, and "BERLIN" and "010203" have six characters but are not locators.
TEST(ListLines, Locator) {
    struct Case {
        const char* line;
        const char* call;
        std::vector<std::string> locators;
    } cases[] = {
        {"DL1ABC JO62QM JO62QN JO6", "DL1ABC", {"JO62QM", "JO62QN"}},
        {"dl1abc,jo62qm;jo62qm:\tJN58AA\r", "DL1ABC", {"JO62QM", "JN58AA"}},  // duplicates dropped
        {"DL1ABC BERLIN 010203", "", {}},  // six characters, but no locators
        {"DL JO62QM", "", {}},             // a call of two characters
        {"DL1ABC", "", {}},
        {"VK2ABCDEFGHXY QF56OD", "VK2ABCDEFGH", {"QF56OD"}},  // cut to 11
    };
    for (const Case& c : cases) {
        std::string call;
        std::vector<std::string> locs;
        bool ok = ParseLocatorLine(c.line, call, locs);
        // The return value must be true exactly when locators were found, so an empty expected
        // list also means the parser reports failure.
        EXPECT_EQ(ok, !c.locators.empty()) << c.line;
        EXPECT_EQ(locs, c.locators) << c.line;
        if (ok) { EXPECT_EQ(call, c.call); }
    }
}

// An optional "VIA" or "QSL VIA" may come before the manager. RAEM and PIRATE are taken as
// managers, and BUREAU is not. A call without a digit, a text with "-1" or a two-character text
// yields nothing.
TEST(ListLines, ManagerWithTheQsoWindowsExceptions) {
    struct Case {
        const char* line;
        const char* manager;  // empty: the line gives nothing
    } cases[] = {
        {"K1ABC VIA W2XYZ", "W2XYZ"}, {"K1ABC QSL VIA W2XYZ", "W2XYZ"}, {"k1abc w2xyz", "W2XYZ"},
        {"K1ABC VIA", ""},            {"K1ABC RAEM", "RAEM"},           {"K1ABC PIRATE", "PIRATE"},
        {"K1ABC BUREAU", ""},         {"KABC W2XYZ", ""},               {"K1ABC W2XYZ-1", ""},
        {"K1ABC AB", ""},
    };
    for (const Case& c : cases) {
        std::string call, manager;
        // An empty expected manager turns into an expected false return, because *c.manager is
        // then the terminating zero.
        EXPECT_EQ(ParseManagerLine(c.line, call, manager), *c.manager != 0) << c.line;
        EXPECT_EQ(manager, c.manager) << c.line;
    }
    EXPECT_TRUE(IsAcceptedManager("RAEM"));
    EXPECT_TRUE(IsAcceptedManager("SOME PIRATE"));
    EXPECT_FALSE(IsCheckedCall("DL1ABCDEFGHIJKLM"));  // 16 characters
}

// MasterTextCall takes the first word in upper case, gives nothing for "#" lines and two-character
// calls, and cuts the call to 11 characters.
TEST(ListLines, MasterTextAndAdif) {
    EXPECT_EQ(MasterTextCall("dl1abc\tsome remark"), "DL1ABC");
    EXPECT_EQ(MasterTextCall("# Release 2023"), "");
    EXPECT_EQ(MasterTextCall("AB"), "");
    EXPECT_EQ(MasterTextCall("VK2ABCDEFGHXY"), "VK2ABCDEFGH");

    std::vector<std::string> calls;
    // Calls are appended across calls into the same vector. The length after "CALL:" selects the
    // characters, the tag may be lower case and may carry a type letter.
    MasterAdifCalls("<CALL:6>DL1ABC<BAND:3>20M<EOR><call:4:s>K1AA <eor>", calls);  // adjacent, lower case, type
    MasterAdifCalls("<QSO_DATE:8>20260101<CALL:13>VK2ABCDEFGHXY<EOR>", calls);      // two digits, cut
    // The expected list shows that "<CALL:20>G0ABC" still yields G0ABC even though only five
    // characters follow.
    MasterAdifCalls("<CALL:2>AB<EOR><CALL:x>ZZ<CALL:20>G0ABC", calls);               // too short, bad, past the end
    std::vector<std::string> expected = {"DL1ABC", "K1AA", "VK2ABCDEFGH", "G0ABC"};
    EXPECT_EQ(calls, expected);
}

class Lists : public ::testing::Test {
protected:
    FakeMessages messages;
    ReferenceLists lists{messages};
};

// The loaded list is sorted, so JO62QM comes before JO62QN. Each add puts its locator in front,
// and a known one is moved rather than duplicated. That leaves 3 entries: JO62QN, JN58AA and
// JO62QM.
TEST_F(Lists, NewestLocatorFirstAndAKnownOneMovesToTheFront) {
    lists.publishLocators(BuildList({{"DL1ABC", "JO62QN"}, {"DL1ABC", "JO62QM"}, {"K1AA", "FN42AA"}}));
    EXPECT_EQ(lists.LookupLocator("DL1ABC"), "JO62QM");  // loaded: sorted
    EXPECT_TRUE(lists.AddLocator("DL1ABC", "JN58AA", false));
    EXPECT_EQ(lists.LookupLocator("DL1ABC"), "JN58AA");
    EXPECT_TRUE(lists.AddLocator("DL1ABC", "JO62QN", false));  // an older one logged again
    EXPECT_EQ(lists.LookupLocator("DL1ABC"), "JO62QN");
    EXPECT_EQ(lists.locators()->FindInList("DL1ABC").second, 3u);
    EXPECT_FALSE(lists.AddLocator("DL1ABC", "JO62", false));
    EXPECT_EQ(lists.LookupLocator("VK2ABCDEFGHXY"), "");
}

// K1ABC has two managers, so ListManager gives nothing for it. A single manager is cut to 8
// characters, and the two-character "W2" is refused.
TEST_F(Lists, ManagerOnlyFromACallWithOneEntry) {
    lists.publishManagers(BuildList({{"K1ABC", "W2XYZ"}, {"K1ABC", "W3XYZ"}, {"9M2AB", "JA1LONGCALL"}}));
    EXPECT_EQ(lists.ListManager("K1ABC"), "");
    EXPECT_EQ(lists.ListManager("9M2AB"), "JA1LONGC");  // cut to 8
    EXPECT_FALSE(lists.AddManager("K1ABC", "W2", false));
}

// locators() hands out a snapshot that later adds do not change. The entry added before publishing
// survives the publish and stays in front of the loaded EN51WX for K9NEW. That gives 3 entries,
// and the capacity of 1003 is 3 plus 1000.
TEST_F(Lists, SnapshotsStayWholeAndAddsBeforeTheLoadedListSurvive) {
    auto before = lists.locators();
    EXPECT_TRUE(lists.AddLocator("K9NEW", "EN52AA", false));  // logged while the list loads
    EXPECT_TRUE(before->entries.empty());                      // a reader's snapshot is unchanged
    lists.publishLocators(BuildList({{"K9NEW", "EN51WX"}, {"G4ABC", "IO91AA"}}));
    EXPECT_EQ(lists.LookupLocator("K9NEW"), "EN52AA");
    EXPECT_EQ(lists.LookupLocator("G4ABC"), "IO91AA");
    EXPECT_EQ(lists.locators()->entries.size(), 3u);
    EXPECT_EQ(lists.locators()->capacity, 1003u);
}

// With the limit set to 1000, the empty list is full after 1000 adds. The next add must grow the
// list and fails. Quiet mode fails silently, the loud call shows one error box, and neither call
// stores the entry.
TEST_F(Lists, FailedGrowthShowsItsBoxUnlessQuiet) {
    lists.setCapacityLimit(1000);
    std::vector<ListEntry> none;
    lists.publishManagers(BuildList(none));  // room for 1000
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(lists.AddManager("K" + std::to_string(i) + "AA", "W2XYZ", false));
    EXPECT_FALSE(lists.AddManager("G4ABC", "W2XYZ", true));
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_FALSE(lists.AddManager("G4ABC", "W2XYZ", false));
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.asked[0].text, "Memory allocation (56 kB) failed.\r\nmanager list not extended.");
    EXPECT_EQ(lists.ListManager("G4ABC"), "");
}

// Comment lines and short calls give empty results and are skipped, so "#" is never a member of
// the list.
TEST(MasterList, RealMasterScp) {
    const std::string path = "/usr/share/hamradio-files/MASTER.SCP";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "hamradio-files not installed";
    std::ifstream in(path);
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);)
        if (std::string c = MasterTextCall(line); !c.empty()) calls.push_back(c);
    MasterList list = BuildMasterList(std::move(calls));
    EXPECT_GT(list.calls.size(), 80000u);
    EXPECT_TRUE(list.contains("DL100R"));
    EXPECT_TRUE(list.contains("1N7N"));
    EXPECT_FALSE(list.contains("#"));
    EXPECT_FALSE(list.contains("Q9QQQ"));
}

}  // namespace
}  // namespace orvane
