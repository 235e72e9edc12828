// The callbook: the file of the user's, the lines the window shows, the name rule and what goes
// into the work window.
#include "qso/Callbook.h"

#include <gtest/gtest.h>

#include "TestFolder.h"

namespace orvane {
namespace {

TEST(Callbook, NameRule) {
    struct Case {
        const char* line;
        const char* name;
    } cases[] = {
        {"Smith, John", "SMITH"},          // the word ends at the comma
        {"John Smith", "JOHN"},
        {"Radio Club, Berlin", ""},        // a club before the comma, whatever its case
        {"Contest Group Rhein", ""},
        {"McDonald, Ann", ""},             // not the usual writing of a name
        {"Jo", "JO"},
        {"J", ""},                         // too short
        {"Maximilianus Meier", ""},        // 11 letters: too long
        {"Karl2 Maier", ""},
        {"Hans-Peter Meier", ""},          // the word must end at a blank or a comma
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NameFromNameLine(c.line), c.name) << c.line;
}

TEST(Callbook, FileAnswersWithLinesNameAndDistrict) {
    TestFolder t;
    const std::string path = t.dir / "CALLBOOK.CSV";
    WriteAll(path, {});
    const std::string text =
        "# call;name;address;city;district;first name\r\n"
        "dl1abc;Meier, Hans;Hauptstr. 1;12345 Berlin;D01\r\n"
        "W1AW;ARRL HQ Club;225 Main St;Newington CT;CT;Hiram\n"
        ";no call\n"
        "OH2BH\n";
    WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    const std::string folder = t.dir.path();
    FileCallbook book(t.files, folder);
    ASSERT_TRUE(book.available());
    CallbookAnswer a = book.lookup("DL1ABC");
    ASSERT_TRUE(a.found);
    EXPECT_EQ(CallbookLines(a.fields),
              (std::vector<std::string>{"DL1ABC", "Meier, Hans", "Hauptstr. 1", "12345 Berlin"}));
    CallbookPerson p = CallbookPersonOf(a.fields);
    EXPECT_EQ(p.name, "MEIER");
    EXPECT_EQ(p.district, "D01");
    // A first name of its own wins over the name rule.
    EXPECT_EQ(CallbookPersonOf(book.lookup("w1aw").fields).name, "HIRAM");
    EXPECT_TRUE(book.lookup("OH2BH").found);
    EXPECT_FALSE(book.lookup("K1ZZ").found);
    EXPECT_EQ(book.skippedLines(), 1u);

    // The file changed: the next lookup reads it again.
    const std::string more = text + "K1ZZ;Jones, Bob\n";
    WriteAll(path, std::vector<std::uint8_t>(more.begin(), more.end()));
    EXPECT_TRUE(book.lookup("K1ZZ").found);
    EXPECT_FALSE(NoCallbook().available());
}

}  // namespace
}  // namespace orvane
