/*
 * Tests the Maidenhead locator functions: validity of four-, five- and six-character forms,
 * finding a six-character locator inside text, and converting a locator to a longitude and
 * latitude in hundredths of a degree and back. LocatorToPosition gives a point inside the
 * subsquare, and the rounded result must convert back to the same locator through
 * PositionToLocator. Both conversions leave their outputs untouched when they fail.
 */
#include "base/Locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvane {
namespace {

// Valid means two field letters A to R, two digits, then none, one or two subsquare letters A to
// X, in either case. For example, "JS62" fails because S is past R, and "JO62QY" fails because Y
// is past X.
TEST(LocatorTest, Validity) {
    struct Case {
        const char* text;
        bool valid;
    } const cases[] = {
        {"JO62QM", true},  {"jo62qm", true},  {"JO62", true},     {"JO62Q", true},    {"RR99XX", true},
        {"AA00AA", true},  {"JS62", false},   {"JO6A", false},    {"JO62QY", false},  {"JO62QM1", false},
        {"JO62QMAB", false}, {"JO6", false},  {"", false},        {"SA00", false},    {"JO62Q1", false},
        {" JO62", false},  {"JO62QMJO62QM", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidLocator(c.text), c.valid) << '"' << c.text << '"';
}

// When a locator is found, the position is its 1-based start. Otherwise the position is one past
// the text's end: "JO62" gives 5 and "" gives 1. Only six-character locators are found, even
// without separators around them, as in "XXJO62QMJN".
TEST(LocatorTest, FindLocatorInText) {
    struct Case {
        const char* text;
        bool found;
        int position;
    } const cases[] = {
        {"QTH JO62QM ok", true, 5}, {"qth jo62qm", true, 5}, {"JO62QM", true, 1}, {"JO62", false, 5},
        {"JO62Q", false, 6},        {"QTH JO62Q", false, 10}, {"", false, 1},     {"AAAAAA", false, 7},
        {"XXJO62QMJN", true, 3},
    };
    for (const Case& c : cases) {
        // A value that no case expects, so the test proves pos is written in every case, found or
        // not.
        int pos = -7;
        EXPECT_EQ(FindLocatorInText(c.text, pos), c.found) << c.text;
        EXPECT_EQ(pos, c.position) << c.text;
    }
}

TEST(LocatorTest, PositionIsTheCentreOfTheSubsquare) {
    double lon = 0, lat = 0;
    ASSERT_TRUE(LocatorToPosition("JO62QM", lon, lat));
    // JO62QM: 13 deg 20' to 13 deg 25' E, 52 deg 30' to 52 deg 32.5' N.
    EXPECT_NEAR(lon, 1200 + 16 * 25.0 / 3 + 25.0 / 6, 1e-9);
    // Latitude works the same way: subsquare M is row 12 of 2.5' each, which is 25/6 hundredths,
    // plus half a row, which is 25/12. That gives 5252.083, or 52 deg 31.25'.
    EXPECT_NEAR(lat, 5200 + 12 * 25.0 / 6 + 25.0 / 12, 1e-9);

    double lon2 = 0, lat2 = 0;
    ASSERT_TRUE(LocatorToPosition("jo62qm", lon2, lat2));
    EXPECT_EQ(lon2, lon);
    EXPECT_EQ(lat2, lat);
    // A four-character locator gives exactly the same position as the same square with subsquare
    // JJ.
    ASSERT_TRUE(LocatorToPosition("JO62", lon, lat));
    ASSERT_TRUE(LocatorToPosition("JO62JJ", lon2, lat2));
    EXPECT_EQ(lon, lon2);
    EXPECT_EQ(lat, lat2);
}

// The text is exactly five bytes, with nothing behind it: the sanitizer sees any read past it.
TEST(LocatorTest, FiveCharactersAreReadAsEndingInJ) {
    const char five[5] = {'J', 'O', '6', '2', 'Q'};
    double lon = 0, lat = 0, lon6 = 0, lat6 = 0;
    // A string_view of exactly five bytes, with no terminating zero, so any read of a sixth
    // character would go past the array.
    ASSERT_TRUE(LocatorToPosition(std::string_view(five, 5), lon, lat));
    ASSERT_TRUE(LocatorToPosition("JO62QJ", lon6, lat6));
    EXPECT_EQ(lon, lon6);
    EXPECT_EQ(lat, lat6);
}

TEST(LocatorTest, InvalidLocatorLeavesTheOutputs) {
    double lon = 1.5, lat = 2.5;
    // Both the bad field letter and the overlong text fail without touching lon and lat.
    EXPECT_FALSE(LocatorToPosition("JS62", lon, lat));
    EXPECT_FALSE(LocatorToPosition("JO62QMXX", lon, lat));
    EXPECT_EQ(lon, 1.5);
    EXPECT_EQ(lat, 2.5);
}

// Inputs are whole hundredths of a degree. The exact upper edges, 18000 and 9000, still fall into
// the last field, square and subsquare, giving RR99XX. One hundredth below zero, (-1, -1), gives
// II99XX. One hundredth past the limits in any direction fails and leaves loc as it was.
TEST(LocatorTest, PositionToLocatorAtTheEdges) {
    struct Case {
        int lon, lat;
        const char* expected;
    } const cases[] = {
        {0, 0, "JJ00AA"},        {18000, 9000, "RR99XX"}, {-18000, -9000, "AA00AA"},
        {17999, 8999, "RR99XX"}, {18000, -9000, "RA90XA"}, {-1, -1, "II99XX"},
        {1340, 5251, "JO62QM"},
    };
    for (const Case& c : cases) {
        std::string loc = "keep";
        EXPECT_TRUE(PositionToLocator(c.lon, c.lat, loc)) << c.lon << "," << c.lat;
        EXPECT_EQ(loc, c.expected) << c.lon << "," << c.lat;
        EXPECT_TRUE(IsValidLocator(loc)) << loc;
    }
    for (auto [lon, lat] : {std::pair{18001, 0}, {-18001, 0}, {0, 9001}, {0, -9001}}) {
        std::string loc = "keep";
        EXPECT_FALSE(PositionToLocator(lon, lat, loc)) << lon << "," << lat;
        EXPECT_EQ(loc, "keep");
    }
}

std::string Loc(int f1, int f2, int s1, int s2, int u1, int u2) {
    // Builds a locator from indexes: field and subsquare letters counted from 'A', square digits
    // from '0'.
    return {char('A' + f1), char('A' + f2), char('0' + s1), char('0' + s2), char('A' + u1), char('A' + u2)};
}

// Converts the locator to a position, rounds it to whole hundredths, and converts it back. It is
// true only if both conversions succeed and the result equals the input.
bool RoundTrips(const std::string& loc, std::string& back) {
    double lon = 0, lat = 0;
    if (!LocatorToPosition(loc, lon, lat)) return false;
    return PositionToLocator(static_cast<int>(std::lround(lon)), static_cast<int>(std::lround(lat)), back) &&
           back == loc;
}

// Every field and square with the corner and centre subsquares, and every subsquare of a
// spread of squares.
TEST(LocatorTest, PositionRoundTripsToTheSameLocator) {
    std::string back;
    for (int f1 = 0; f1 < 18; ++f1)
        for (int f2 = 0; f2 < 18; ++f2)
            for (int s1 = 0; s1 < 10; ++s1)
                for (int s2 = 0; s2 < 10; ++s2) {
                    // For every field and square, nine subsquares are tried: corners, middle-row
                    // and middle-column letters.
                    for (int u1 : {0, 11, 23})
                        for (int u2 : {0, 12, 23}) {
                            std::string loc = Loc(f1, f2, s1, s2, u1, u2);
                            ASSERT_TRUE(RoundTrips(loc, back)) << loc << " came back as " << back;
                        }
                    // All 576 subsquares are tried only for squares whose index sum is a multiple
                    // of 97, which keeps the run short but still spread out.
                    if ((f1 * 18 + f2 + s1 * 10 + s2) % 97 != 0) continue;
                    for (int u1 = 0; u1 < 24; ++u1)
                        for (int u2 = 0; u2 < 24; ++u2) {
                            std::string loc = Loc(f1, f2, s1, s2, u1, u2);
                            ASSERT_TRUE(RoundTrips(loc, back)) << loc << " came back as " << back;
                        }
                }
}

}  // namespace
}  // namespace orvane
