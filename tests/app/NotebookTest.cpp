// The notebook file: whole lines however long, any line ends, the bytes it was written in, a
// save that leaves the old notes whole when it fails, no write without a change.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TestStation.h"
#include "app/Notebook.h"

namespace orvane {
namespace {

std::string Bytes(const std::string& path) {
    std::vector<std::uint8_t> b = ReadAll(path);
    return {b.begin(), b.end()};
}

void Write(const std::string& path, const std::string& text) { WriteAll(path, {text.begin(), text.end()}); }

TEST(Notebook, LongLinesAndMixedLineEndsSurviveAnEditAndASave) {
    TestStation t;
    // A line of 300 characters: a cut at 255 would lose the end of it at the first save.
    const std::string longLine(300, 'x');
    Write(t.dir / "notebook.txt", longLine + "\r\nQSL via DL1ABC\nlast\rword \xE9\r\n");
    Notebook nb(t.files, t.messages);
    nb.load(t.dir.path());
    EXPECT_EQ(nb.text(), longLine + "\nQSL via DL1ABC\nlast\nword \xE9");
    EXPECT_FALSE(nb.utf8());
    EXPECT_FALSE(nb.changed());
    nb.setText(nb.text() + "\nnew");
    EXPECT_TRUE(nb.changed());
    ASSERT_TRUE(nb.save());
    EXPECT_FALSE(nb.changed());
    // Written back under the name it was found by, in its own bytes, every line with CR LF.
    EXPECT_EQ(Bytes(t.dir / "notebook.txt"), longLine + "\r\nQSL via DL1ABC\r\nlast\r\nword \xE9\r\nnew\r\n");
    EXPECT_FALSE(std::filesystem::exists(t.dir / "NOTEBOOK.TXT"));
    EXPECT_TRUE(t.messages.asked.empty());
}

TEST(Notebook, MissingFileIsEmptyAndUtf8StaysUtf8) {
    TestStation t;
    Notebook nb(t.files, t.messages);
    nb.load(t.dir.path());
    EXPECT_EQ(nb.text(), "");
    nb.setText("first");
    ASSERT_TRUE(nb.save());
    EXPECT_EQ(Bytes(t.dir / "NOTEBOOK.TXT"), "first\r\n");

    Write(t.dir / "NOTEBOOK.TXT", "Gr\xC3\xBC\xC3\x9F\x65\n");
    nb.load(t.dir.path());
    EXPECT_TRUE(nb.utf8());
    EXPECT_EQ(nb.text(), "Gr\xC3\xBC\xC3\x9F\x65");
}

TEST(Notebook, UnchangedNotesAreNotRewrittenAtTheEnd) {
    TestStation t;
    const std::string path = t.dir / "NOTEBOOK.TXT";
    Write(path, "a\nb");  // no line end at the end, LF only: a rewrite would show
    auto before = std::filesystem::last_write_time(path);
    Notebook nb(t.files, t.messages);
    nb.load(t.dir.path());
    nb.setText("a\nb");  // the same text is no change
    EXPECT_TRUE(nb.saveIfChanged());
    EXPECT_EQ(Bytes(path), "a\nb");
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    nb.setText("a\nc");
    EXPECT_TRUE(nb.saveIfChanged());
    EXPECT_EQ(Bytes(path), "a\r\nc\r\n");
}

TEST(Notebook, AFailedSaveSaysSoAndKeepsTheOldNotes) {
    TestStation t;
    const std::string path = t.dir / "NOTEBOOK.TXT";
    Write(path, "old notes\r\n");
    Notebook nb(t.files, t.messages);
    nb.load(t.dir.path());
    nb.setText("new notes");
    // Disk full or an I/O error at each step of the save in turn.
    using Op = FaultyFiles::Op;
    for (Op op : {Op::Open, Op::Write, Op::Sync, Op::Close, Op::Rename}) {
        t.files.reset();
        t.files.failAt(op, 1, op == Op::Write ? ENOSPC : EIO);
        t.messages.clear();
        EXPECT_FALSE(nb.save()) << int(op);
        EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Writing of file NOTEBOOK.TXT failed !"}) << int(op);
        ASSERT_FALSE(t.messages.asked.empty());
        EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
        EXPECT_EQ(Bytes(path), "old notes\r\n") << int(op);
        EXPECT_FALSE(std::filesystem::exists(t.dir / "NOTEBOOK.TX~")) << int(op);
        EXPECT_TRUE(nb.changed());
    }
    t.files.reset();
    EXPECT_TRUE(nb.save());
    t.files.reset();
    EXPECT_EQ(Bytes(path), "new notes\r\n");
}

}  // namespace
}  // namespace orvane
