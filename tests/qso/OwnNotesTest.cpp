// The note buttons' files: what they append (the loader's test reads it back at the next
// start), a file without a last line end is not broken, refused pairs write nothing, and a failed
// write is shown, leaves the file as it was and the list without the pair.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

#include "TestQso.h"
#include "awards/WorkedStatistics.h"
#include "country/ReferenceLists.h"
#include "qso/OwnNotes.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

std::string Text(const std::string& path) {
    std::vector<std::uint8_t> b = ReadAll(path);
    return std::string(b.begin(), b.end());
}

void WriteText(const std::string& path, const std::string& text) {
    WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(OwnNotes, NotedPairsGoToTheFilesAndTheLists) {
    TestQso t;
    ASSERT_TRUE(NoteLocator(t.notes(), " dl1abc ", "jo62qm12"));  // the first 6 of a longer locator
    ASSERT_TRUE(NoteManager(t.notes(), "UA1ABC", "raem"));
    ASSERT_TRUE(NoteManager(t.notes(), "K1ABC/P", "W2XYZ"));
    EXPECT_EQ(Text(t.dir / "LCTR_OWN.TXT"), "DL1ABC;JO62QM\r\n");
    EXPECT_EQ(Text(t.dir / "MNGR_OWN.TXT"), "UA1ABC RAEM\r\nK1ABC/P W2XYZ\r\n");
    EXPECT_EQ(t.world.lists().LookupLocator("DL1ABC"), "JO62QM");
    EXPECT_EQ(t.world.lists().ListManager("UA1ABC"), "RAEM");
    EXPECT_TRUE(t.messages.asked.empty());
}

TEST(OwnNotes, AppendsAfterALastLineWithoutLineEndToTheFileInAnyCase) {
    TestQso t;
    WriteText(t.dir / "lctr_own.txt", "K1AA FN42AA");
    ASSERT_TRUE(NoteLocator(t.notes(), "DL1ABC", "JO62QM"));
    EXPECT_EQ(Text(t.dir / "lctr_own.txt"), "K1AA FN42AA\r\nDL1ABC;JO62QM\r\n");
    EXPECT_FALSE(std::filesystem::exists(t.dir / "LCTR_OWN.TXT"));
    WriteText(t.dir / "MNGR_OWN.TXT", "K1AA W1AW\n");  // a line end of its own is kept as it is
    ASSERT_TRUE(NoteManager(t.notes(), "DL1ABC", "DL2XYZ"));
    EXPECT_EQ(Text(t.dir / "MNGR_OWN.TXT"), "K1AA W1AW\nDL1ABC DL2XYZ\r\n");
}

TEST(OwnNotes, PairsTheListCouldNotReadBackAreRefusedWithoutWriting) {
    struct Case {
        bool manager;
        const char* call;
        const char* value;
    } cases[] = {
        {false, "DL", "JO62QM"},       // a call of two characters
        {false, "DL1 ABC", "JO62QM"},  // would be read as the call "DL1"
        {false, "DL1ABC", "BERLIN"},   // six characters, but no locator
        {false, "DL1ABC", "JO62"},
        {true, "DL1ABC", "BUREAU"},    // no call
        {true, "DL", "W2XYZ"},         // the call fails the call check
        {true, "DL1ABC", "A PIRATE"},  // would be read as the manager "A"
        {true, "DL1ABC", ""},
    };
    for (const Case& c : cases) {
        TestQso t;
        EXPECT_FALSE(c.manager ? NoteManager(t.notes(), c.call, c.value) : NoteLocator(t.notes(), c.call, c.value))
            << c.call << " " << c.value;
        EXPECT_TRUE(t.world.lists().locators()->entries.empty());
        EXPECT_TRUE(t.world.lists().managers()->entries.empty());
        EXPECT_TRUE(std::filesystem::is_empty(t.dir.path())) << c.call << " " << c.value;
        EXPECT_TRUE(t.messages.asked.empty());
    }
    TestQso t;
    EXPECT_TRUE(NoteManager(t.notes(), "DL1ABC", "PIRATE"));
}

// Each step of the append failing in turn: the box names the file, the file keeps its old
// bytes (no half line) and the list does not get the pair.
TEST(OwnNotes, FailedWriteIsShownAndChangesNothing) {
    using Op = FaultyFiles::Op;
    struct Case {
        Op op;
        int err;
        const char* box;
    } cases[] = {
        {Op::Open, EIO, "Writing file LCTR_OWN.TXT failed!\r\nCall / Locator not stored."},
        {Op::Read, EIO, "Writing file LCTR_OWN.TXT failed!\r\nCall / Locator not stored."},
        {Op::Write, ENOSPC, "Writing file LCTR_OWN.TXT failed: disk full!\r\nCall / Locator not stored."},
        {Op::Sync, EIO, "Writing file LCTR_OWN.TXT failed!\r\nCall / Locator not stored."},
    };
    for (const Case& c : cases) {
        TestQso t;
        WriteText(t.dir / "LCTR_OWN.TXT", "K1AA FN42AA");
        t.files.failAt(c.op, 1, c.err);
        EXPECT_FALSE(NoteLocator(t.notes(), "DL1ABC", "JO62QM"));
        ASSERT_EQ(t.messages.asked.size(), 1u);
        EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
        EXPECT_EQ(t.messages.asked[0].text, c.box);
        EXPECT_EQ(Text(t.dir / "LCTR_OWN.TXT"), "K1AA FN42AA");
        EXPECT_EQ(t.world.lists().LookupLocator("DL1ABC"), "");
    }
    TestQso t;
    t.files.failAt(Op::Write, 1, ENOSPC);
    EXPECT_FALSE(NoteManager(t.notes(), "UA1ABC", "RAEM"));
    ASSERT_EQ(t.messages.texts().size(), 1u);
    EXPECT_EQ(t.messages.texts()[0], "Writing file MNGR_OWN.TXT failed: disk full!\r\nCall / Manager not stored.");
    EXPECT_EQ(t.world.lists().ListManager("UA1ABC"), "");
}

}  // namespace
}  // namespace orvane
