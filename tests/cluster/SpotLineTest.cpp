// The spot line: real layouts of nodes and skimmers, the "show/dx" list, and own spots built
// for the same columns.
#include "cluster/SpotLine.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// One row of the table. When taken is false the line must be refused, and the loop never compares
// the remaining fields.
struct LineCase {
    const char* name;
    std::string line;  // without "DX de "
    bool taken;
    const char* spotter;
    // Expected frequency in hertz. It is 64-bit because the 10 GHz row gives 10368100000, which
    // needs more than 32 bits.
    std::int64_t hz;
    const char* call;
    const char* time;
    const char* comment;
};

TEST(SpotLine, CutsTheLayoutsNodesAndSkimmersSend) {
    // Seven rows are accepted and three refused: a line shorter than the columns, an hour of 25,
    // and a time that is no digits.
    const LineCase cases[] = {
        {"classic node, 69 columns",
         "W3LPL:     14025.0  K1ABC        CQ TEST                        1234Z", true, "W3LPL", 14025000, "K1ABC",
         "1234", "CQ TEST"},
        // Taken byte for byte from a live node: comment column one narrower, locator and bells after the time.
        {"node with the time at column 64 and a locator",
         "XE1TS:      1851.4  XE1RCS                                     0333Z DL80", true, "XE1TS", 1851400,
         "XE1RCS", "0333", ""},
        {"skimmer with a nine-character spotter",
         "DL8LAS-#:  14040.1  OH2BH        CW    24 dB  23 WPM  CQ        1733Z", true, "DL8LAS-#", 14040100, "OH2BH",
         "1733", "CW    24 dB  23 WPM  CQ"},
        {"two decimals as skimmers send",
         "W3LPL-2-#: 14047.90 K1ABC        CW 12 dB 22 WPM CQ            2156Z", true, "W3LPL-2-#", 14047900,
         "K1ABC", "2156", "CW 12 dB 22 WPM CQ"},
        {"10 GHz beyond 32-bit hertz",
         "OK1KIR:  10368100.0 OK2XYZ       JN89 EME                       0815Z", true, "OK1KIR", 10368100000LL,
         "OK2XYZ", "0815", "JN89 EME"},
        {"2 m behind a long spotter pushes the columns",
         "PA3ABC-12:144300.0  G4XYZ        SSB 59 JO01                    1905Z", true, "PA3ABC-12", 144300000,
         "G4XYZ", "1905", "SSB 59 JO01"},
        {"frequency that is no number is kept as 0",
         "W3LPL:     14O25.0  K1ABC        typo in the frequency          1234Z", true, "W3LPL", 0, "K1ABC", "1234",
         "typo in the frequency"},
        {"too short", "W3LPL:     14025.0  K1ABC        CQ            1234Z", false, "", 0, "", "", ""},
        {"hour out of range", "W3LPL:     14025.0  K1ABC        CQ TEST                        2534Z", false, "",
         0, "", "", ""},
        {"no time", "W3LPL:     14025.0  K1ABC        CQ TEST                        xxxxx", false, "", 0, "", "",
         ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SpotFields> f = CutSpotLine(c.line);
        // ASSERT stops the test at the first row whose acceptance differs, so the field checks
        // below never read an empty optional.
        ASSERT_EQ(f.has_value(), c.taken);
        if (!f) continue;
        EXPECT_EQ(f->spotter, c.spotter);
        // Frequency text in kHz becomes hertz, for example "14025.0" gives 14025000. A frequency
        // that is no number gives 0, yet the line is still taken.
        EXPECT_EQ(f->frequencyHz, c.hz);
        EXPECT_EQ(f->call, c.call);
        EXPECT_EQ(f->timeText, c.time);
        EXPECT_EQ(f->comment, c.comment);
    }
}

// SpotFrequencyHz accepts blanks around the number and a comma as the decimal mark ("14025,5"
// gives 14025500). It gives 0 for letters, empty text, two points, a sign, or a value too large
// for the result.
TEST(SpotLine, FrequencyFieldTable) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"14025.0", 14025000}, {"14025", 14025000},   {"14047.90", 14047900}, {"7035.00", 7035000},
        {" 1851.4 ", 1851400}, {"14025,5", 14025500}, {"10368000.0", 10368000000LL},
        {"abc", 0},            {"", 0},               {"14.025.0", 0},        {"-14025", 0},
        {"99999999999999999999", 0},
    };
    for (auto [text, hz] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SpotFrequencyHz(text), hz);
    }
}

TEST(SpotLine, ConvertsLiveSpotsAndShowDxLines) {
    // From the session of a real node: the live line with its bells, and "show/dx" output.
    std::optional<std::string> live =
        ConvertClusterLine("DX de XE1TS:      1851.4  XE1RCS                                     0333Z DL80\a\a");
    // A live node line loses its "DX de " prefix, so the converted text starts with the spotter.
    ASSERT_TRUE(live);
    EXPECT_EQ(live->substr(0, 6), "XE1TS:");
    // The two bell characters are gone, so the last character is the final digit of the locator
    // "DL80".
    EXPECT_EQ(live->back(), '0');

    // A "show/dx" row puts the frequency first, a date before the time and the spotter in angle
    // brackets at the end. It is rearranged into the columns CutSpotLine reads.
    std::optional<std::string> list =
        ConvertClusterLine("  1824.7  W3LL         1-Mar-2026 0332Z  LSB                          <K4FTO>");
    ASSERT_TRUE(list);
    std::optional<SpotFields> f = CutSpotLine(*list);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->spotter, "K4FTO");  // never "K4FTO>"
    EXPECT_EQ(f->frequencyHz, 1824700);
    EXPECT_EQ(f->call, "W3LL");
    EXPECT_EQ(f->timeText, "0332");
    // The date does not end up in the comment; only the mode text remains.
    EXPECT_EQ(f->comment, "LSB");

    // ">" in column 78 as well.
    std::optional<std::string> wide =
        ConvertClusterLine("  7088.3  K6UFO        1-Mar-2026 0332Z  RTTY                          <N0AJN>");
    // This row is one column wider, with ">" in column 78. The spotter still comes out without
    // brackets.
    ASSERT_TRUE(wide);
    ASSERT_TRUE(CutSpotLine(*wide));
    EXPECT_EQ(CutSpotLine(*wide)->spotter, "N0AJN");

    // A prompt, a login request, a WWV bulletin and an announcement are not spots, so none of them
    // converts.
    for (const char* other : {"N0CALL de AI3I-15  1-Mar-2026 0333Z dxspider >", "login: ",
                              "WWV de AE5E <03>:   SFI=141, A=8, K=2, No Storms -> No Storms",
                              "To ALL de K1ABC: contest this weekend"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(ConvertClusterLine(other));
    }
}

TEST(SpotLine, OwnSpotsComeBackThroughTheParser) {
    // Each row pairs an own call with a DX call. Three of the DX calls exceed the 12-character
    // call column.
    struct Case {
        const char* own;
        const char* call;
    } cases[] = {{"DL1A", "K1A"},        {"DL1ABC", "VP2V/K1ABCDE"}, {"DL1ABC", "VP2V/K1ABCDEF"},
                 {"DL1ABC", "VP2V/K1ABCDEFGH"}, {"DL/OK1ABC", "K1ABC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " " + c.call);
        // In the results the hour and minute 17 and 5 come back as time "1705". SpotKHzText cuts
        // 14025.38 kHz down to "14025.3" rather than rounding, so the frequency read back is
        // 14025300.
        std::string line = BuildSpotLine(c.own, SpotKHzText(14025380), c.call, "up 2", 17, 5);
        // Every built line is exactly 69 characters, the width of the classic node layout,
        // whatever the length of the calls.
        EXPECT_EQ(line.size(), 69u);
        std::optional<SpotFields> f = CutSpotLine(line);
        ASSERT_TRUE(f) << line;
        // A call longer than 12 characters is cut, for example "VP2V/K1ABCDEFGH" comes back as
        // "VP2V/K1ABCDE".
        EXPECT_EQ(f->call, std::string(c.call).substr(0, 12));
        EXPECT_EQ(f->frequencyHz, 14025300);
        EXPECT_EQ(f->timeText, "1705");
        EXPECT_EQ(f->comment, "up 2");
    }
    EXPECT_EQ(SpotKHzText(14025380), "14025.3");
    // The call and remark are trimmed and joined after "DX" with single spaces.
    EXPECT_EQ(DxCommandLine(" K1ABC ", "14025.3", " up 2 "), "DX K1ABC 14025.3 up 2");
    // A long remark is cut so that the whole command is at most 80 characters.
    EXPECT_EQ(DxCommandLine("K1ABC", "14025.3", std::string(100, 'x')).size(), 80u);
}

}  // namespace
}  // namespace orvane
