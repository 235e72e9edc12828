// Spots from a cluster's web page: the HTML table turned into spot lines that the intake takes,
// only the new lines of each reading, oldest first.
#include "cluster/WebPageSpots.h"

#include <gtest/gtest.h>

#include "cluster/SpotLine.h"

namespace orvane {
namespace {

// The shape of a web cluster's spot table: newest first, a header row, entities, a script.
std::string Page(const std::vector<std::string>& rows) {
    std::string html = "<html><head><script>var x = '<tr><td>DL1 7000.0 K1X no 1200</td></tr>';</script>"
                       "<style>td { color: red }</style></head><body><table>\n"
                       "<tr><th>Spotter</th><th>Freq</th><th>DX</th><th>Comment</th><th>Time</th></tr>\n";
    for (const std::string& r : rows) html += r + "\n";
    return html + "</table></body></html>";
}

TEST(WebPageSpots, RowsOfATableBecomeSpotLines) {
    std::vector<std::string> lines = HtmlTextLines(
        "<tr><td>W3LPL</td><td>14025.0</td><td>K1ABC</td><td>CQ &amp; up 2</td><td>1234Z</td></tr>"
        "<tr><td>DL8LAS-#</td><td>7035.00</td><td>OH2BH</td><td>CW 24 dB QSX 7037</td><td>0815</td></tr>");
    ASSERT_EQ(lines.size(), 2u);
    std::optional<std::string> a = WebSpotLine(lines[0]);
    ASSERT_TRUE(a) << lines[0];
    std::optional<SpotFields> f = CutSpotLine(*a);
    ASSERT_TRUE(f) << *a;
    EXPECT_EQ(f->spotter, "W3LPL");
    EXPECT_EQ(f->frequencyHz, 14025000);
    EXPECT_EQ(f->call, "K1ABC");
    EXPECT_EQ(f->comment, "CQ & up 2");
    EXPECT_EQ(f->timeText, "1234");
    // The last group of four digits is the time, not a number in the comment.
    std::optional<SpotFields> g = CutSpotLine(*WebSpotLine(lines[1]));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->spotter, "DL8LAS-#");
    EXPECT_EQ(g->frequencyHz, 7035000);
    EXPECT_EQ(g->timeText, "0815");
    EXPECT_EQ(g->comment, "CW 24 dB QSX 7037");
    EXPECT_FALSE(WebSpotLine("Spotter Freq DX Comment Time"));
    EXPECT_FALSE(WebSpotLine("W3LPL 14025.0 K1ABC no time"));
}

TEST(WebPageSpots, OnlyTheNewRowsOfEachReadingOldestFirst) {
    auto row = [](const char* call, const char* time) {
        return std::string("<tr><td>W3LPL</td><td>14025.0</td><td>") + call + "</td><td>CQ</td><td>" + time + "Z</td></tr>";
    };
    WebPageSpots page;
    std::vector<std::string> first = page.newLines(Page({row("K1BBB", "1201"), row("K1AAA", "1200")}));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(CutSpotLine(first[0])->call, "K1AAA");
    EXPECT_EQ(CutSpotLine(first[1])->call, "K1BBB");
    EXPECT_TRUE(page.newLines(Page({row("K1BBB", "1201"), row("K1AAA", "1200")})).empty());
    std::vector<std::string> next = page.newLines(Page({row("K1DDD", "1203"), row("K1CCC", "1202"), row("K1BBB", "1201")}));
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(CutSpotLine(next[0])->call, "K1CCC");
    EXPECT_EQ(CutSpotLine(next[1])->call, "K1DDD");
}

}  // namespace
}  // namespace orvane
