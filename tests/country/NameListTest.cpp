// The name list "NAME.TXT": the line rules with their start-up messages, the later line
// replacing a name, the allocation failure, and the lookup by the longest part of a call.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "TestLog.h"
#include "country/NameList.h"

namespace orvane {
namespace {

void WriteText(const std::string& path, const std::string& text) {
    WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

struct Loaded {
    std::shared_ptr<const NameList> list;
    std::vector<StartupLine> lines;
};

Loaded Load(TestLog& t, const std::string& text, std::size_t limit = static_cast<std::size_t>(-1)) {
    WriteText(t.dir / "NAME.TXT", text);
    Loaded l;
    l.list = LoadNameList(t.files, t.dir / "NAME.TXT", t.startup, t.messages, limit);
    l.lines = t.startup.lines();
    return l;
}

TEST(NameList, LinesSkippedReplacedUpperCasedAndCut) {
    TestLog t;
    // CR LF and LF lines mixed, no newline after the last one.
    Loaded l = Load(t,
                    "DL1ABC Hans\r\n"
                    "dl2xyz j\xFCrgen\r\n"  // Windows-1252 ü, upper case Ü
                    "DL ShortCall\r\n"            // call of two characters
                    "DL3AA X\r\n"                 // name of one character
                    "K1ONLY\r\n"                  // one word
                    "\r\n"                        // empty: not a line of the list
                    "VK2ABCDEFGHXY Maximilianus\n"  // both cut to 11
                    "W1AW,Hiram;ARRL\n"           // separators of Tokenize
                    "DL1ABC Johannes");           // a later line replaces the name
    ASSERT_TRUE(l.list);
    std::vector<std::pair<std::string, std::string>> got;
    for (const NameEntry& e : l.list->entries) got.emplace_back(e.call, e.name);
    std::vector<std::pair<std::string, std::string>> want = {
        {"DL1ABC", "JOHANNES"}, {"DL2XYZ", "J\xDCRGEN"}, {"VK2ABCDEFGH", "MAXIMILIANU"}, {"W1AW", "HIRAM"}};
    EXPECT_EQ(got, want);

    std::vector<std::pair<int, std::string>> messages;
    for (const StartupLine& s : l.lines) messages.emplace_back(s.level, s.text);
    EXPECT_EQ(messages, (std::vector<std::pair<int, std::string>>{
                            {1, "NAME.TXT - line skipped: DL ShortCall"},
                            {1, "NAME.TXT - line skipped: DL3AA X"},
                            {1, "NAME.TXT - line skipped: K1ONLY"},
                            {0, "Name list loaded: 4 entries."},
                        }));
    EXPECT_TRUE(t.messages.asked.empty());
}

TEST(NameList, AllocationFailureIsAnErrorBoxAndNoList) {
    TestLog t;
    Loaded l = Load(t, "DL1ABC Hans\r\nDL2XYZ Fritz\r\nBAD\r\n", 1);
    EXPECT_FALSE(l.list);
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(t.messages.asked[0].text, "Memory allocation (1 kB) failed.\r\nName list not loaded.");
    // The skipped line was reported by the first pass; nothing says the list was loaded.
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(l.lines[0].text, "NAME.TXT - line skipped: BAD");
}

TEST(NameList, MissingFileIsSilentAndAReadErrorIsReported) {
    TestLog t;
    EXPECT_FALSE(LoadNameList(t.files, t.dir / "NAME.TXT", t.startup, t.messages));
    EXPECT_TRUE(t.startup.lines().empty());
    EXPECT_TRUE(t.messages.asked.empty());

    WriteText(t.dir / "NAME.TXT", "DL1ABC Hans\r\n");
    t.files.failAt(FaultyFiles::Op::Read, 1, EIO);
    EXPECT_FALSE(LoadNameList(t.files, t.dir / "NAME.TXT", t.startup, t.messages));
    ASSERT_EQ(t.startup.lines().size(), 1u);
    EXPECT_EQ(t.startup.lines()[0].level, 1);
    EXPECT_EQ(t.startup.lines()[0].text, "NAME.TXT - reading failed. Name list not loaded.");
}

TEST(NameList, LookupByTheLongestPartOfTheCall) {
    NameList list;
    list.entries = {{"DL1ABC", "HANS"}, {"EA8AA", "PEPE"}, {"VK2ABCDEFGH", "MAXIMILIANU"}, {"W1AW", "HIRAM"}};
    struct Case {
        const char* call;
        std::size_t max;
        const char* name;
    } cases[] = {
        {"DL1ABC", 11, "HANS"},
        {"EA8/DL1ABC", 11, "HANS"},   // the location prefix does not hide the name
        {"DL1ABC/P", 11, "HANS"},
        {"DL1ABC/QRP", 11, "HANS"},
        {"EA8AA/DL", 11, "PEPE"},      // first longest part: EA8AA
        {"W1AW/KH6", 11, "HIRAM"},
        {"ABC/W1AW", 11, "HIRAM"},     // "ABC" and "W1AW": the longer one
        {"DL1ABC", 3, "HAN"},          // cut to the field
        {"dl1abc", 11, "HANS"},
        {"DL1AB", 11, ""},             // exactly the call only
        {"DL1ABCD", 11, ""},
        {"VK2ABCDEFGHXYZ", 11, "MAXIMILIANU"},  // cut to 11 like the list's calls
        {"F/VK2ABCDEFGHXY", 11, "MAXIMILIANU"},
        {"", 11, ""},
        {"/", 11, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(list.LookupName(c.call, c.max), c.name) << c.call;
    EXPECT_EQ(NameList().LookupName("DL1ABC", 11), "");
}

}  // namespace
}  // namespace orvane
