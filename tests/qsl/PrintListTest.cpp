// The print list: routes from "/" calls, the sort order (direct first, then by the route's
// country and call area), list lines and card counts, cards by call and route, and the
// repeat-print file.
#include <gtest/gtest.h>

#include "QsoRecordBuilder.h"
#include "qsl/PrintList.h"

namespace orvane {
namespace {

// Each case gives a call, the country prefix found for it, and the route DerivedRoute should
// return. The route is the other station's call when the call carries one ("DL/W1AW" gives
// "W1AW"). A portable suffix alone, no "/", or a leading "/" gives an empty route.
TEST(PrintList, RoutesAndAreaDigits) {
    struct Case {
        const char* call;
        const char* prefix;
        const char* route;
    };
    const Case cases[] = {
        {"DL/W1AW", "DL", "W1AW"},    {"W1AW/VE3", "VE", "W1AW"}, {"W1AW/P", "K", ""},
        {"EA8/DL1ABC/P", "EA8", "DL1ABC"}, {"VE3ABC/W", "W", "VE3ABC"}, {"KH7/K1AB", "KH6", "K1AB"},
        {"DL1ABC", "DL", ""},         {"/DL1ABC", "DL", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DerivedRoute(c.call, c.prefix), c.route) << c.call;
    // AreaDigitFirst puts the area digit in front of the prefix for W and JA calls ("W1XYZ"
    // becomes "1WXYZ"), but leaves a DL call unchanged.
    EXPECT_EQ(AreaDigitFirst("W1XYZ", "W"), "1WXYZ");
    EXPECT_EQ(AreaDigitFirst("JA1XYZ", "JA"), "1JAXYZ");
    EXPECT_EQ(AreaDigitFirst("DL1XYZ", "DL"), "DL1XYZ");
}

TEST(PrintList, SortOrderDirectFirstThenByRouteCountry) {
    // The list is built with two lookups. The first maps a call to a country prefix: "W" for calls
    // starting with W, "DL" for all others. The second returns a route and a flag for a call; here
    // only 3B8XX has one, W9ABC with flag false.
    PrintList list({[](const std::string& call) { return call.rfind("W", 0) == 0 ? std::string("W") : std::string("DL"); },
                    [](const std::string& call) -> std::optional<std::pair<std::string, bool>> {
                        if (call == "3B8XX") return std::pair<std::string, bool>{"W9ABC", false};
                        return std::nullopt;
                    }});
    auto add = [&](const char* call, const char* prefix, bool direct = false, int record = 0) {
        PrintRequest r;
        r.call = call;
        r.countryPrefix = prefix;
        r.direct = direct;
        r.recordNumber = record;
        EXPECT_TRUE(list.add(r));
    };
    // The calls are added out of order; the expected order below comes from the list's own
    // sorting.
    add("W2XYZ", "W");
    add("W1XYZ", "W");
    add("DL1ABC", "DL");
    add("3B8XX", "3B8");       // its manager routes it to the W list
    add("JA1ZZ", "JA", true);  // direct comes first
    std::vector<std::string> calls;
    for (const PrintEntry& e : list.entries()) calls.push_back(e.call);
    // The direct JA1ZZ comes first, then DL1ABC. 3B8XX, whose route W9ABC is a W call, lands in
    // the W group after W1XYZ and W2XYZ, not under its own prefix 3B8.
    EXPECT_EQ(calls, (std::vector<std::string>{"JA1ZZ", "DL1ABC", "W1XYZ", "W2XYZ", "3B8XX"}));
    // A direct entry is shown with the prefix "*CBA" instead of its country.
    EXPECT_EQ(list.entries()[0].prefix, "*CBA");
    EXPECT_EQ(list.entries()[4].route, "W9ABC");
    EXPECT_FALSE(list.entries()[4].routeDerived);
    // A list line holds the prefix padded to six columns, the card count with "x", the call, and
    // "via" plus the route when there is one.
    EXPECT_EQ(list.lines()[4].text, "W     1x 3B8XX via W9ABC");
}

TEST(PrintList, LinesCardsAndTheCap) {
    PrintList list;
    auto add = [&](const char* call, const char* manager, int record) {
        PrintRequest r;
        r.call = call;
        r.countryPrefix = "DL";
        r.manager = manager;
        r.recordNumber = record;
        r.sorted = false;
        return list.add(r);
    };
    // sorted is false so the five QSOs keep their added order. They fold into one line "5x"; with
    // three QSOs per card, cards(3) is 2.
    for (int i = 0; i < 5; ++i) add("DL1ABC", "", i);
    EXPECT_EQ(list.lines().size(), 1u);
    EXPECT_EQ(list.lines()[0].text, "DL    5x DL1ABC");
    EXPECT_EQ(list.cards(3), 2);
    // GroupCards fills cards in order: 5 QSOs at 3 per card give 3 + 2.
    std::vector<PrintCard> cards = GroupCards(list.entries(), 3);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].entries.size(), 3u);
    EXPECT_EQ(cards[1].entries.size(), 2u);

    // Two managers for one call: one line, two cards.
    PrintList two;
    // The same call with two managers makes one list line. It still needs two cards, because a
    // card carries one "via" text.
    for (const char* manager : {"DL5XX", "DL6YY"}) {
        PrintRequest r;
        r.call = "TF3ABC";
        r.countryPrefix = "TF";
        r.manager = manager;
        r.sorted = false;
        two.add(r);
    }
    EXPECT_EQ(two.lines().size(), 1u);
    ASSERT_EQ(GroupCards(two.entries(), 5).size(), 2u);
    EXPECT_EQ(GroupCards(two.entries(), 5)[1].callText, "TF3ABC via DL6YY");

    // contains and remove take the file index, which is 0 here because it was never set. After one
    // removal, removeCall drops and counts the other four QSOs.
    EXPECT_TRUE(list.contains(0, 2));
    EXPECT_TRUE(list.remove("DL1ABC", 0, 2));
    EXPECT_FALSE(list.contains(0, 2));
    EXPECT_EQ(list.removeCall("DL1ABC"), 4);

    PrintList full;
    PrintRequest r;
    r.call = "DL1ABC";
    r.sorted = false;
    // Once kPrintListCapacity entries are held, add refuses further entries and returns false. The
    // refused add is counted by skipped() instead.
    for (std::size_t i = 0; i < kPrintListCapacity; ++i) ASSERT_TRUE(full.add(r));
    EXPECT_FALSE(full.add(r));
    EXPECT_EQ(full.entries().size(), kPrintListCapacity);
    EXPECT_EQ(full.skipped(), 1);
}

TEST(PrintList, LastPrintFileRoundTripAndRepeatCheck) {
    // Field order: record, file, route, derived, direct, SWL, report, call, prefix. The expected
    // bytes below follow the same order.
    PrintEntry a{123456, 7, "W9ABC", false, true, false, "", "3B8XX", "*CBA"};
    PrintEntry b{0, 1, "--", true, false, true, "579", "DE1SWL", "DL"};
    const std::vector<std::uint8_t> bytes = EncodeLastPrint({a, b});
    ASSERT_EQ(bytes.size(), 2 * kLastPrintEntrySize);
    // Only the first entry's bytes are compared. Each text is a length byte followed by space
    // padding to a fixed width.
    const std::vector<std::uint8_t> first(bytes.begin(), bytes.begin() + 46);
    const std::vector<std::uint8_t> expected{
        0x40, 0xE2, 0x01, 0x00, 0x07, 0x00,                                      // record 123456, file 7
        5, 'W', '9', 'A', 'B', 'C', ' ', ' ', ' ', ' ', ' ',                    // route
        0, 1, 0,                                                                 // derived, direct, SWL
        0, ' ', ' ', ' ',                                                        // report
        5, '3', 'B', '8', 'X', 'X', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',  // call
        4, '*', 'C', 'B', 'A', ' '};                                             // prefix
    EXPECT_EQ(first, expected);
    // Cutting three bytes leaves the second entry incomplete. Decoding returns only the whole
    // first entry rather than failing.
    std::vector<std::uint8_t> torn = bytes;
    torn.resize(bytes.size() - 3);
    EXPECT_EQ(DecodeLastPrint(bytes), (std::vector<PrintEntry>{a, b}));
    EXPECT_EQ(DecodeLastPrint(torn), (std::vector<PrintEntry>{a}));

    // A trailing space in the stored call still matches the record's call. A different call does
    // not match.
    PrintEntry extra = a;
    extra.call = "3B8XX ";
    EXPECT_TRUE(CheckRepeatEntry(extra, QsoRecordBuilder().call("3B8XX")));
    EXPECT_FALSE(CheckRepeatEntry(a, QsoRecordBuilder().call("3B8XY")));
}

}  // namespace
}  // namespace orvane
