// The country file reader: one hand-made file with every construct, a table of one-error
// files, the range sort and its overlap checks, the version text and the table limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeMessages.h"
#include "TestLog.h"
#include "base/Progress.h"
#include "base/StartupLog.h"
#include "country/CountryFileParser.h"
#include "platform/FileSystem.h"

namespace orvane {
namespace {

// Load gives each test its own message boxes, startup log and busy-cursor counter, so counts and
// lines from one parse never mix with another's.
struct Load {
    FakeMessages messages;
    StartupLines startup;
    CountingProgress progress;
    // The text is parsed under the name CNTY_OWN.TXT, which is why the startup lines name that
    // file; an empty optional means the file was refused.
    std::optional<CountryTables> parse(std::string_view text) {
        return ParseCountryText(text, "CNTY_OWN.TXT", {messages, startup, progress});
    }
    // Keeps lines at or above the given level: the tests pass 1 to include warnings and 2 for
    // error lines only, while plain progress lines sit at level 0.
    std::vector<std::string> linesFrom(int level) const {
        std::vector<std::string> out;
        for (const StartupLine& l : startup.lines())
            if (l.level >= level) out.push_back(l.text);
        return out;
    }
};

// The bytes go into the string unchanged, so the fixture's own line endings reach the parser as
// they were written.
std::string Fixture() {
    auto bytes = ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT");
    return std::string(bytes.begin(), bytes.end());
}

// Both ends are printed as four characters, as in "DL  -DLZZ", which lets the expected table
// compare ranges as plain text.
std::string R(const PrefixRange& r) { return RangeText(r.from) + "-" + RangeText(r.to); }

TEST(CountryFileParser, FixtureWithEveryConstructLoads) {
    Load load;
    std::optional<CountryTables> t = load.parse(Fixture());
    ASSERT_TRUE(t);
    EXPECT_TRUE(load.messages.asked.empty());
    EXPECT_EQ(t->versionText, "2.17");
    EXPECT_EQ(t->versionNumber, 217);
    // A whole parse turns the busy cursor on once and off once.
    EXPECT_EQ(load.progress.busyOn, 1);
    EXPECT_EQ(load.progress.busyOff, 1);

    // Sorted, with the entries of their blocks. The rangeless WAE and R150S blocks after the
    // first block must not take over its ranges (they would turn DL into a three-way choice).
    struct Row {
        const char* range;
        int first, count;
    };
    // Sorted by range start, with digits before letters (A6 before AA, UA0 before UA1). first is
    // the 1-based number of the block's first entry and count is how many entries it holds; XA-XI
    // holds entries 9 to 11.
    const std::vector<Row> expected = {
        {"A6  -A6ZZ", 14, 1}, {"AA  -AKZZ", 6, 1}, {"DA  -DKZZ", 1, 1}, {"DL  -DLZZ", 1, 1}, {"DM  -DRZZ", 1, 1},
        {"F   -FZZZ", 5, 1},  {"I   -IZZZ", 4, 1}, {"K   -KZZZ", 6, 1}, {"N   -NZZZ", 6, 1}, {"TM  -TMZZ", 5, 1},
        {"UA0 -UA0Z", 13, 1}, {"UA1 -UA8Z", 12, 1}, {"UA9 -UA9Z", 13, 1}, {"VA  -VGZZ", 7, 1}, {"VK  -VKZZ", 8, 1},
        {"VO  -VOZZ", 7, 1},  {"VY  -VYZZ", 7, 1}, {"W   -WZZZ", 6, 1}, {"XA  -XIZZ", 9, 3},
    };
    ASSERT_EQ(t->ranges.size(), expected.size());
    // Each failing check is tagged with the row index or range, so a failure names the row it came
    // from.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(R(t->ranges[i]), expected[i].range) << i;
        EXPECT_EQ(t->ranges[i].firstEntry, expected[i].first) << expected[i].range;
        EXPECT_EQ(t->ranges[i].entryCount, expected[i].count) << expected[i].range;
    }

    // Entries are numbered from 1, and entry 1 is DL, the first block of the fixture.
    ASSERT_EQ(t->entryCount(), 15);
    const CountryEntry& dl = t->entry(1);
    EXPECT_EQ(dl.prefix, "DL");
    EXPECT_EQ(dl.continent, 1);  // written "eu"
    EXPECT_EQ(dl.cqZones, CqZoneSet().set(14));
    EXPECT_EQ(dl.ituZones, ItuZoneSet().set(28));
    EXPECT_EQ(dl.latitude, 5150);
    EXPECT_EQ(dl.longitude, 1000);
    EXPECT_EQ(dl.adifCode, 230);
    EXPECT_EQ(dl.name, "Fed. Rep. of Germany");
    EXPECT_EQ(t->entry(2).kind, EntryKind::WaeOnly);
    EXPECT_EQ(t->entry(3).kind, EntryKind::R150sOnly);
    EXPECT_EQ(t->entry(4).cqZones, CqZoneSet().set(15).set(33));
    // The name is cut to 30 characters, trailing blank included, and the cut is written to the
    // startup log.
    EXPECT_EQ(t->entry(5).name, "France + Monaco, a name of 35 ");
    // West longitudes are stored as negative numbers.
    EXPECT_EQ(t->entry(5).longitude, -250);
    EXPECT_EQ(t->entry(15).prefix, "3D2/C");
    EXPECT_EQ(t->entry(15).significantLength, 3);
    EXPECT_EQ(t->entry(9).significantLength, 2);
    // The count is 13 although there are 15 entries, because the WAE-only and R150S-only entries
    // are left out.
    EXPECT_EQ(t->dxccEntities, 13);  // not the WAE and R150S entities

    // ADIF numbers: the last entry carrying a number wins, so Italy rather than Sicily.
    EXPECT_EQ(t->adifTable[248], 4);
    EXPECT_EQ(t->adifTable[50], 11);
    EXPECT_EQ(t->adifTable[230], 1);
    EXPECT_EQ(t->adifTable[999], 0);

    // The WAE list links the pattern IT9 to entry 2, the WAE-only entry.
    ASSERT_EQ(t->waeList.size(), 1u);
    EXPECT_EQ(t->waeList[0].pattern, "IT9");
    EXPECT_EQ(t->waeList[0].entry, 2);
    EXPECT_EQ(t->waeList[0].entryCount, 1);
    ASSERT_EQ(t->r150sList.size(), 1u);
    EXPECT_EQ(t->r150sList[0].entry, 3);

    // The repeated special call kept its place and took the later entity.
    ASSERT_EQ(t->specialCalls.size(), 3u);
    // The call kept index 1, where it first appeared, but now points to the entry given by its
    // later line.
    EXPECT_EQ(t->specialCalls[1].pattern, "DL0ABC");
    EXPECT_EQ(t->specialCalls[1].entry, 1);

    // Translations ordered by first character, file order within one.
    ASSERT_EQ(t->translations.size(), 3u);
    EXPECT_EQ(t->translations[0].oldPrefix, "A7");
    EXPECT_EQ(t->translations[1].oldPrefix, "DJ");
    EXPECT_EQ(t->translations[2].oldPrefix, "DK");
    // translationIndex is indexed by character minus '0' and holds a 1-based (first, last) pair.
    // 'D' spans 2 to 3 (DJ, DK), 'A' spans 1 to 1, and 'B' has none, shown as (1, 0) with last
    // below first.
    EXPECT_EQ(t->translationIndex['D' - '0'], std::make_pair(2, 3));
    EXPECT_EQ(t->translationIndex['A' - '0'], std::make_pair(1, 1));
    EXPECT_EQ(t->translationIndex['B' - '0'], std::make_pair(1, 0));
    // Only a whole prefix equal to an old prefix is replaced. DKX, D, the empty string and /DK are
    // left as they are.
    for (auto [from, to] : {std::pair{"DK", "DL"}, {"A7", "A6"}, {"DKX", "DKX"}, {"D", "D"}, {"", ""}, {"/DK", "/DK"}}) {
        std::string p = from;
        t->TranslatePrefix(p);
        EXPECT_EQ(p, to) << from;
    }
    // Blanks around the prefix are trimmed, so "  XE2 " finds entry 11. The match is
    // case-sensitive, and 0 means no entry was found, as for "" and "xe".
    EXPECT_EQ(t->FindEntryByPrefix("  XE2 "), 11);
    EXPECT_EQ(t->FindEntryByPrefix("XE"), 9);
    EXPECT_EQ(t->FindEntryByPrefix(""), 0);
    EXPECT_EQ(t->FindEntryByPrefix("xe"), 0);

    // A clean load writes only level-0 lines, and the summary ends with an empty line.
    std::vector<std::string> lines;
    for (const StartupLine& l : load.startup.lines()) {
        EXPECT_EQ(l.level, 0) << l.text;
        lines.push_back(l.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Building lists from file CNTY_OWN.TXT Version 2.17.",
                         "Country name truncated to: \"France & Monaco, a name of 35 \"",
                         "Country file imported successfully.",
                         "  19 ranges for 13 DXCC entities,",
                         "  3 index translations,",
                         "  1 WAE country entries,",
                         "  1 R150S country entries and",
                         "  3 special calls found.",
                         "",
                     }));
}

// One valid block, then the line under test. Line numbers count from the version line.
const std::string kHead = "=Version 1.00\r\nDL\r\n : DL EU 14 28 5150 1000 230\r\nGermany\r\n\r\n";

struct ErrorCase {
    const char* name;
    std::string body;
    int line;  // 0: no line-number message
    std::string message;
};

// For every case the parse is refused, the level-2 lines are the line number followed by the
// message, exactly one AbortOnly box says "Edit file and try again.", and the cursor has been
// turned off once.
TEST(CountryFileParser, EachErrorStopsWithItsLineAndBox) {
    const std::vector<ErrorCase> cases = {
        {"pair of unequal halves", "DAA-DR\r\n", 6, " Different length in range pair."},
        {"pair of even length", "D-DR\r\n", 6, " Different length in range pair."},
        {"pair halves too long", "DAAAA-DRRRR\r\n", 6, " Different length in range pair."},
        {"range word too long", "ABCDE\r\n", 6, " Range word longer then 4 characters."},
        {"range backwards", "DR-DA\r\n", 6, " Range start greater then range end."},
        {"colon without blanks", "EA:\r\n", 6, " Expecting blanks before and after \":\"."},
        {"eight fields", "EA\r\n : EA EU 14 37 4000 -400 281 X\r\n", 7, " More then 7 fields after \":\"."},
        {"trailing slash in zones", "EA\r\n : EA EU 14/\r\n", 7, " Wrong CQ zone."},
        {"CQ zone 41", "EA\r\n : EA EU 41\r\n", 7, " Wrong CQ zone."},
        {"CQ zone 0", "EA\r\n : EA EU 0\r\n", 7, " Wrong CQ zone."},
        {"ITU zone 91", "EA\r\n : EA EU 14 91\r\n", 7, " Wrong ITU zone."},
        {"ITU zone not a number", "EA\r\n : EA EU 14 3a\r\n", 7, " Wrong ITU zone."},
        {"latitude 9001", "EA\r\n : EA EU 14 37 9001\r\n", 7, " Wrong latitude."},
        {"longitude -18001", "EA\r\n : EA EU 14 37 4000 -18001\r\n", 7, " Wrong longitude."},
        {"prefix of six", "EA\r\n : EABCDE\r\n", 7, " Country prefix longer then 5 characters."},
        {"empty line in ranges", "EA\r\n\r\n", 7, " Unexpected empty line."},
        {"word after the name", "EA\r\n : EA\r\nSpain\r\nEA8\r\n", 9,
         " Expecting empty line or line starting with \":\"."},
        {"line of 256", std::string(256, 'E') + "\r\n", 6, " Line longer then 255 characters."},
        {"ranges then a section", "EA\r\n=S\r\n", 7, " Prefix ranges without country line."},
        {"call of 16", "=S\r\nDL1ABCDEFGHIJKLM DL\r\n", 7, " Call longer then 15 characters."},
        {"unknown prefix", "=S\r\nDL1ABC XX\r\n", 7, " Country prefix unknown."},
        {"list prefix too long", "=E\r\nDL1 DLABCD\r\n", 7, " Country prefix longer then 5 characters."},
        {"special with 3 fields", "=S\r\nDL1ABC DL 1\r\n", 7, " More then 2 fields in line."},
        {"translation with 3 fields", "=T\r\nDJ DL 1\r\n", 7, " More then 2 fields in line."},
        {"list number not a digit", "=E\r\nDL1 DL X\r\n", 7, " Country number out of range 1...9."},
        {"list number past the end", "=E\r\nDL1 DL 2\r\n", 7, " Country number exceeds end of country list."},
        {"list with 4 fields", "=R\r\nDL1 DL 1 1\r\n", 7, " More then 3 fields in line."},
        {"translation of a sign", "=T\r\n-DL DL\r\n", 7, " Wrong prefix (not alphanumeric)."},
        {"special without prefix", "=S\r\nDL1ABC\r\n", 7, " Country prefix missing."},
    };
    for (const ErrorCase& c : cases) {
        Load load;
        // The name of the case is attached to each check so a failure shows which input caused it.
        EXPECT_FALSE(load.parse(kHead + c.body)) << c.name;
        std::vector<std::string> expected;
        if (c.line) expected.push_back(" Error in line " + std::to_string(c.line) + ".");
        expected.push_back(c.message);
        // Level-0 lines, such as the version line, are left out so that only the error lines are
        // compared.
        EXPECT_EQ(load.linesFrom(2), expected) << c.name;
        ASSERT_EQ(load.messages.asked.size(), 1u) << c.name;
        EXPECT_EQ(load.messages.asked[0].kind, MessageKind::Error);
        EXPECT_EQ(load.messages.asked[0].text, "Edit file and try again.");
        EXPECT_EQ(load.messages.asked[0].buttons, Buttons::AbortOnly);
        EXPECT_EQ(load.progress.busyOff, 1) << c.name;  // the normal cursor is back before the box
    }
}

// A wrong continent or ADIF code writes error lines but still loads the file with no box. The
// continent becomes 0, the codes 0 and -5 become 0, and the large code 12345 loads as 999.
TEST(CountryFileParser, WrongContinentAndAdifAreReportedAndLoaded) {
    Load load;
    auto t = load.parse(kHead + "EA\r\n : EA XX 14 37 4000 -400 0\r\nSpain\r\n\r\nCT\r\n : CT EU 14 37 3900 -900 -5\r\n"
                                "Portugal\r\n\r\nOH\r\n : OH EU 15 18 6000 2500 12345\r\nFinland\r\n\r\n");
    ASSERT_TRUE(t);
    EXPECT_TRUE(load.messages.asked.empty());
    EXPECT_EQ(load.linesFrom(2),
              (std::vector<std::string>{" Error in line 7.", " Wrong continent. Edit file and try again.",
                                        " Error in line 7.", " Wrong ADIF Country Code.", " Error in line 11.",
                                        " Wrong ADIF Country Code."}));
    EXPECT_EQ(t->entry(2).continent, 0);
    EXPECT_EQ(t->entry(2).adifCode, 0);
    EXPECT_EQ(t->entry(3).adifCode, 0);
    EXPECT_EQ(t->entry(4).adifCode, 999);
}

TEST(CountryFileParser, OverlapOfRanges) {
    // The second range of a block starts inside the first: the text's own check finds it.
    Load fatal;
    // DL-DLZZ lies inside DA-DRZZ within the same block, so the overlap is an error and the file
    // is refused with the edit box.
    EXPECT_FALSE(fatal.parse("DA-DR DL\r\n : DL EU 14 28 5150 1000 230\r\nGermany\r\n\r\n"));
    EXPECT_EQ(fatal.linesFrom(2), std::vector<std::string>{"Error: Overlap of ranges DL  -DLZZ and DA  -DRZZ."});
    EXPECT_EQ(fatal.messages.texts(), std::vector<std::string>{"Edit file and try again."});

    Load fine;
    // DA-DK ends before DL, so the two ranges do not overlap and no warning or error appears.
    EXPECT_TRUE(fine.parse("DA-DK DL\r\n : DL EU 14 28 5150 1000 230\r\nGermany\r\n\r\n"));
    EXPECT_TRUE(fine.linesFrom(1).empty());

    // A range moved in front of a later one was never compared with the one it now follows:
    // DC-DD lands behind DA-DF, which hides it from the first-match search. Shown, still loaded.
    Load hidden;
    // After sorting, the ranges are DA-DF, DC-DD and EA. DC-DD now follows DA-DF, which covers it,
    // so only a level-1 warning is written.
    auto t = hidden.parse("DA-DF EA\r\n : DL\r\nGermany\r\n\r\nDC-DD\r\n : DC\r\nOther\r\n\r\n");
    ASSERT_TRUE(t);
    EXPECT_EQ(hidden.linesFrom(1), std::vector<std::string>{"Warning: Overlap of ranges DC  -DDZZ and DA  -DFZZ."});
    EXPECT_TRUE(hidden.messages.asked.empty());
    ASSERT_EQ(t->ranges.size(), 3u);
    EXPECT_EQ(R(t->ranges[1]), "DC  -DDZZ");
}

TEST(CountryFileParser, BlockAtTheEndOfTheFileIsClosed) {
    Load load;
    // The file ends right after the name line with no empty line or line break.
    auto t = load.parse("DL\r\n : DL EU\r\nGermany");
    ASSERT_TRUE(t);
    EXPECT_EQ(load.linesFrom(1), std::vector<std::string>{"Warning: Last country block not closed by an empty line."});
    ASSERT_EQ(t->ranges.size(), 1u);
    // The unclosed block is still stored as one range holding entry 1.
    EXPECT_EQ(t->ranges[0].firstEntry, 1);
    EXPECT_EQ(t->ranges[0].entryCount, 1);
}

TEST(CountryFileParser, LineEndingsAndEntityLineWithoutName) {
    // LF only; an entity line that directly follows another leaves the first without a name.
    Load load;
    // Lines end in a bare LF, and the second entity line comes right after the first, so both
    // entities share the XA-XI range.
    auto t = load.parse("XA-XI\n : XE NA 6 10\n : XF4 NA 6 10\nRevillagigedo\n\n");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->entryCount(), 2);
    EXPECT_EQ(t->entry(1).name, "");
    EXPECT_EQ(t->entry(2).name, "Revillagigedo");
    EXPECT_EQ(t->ranges[0].entryCount, 2);
}

TEST(CountryFileParser, SpecialCallLimitCountsOnlyNewCalls) {
    std::string text = kHead + "=S\r\n";
    // Q0 up to one below the limit gives exactly kMaxSpecialCalls different calls.
    for (int i = 0; i < kMaxSpecialCalls; ++i) text += "Q" + std::to_string(i) + " DL\r\n";
    text += "Q7 DL\r\n";  // a repeated call takes no new place
    Load full;
    auto t = full.parse(text);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->specialCalls.size(), static_cast<std::size_t>(kMaxSpecialCalls));

    Load over;
    // One more new call goes past the limit and the parse is refused. The message text has no
    // blank before the number.
    EXPECT_FALSE(over.parse(text + "Q999999 DL\r\n"));
    EXPECT_EQ(over.linesFrom(2), std::vector<std::string>{" Number of special calls exceeds60000"});
}

TEST(CountryFileParser, EntryLimit) {
    std::string text;
    // The loop runs one past the limit, creating kMaxCountryEntries+1 rangeless blocks of one
    // entity each, so the last one overflows the table.
    for (int i = 0; i <= kMaxCountryEntries; ++i) text += " : E" + std::to_string(i) + "\r\nName\r\n\r\n";
    Load load;
    EXPECT_FALSE(load.parse(text));
    EXPECT_EQ(load.linesFrom(2), std::vector<std::string>{" Number of DXCC countries exceeds2000"});
}

TEST(CountryFileParser, VersionText) {
    // The version needs "Version " with a capital V, then one digit, a dot and two digits. The
    // first match on the line wins, and anything after it, including a CR, is ignored. Every other
    // line gives "0.00".
    const std::pair<const char*, const char*> cases[] = {
        {"=Version 2.17", "2.17"},         {"=Version 2.1", "0.00"},  {"=version 2.17", "0.00"},
        {"", "0.00"},                      {"=Version 2a17", "0.00"}, {"=C Version 9.99 and Version 1.00", "9.99"},
        {"=Version 3.05 of 2026\r", "3.05"}, {"=Version x.17", "0.00"},
    };
    for (auto [line, version] : cases) EXPECT_EQ(CountryVersionOfText(line), version) << line;

    TempDir dir;
    // The first line is written as raw bytes ending in CR LF, and only the version text is
    // returned from it.
    WriteAll(dir / "COUNTRY.TXT", {'=', 'V', 'e', 'r', 's', 'i', 'o', 'n', ' ', '4', '.', '3', '4', '\r', '\n'});
    EXPECT_EQ(ReadCountryFileVersion(RealFileSystem(), dir / "COUNTRY.TXT"), "4.34");
    // A file that does not exist gives "0.00", the same as a line with no version.
    EXPECT_EQ(ReadCountryFileVersion(RealFileSystem(), dir / "MISSING.TXT"), "0.00");
}

}  // namespace
}  // namespace orvane
