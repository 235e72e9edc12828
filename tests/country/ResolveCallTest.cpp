// Call resolution against the hand-made country file: the slash parts and suffixes, special
// calls, lists, ranges, the choice of the location part, WPX prefixes, call-area refinements,
// the per-caller override cache and the bearings of the entries.
#include <gtest/gtest.h>

#include <cmath>

#include "FakeMessages.h"
#include "TestLog.h"
#include "base/GreatCircle.h"
#include "base/Locator.h"
#include "country/CountryFileParser.h"
#include "country/ResolveCall.h"

namespace orvane {
namespace {

CountryTables FixtureTables() {
    auto bytes = ReadAll(ORVANE_TESTDATA "/country/FIXTURE.TXT");
    FakeMessages messages;
    StartupLines startup;
    NullProgress progress;
    auto t = ParseCountryText(std::string(bytes.begin(), bytes.end()), "FIXTURE.TXT", {messages, startup, progress});
    EXPECT_TRUE(t);
    return t ? std::move(*t) : CountryTables{};
}

struct Case {
    const char* call;
    int list;
    int status;
    const char* prefix;
    const char* dxcc;
    const char* callPart;
    const char* wpx;
    char digit;
    int entryCount;
    int digitGiven;
};

TEST(ResolveCall, TableOfCalls) {
    CountryTables t = FixtureTables();
    const Case cases[] = {
        {"", 0, 1, "", "", "", "", ' ', 1, 0},
        {"DL1ABC", 0, 0, "DL", "DL", "DL1ABC", "DL1", '1', 1, 0},
        {"dl1abc", 0, 0, "DL", "DL", "DL1ABC", "DL1", '1', 1, 0},
        {"DL1ABC/P", 0, 0, "DL", "DL", "DL1ABC", "DL1", '1', 1, 0},
        {"DL1ABC/QRP", 0, 0, "DL", "DL", "DL1ABC", "DL1", '1', 1, 0},
        {"DL1ABC/", 0, 0, "DL", "DL", "DL1ABC", "DL1", '1', 1, 0},
        {"DL1ABC/MM", 0, 4, "DL", "DL", "DL1ABC", "DL1", '1', 1, 0},
        {"DL1ABC/5", 0, 2, "DL", "DL", "DL5ABC", "DL5", '5', 1, 1},
        // The WPX prefix keeps the call's own letters; the entity comes from the range.
        {"DJ1ABC/5", 0, 2, "DL", "DL", "DJ5ABC", "DJ5", '5', 1, 1},
        {"UA1ABC/9", 0, 2, "UA9", "UA9", "UA9ABC", "UA9", '9', 1, 1},
        {"K1ABC/5", 0, 2, "W", "W", "W5", "K5", '5', 1, 1},
        {"AA1AB/5", 0, 2, "W", "W", "W5", "AA5", '5', 1, 1},
        // "A" is the US only in AA..AL: A61AB/5 stays in the Emirates.
        {"A61AB/5", 0, 2, "A6", "A6", "A65AB", "A65", '6', 1, 1},
        {"F/DL1ABC", 0, 2, "F", "F", "F", "F0", ' ', 1, 0},
        {"DL1ABC/F", 0, 2, "F", "F", "F", "F0", ' ', 1, 0},
        {"UA9/DL1ABC", 0, 2, "UA9", "UA9", "UA9", "UA9", '9', 1, 0},
        {"DL1ABC/UA9/P", 0, 2, "UA9", "UA9", "UA9", "UA9", '9', 1, 0},
        {"D", 0, 1, "", "", "", "", ' ', 1, 0},
        {"Q1ABC", 0, 5, "", "", "", "Q1", '1', 1, 0},
        {"XE1ABC", 0, 3, "XE", "XE", "XE1ABC", "XE1", '1', 3, 0},
        {"XE1ABC/MM", 0, 4, "XE", "XE", "XE1ABC", "XE1", '1', 3, 0},
        // DL0* and DL0ABC both match DL0ABC: the longer pattern decides.
        {"DL0ABC", 0, 0, "DL", "DL", "DL0ABC", "DL0", '0', 1, 0},
        {"DL0XYZ", 0, 0, "F", "F", "DL0XYZ", "DL0", '0', 1, 0},
        {"3D2CR", 0, 0, "3D2/C", "3D2/C", "3D2CR", "3D2", '2', 1, 0},
        {"IT9ABC", 0, 0, "I", "I", "IT9ABC", "IT9", '9', 1, 0},
        {"IT9ABC", 1, 0, "IT9", "I", "IT9ABC", "IT9", '9', 1, 0},
        {"IT9ABC", 2, 0, "I", "I", "IT9ABC", "IT9", '9', 1, 0},
        // A list pattern without any DXCC entity is no entity for DXCC counts.
        {"4U1VIC", 2, 5, "", "", "", "4U1", '1', 1, 0},
        {"/", 0, 1, "", "", "", "", ' ', 1, 0},
        {"MM", 0, 1, "", "", "", "", ' ', 1, 0},
        {"DL", 0, 0, "DL", "DL", "DL", "", ' ', 1, 0},
    };
    for (const Case& c : cases) {
        CountryResult r;
        ResolveCall(t, c.call, "", r, c.list, nullptr);
        std::string name = std::string(c.call) + " list " + std::to_string(c.list);
        EXPECT_EQ(r.status, c.status) << name;
        EXPECT_EQ(r.prefix, c.prefix) << name;
        EXPECT_EQ(r.dxccPrefix, c.dxcc) << name;
        EXPECT_EQ(r.callPart, c.callPart) << name;
        EXPECT_EQ(r.wpxPrefix, c.wpx) << name;
        EXPECT_EQ(r.areaDigit, c.digit) << name;
        EXPECT_EQ(r.entryCount, c.entryCount) << name;
        EXPECT_EQ(r.areaDigitGiven, c.digitGiven) << name;
    }
}

TEST(ResolveCall, CallAreasRefinePositionAndZones) {
    CountryTables t = FixtureTables();
    t.own = {true, 5250, 1340, "JO62QM"};
    CountryResult r;
    ResolveCall(t, "K1ABC/5", "", r, 0, nullptr);
    EXPECT_EQ(r.latitude, 3300);
    EXPECT_EQ(r.longitude, -9800);
    EXPECT_EQ(r.cqZones, CqZoneSet().set(5));  // W areas move the position only
    double km = 0, deg = 0;
    GreatCircle(-9800, 3300, 1340, 5250, km, deg);
    EXPECT_EQ(r.distance, std::lround(km));  // whole km, not tens
    EXPECT_EQ(r.bearing, std::lround(deg));

    ResolveCall(t, "VE2ABC", "", r, 0, nullptr);
    EXPECT_EQ(r.cqZones, CqZoneSet().set(2).set(5));
    EXPECT_EQ(r.ituZones, ItuZoneSet().set(4).set(9));
    EXPECT_EQ(r.latitude, 5300);
    ResolveCall(t, "VO2ABC", "", r, 0, nullptr);
    EXPECT_EQ(r.cqZones, CqZoneSet().set(5));
    EXPECT_EQ(r.latitude, 5700);
    ResolveCall(t, "VK6ABC", "", r, 0, nullptr);
    EXPECT_EQ(r.cqZones, CqZoneSet().set(29));
    EXPECT_EQ(r.ituZones, ItuZoneSet().set(58));
    EXPECT_EQ(r.longitude, 12200);

    // A locator gives the exact position, also to a call that stays unresolved.
    ResolveCall(t, "Q1ABC", "io91wm", r, 0, nullptr);
    EXPECT_EQ(r.status, kUnknown);
    double lon = 0, lat = 0;
    ASSERT_TRUE(LocatorToPosition("IO91WM", lon, lat));
    EXPECT_EQ(r.latitude, lat);
    GreatCircle(lon, lat, 1340, 5250, km, deg);
    EXPECT_EQ(r.distance, std::lround(km));
    ResolveCall(t, "", "IO91WM", r, 0, nullptr);
    EXPECT_EQ(r.status, kNotResolved);
    EXPECT_EQ(r.distance, std::lround(km));
}

TEST(ResolveCall, SpecialCallLengthAndWildcards) {
    CountryTables t = FixtureTables();
    int dl = t.FindEntryByPrefix("DL"), f = t.FindEntryByPrefix("F");
    t.addSpecialCall("XX1XX", dl);
    CountryResult r;
    ResolveCall(t, "XX1XX/P", "", r, 0, nullptr);
    EXPECT_EQ(r.status, kUnknown);  // exact calls need the exact length
    t.addSpecialCall("XX1XX*", f);
    ResolveCall(t, "XX1XX/P", "", r, 0, nullptr);
    EXPECT_EQ(r.prefix, "F");
    ResolveCall(t, "XX1XX", "", r, 0, nullptr);
    EXPECT_EQ(r.prefix, "F");  // the same length: the later special call wins
    t.addSpecialCall("X?1??", f);
    ResolveCall(t, "XY1AB", "", r, 0, nullptr);
    EXPECT_EQ(r.prefix, "F");
    ResolveCall(t, "X/1AB", "", r, 0, nullptr);
    EXPECT_NE(r.prefix, "F");  // "?" never stands for "/"
    EXPECT_TRUE(MatchCallPattern("DL0ABC", "DL0", true));
    EXPECT_FALSE(MatchCallPattern("DL", "DL0", true));
    EXPECT_FALSE(MatchCallPattern("DL0ABC", "DL0", false));
}

TEST(ResolveCall, OverrideCacheBelongsToItsCaller) {
    CountryTables t = FixtureTables();
    ResolveContext qsoWindow;
    CountryResult r;
    ResolveCall(t, "XE1ABC", "", r, 0, &qsoWindow);
    ASSERT_EQ(r.status, kChooseEntry);
    // The user picks Revillagigedo (what the country dialog does on "Ok").
    TakeEntry(t, t.FindEntryByPrefix("XF4"), r);
    r.status = kResolved;
    qsoWindow.overrideCall = "XE1ABC";
    ResolveCall(t, "XE1ABC", "", r, 0, &qsoWindow);
    EXPECT_EQ(r.prefix, "XF4");

    // A spot of the same call in between resolves fully and leaves the pick alone.
    CountryResult spot;
    ResolveCall(t, "XE1ABC", "", spot, 0, nullptr);
    EXPECT_EQ(spot.status, kChooseEntry);
    EXPECT_EQ(spot.prefix, "XE");
    ResolveCall(t, "XE1ABC", "", r, 0, &qsoWindow);
    EXPECT_EQ(r.prefix, "XF4");

    // Another call in the same window ends the pick.
    ResolveCall(t, "DL1ABC", "", r, 0, &qsoWindow);
    EXPECT_TRUE(qsoWindow.overrideCall.empty());
    ResolveCall(t, "XE1ABC", "", r, 0, &qsoWindow);
    EXPECT_EQ(r.prefix, "XE");

    // Clearing empties every field, the position too.
    ResolveCall(t, "DL1ABC", "JO62QM", r, 0, &qsoWindow);
    qsoWindow.overrideCall = "DL1ABC";
    ClearResult(r, &qsoWindow);
    EXPECT_EQ(r.latitude, 0);
    EXPECT_EQ(r.areaDigit, ' ');
    EXPECT_EQ(r.status, kNotResolved);
    EXPECT_EQ(r.entry, 0);
    EXPECT_TRUE(qsoWindow.overrideCall.empty());
}

TEST(ResolveCall, WaeCountryOfACall) {
    CountryTables t = FixtureTables();
    EXPECT_EQ(WaeCountryOfCall(t, "IT9ABC"), "IT9");
    EXPECT_EQ(WaeCountryOfCall(t, "I1ABC"), "");
    EXPECT_EQ(WaeCountryOfCall(t, "DL1ABC"), "");
}

TEST(ComputeEntryBearings, FromLocatorOrOwnEntityAndNothingStale) {
    CountryTables t = FixtureTables();
    ComputeEntryBearings(t, "JO62QM", "DL", "DL1ABC");
    double lon = 0, lat = 0;
    ASSERT_TRUE(LocatorToPosition("JO62QM", lon, lat));
    const CountryEntry& w = t.entry(t.FindEntryByPrefix("W"));
    double km = 0, deg = 0;
    GreatCircle(w.longitude, w.latitude, lon, lat, km, deg);
    EXPECT_EQ(w.bearing, std::lround(deg));
    EXPECT_EQ(w.distance, std::lround(km / 10) * 10);
    EXPECT_EQ(w.distance % 10, 0);
    EXPECT_EQ(t.entry(1).distance, 0);  // own country

    // Without a locator: the own entity's position, refined by the own call's area.
    ComputeEntryBearings(t, "", "W", "K6ABC");
    EXPECT_EQ(t.own.latitude, 3700);
    EXPECT_EQ(t.own.longitude, -11900);
    EXPECT_EQ(t.entry(t.FindEntryByPrefix("W")).distance, 0);
    GreatCircle(1000, 5150, -11900, 3700, km, deg);
    EXPECT_EQ(t.entry(1).distance, std::lround(km / 10) * 10);  // DL is no longer the own country

    // An own entity without a position: no bearings at all, none left from before.
    t.entry(t.FindEntryByPrefix("VK")).latitude = 0;
    t.entry(t.FindEntryByPrefix("VK")).longitude = 0;
    ComputeEntryBearings(t, "", "VK", "VK2ABC");
    EXPECT_FALSE(t.own.known);
    for (const CountryEntry& e : t.entries) EXPECT_EQ(e.distance, 0) << e.prefix;
}

}  // namespace
}  // namespace orvane
