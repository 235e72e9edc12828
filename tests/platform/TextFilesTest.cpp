// Appends to the text files of the working directory: whole lines or nothing.
#include <gtest/gtest.h>

#include <cerrno>

#include "TestFolder.h"
#include "platform/TextFiles.h"

namespace orvane {
namespace {

// Reads the file's bytes as a string so that line ends can be compared exactly.
std::string Text(const std::string& path) {
    std::vector<std::uint8_t> b = ReadAll(path);
    return std::string(b.begin(), b.end());
}

TEST(TextFiles, AppendTextLineCreatesAndEndsTheLastLine) {
    TestFolder t;
    const std::string path = t.dir / "LCTR_OWN.TXT";
    // A file that does not exist yet is created, and the line gets CR LF.
    ASSERT_TRUE(AppendTextLine(t.files, path, "DL1ABC;JO62QM").ok());
    EXPECT_EQ(Text(path), "DL1ABC;JO62QM\r\n");
    // The file now ends without a line end, so AppendTextLine adds CR LF first and gives
    // "AB\r\nF5XYZ;JN18AA\r\n" rather than "ABF5XYZ...".
    WriteAll(path, {'A', 'B'});  // a last line without its line end
    ASSERT_TRUE(AppendTextLine(t.files, path, "F5XYZ;JN18AA").ok());
    EXPECT_EQ(Text(path), "AB\r\nF5XYZ;JN18AA\r\n");
}

// Covers both AppendTextLine and AppendToFile, with a failed write and a failed sync for each.
TEST(TextFiles, AFailedAppendLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        FaultyFiles::Op op;
        bool line;
    } cases[] = {{"line, write", FaultyFiles::Op::Write, true},
                 {"line, sync", FaultyFiles::Op::Sync, true},
                 {"bytes, write", FaultyFiles::Op::Write, false},
                 {"bytes, sync", FaultyFiles::Op::Sync, false}};
    for (const Case& k : cases) {
        TestFolder t;
        const std::string path = t.dir / "CNTY_OWN.TXT";
        WriteAll(path, {'A', 'B', '\r', '\n'});
        // Only the first call of that operation fails, with disk full.
        t.files.failAt(k.op, 1, ENOSPC);
        IoStatus st = k.line ? AppendTextLine(t.files, path, "DL1ABC") : AppendToFile(t.files, path, "DL1ABC\r\n");
        EXPECT_FALSE(st.ok()) << k.what;
        // Even when the sync fails after the write went through, the file keeps only its old
        // "AB\r\n" and no partial line.
        EXPECT_EQ(Text(path), "AB\r\n") << k.what;
    }
}

// CR LF and LF both end a line, and a lone CR stays inside it. A last line without an end still
// counts, empty text has no lines, and a single LF is one empty line.
TEST(TextFiles, TextLinesOfEitherLineEnd) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\n", {"a", "b"}}, {"a", {"a"}}, {"", {}}, {"\n", {""}}, {"a\n\r\nb", {"a", "", "b"}}, {"a\rb\n", {"a\rb"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace orvane
