// Word processing of messages (macros, weighting, cut numbers, "#", "&"), message placing, the
// speed table and the keying plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/CwSpeedTable.h"
#include "radio/KeyingPlan.h"
#include "radio/MessageMacros.h"
#include "radio/MessageSets.h"
#include "radio/MorseTable.h"
#include "radio/SendBuffer.h"

namespace orvane {
namespace {

// The macro getters capture these fields by reference, so a test can change a value after building
// the table and the next expansion sees the new one.
struct QsoValues {
    std::string own = "OE1XYZ", name = "Hans", qth = "Wien", partner = "DL1ABC", srst = "599", snr = "001";
    std::string greeting = "gm", extra;
};

// From the rows below, the third flag marks the number macros that cut numbers apply to (Srst,
// Snr), and the fourth marks the macros expanded in Voice (Ocall expands, Oname stays as written);
// the table refers to v, so v must outlive it.
MacroTable TableOf(QsoValues& v) {
    MacroTable t;
    t.entries = {
        {"Ocall", [&v] { return v.own; }, false, true},
        {"Oname", [&v] { return v.name; }, false, false},
        {"Oqth", [&v] { return v.qth; }, false, false},
        {"Pcall", [&v] { return v.partner; }, false, true},
        {"Pcalv", [&v] { return v.partner; }, false, true},
        {"Srst", [&v] { return v.srst; }, true, true},
        {"Snr", [&v] { return v.snr; }, true, true},
        {"Pgdin", [&v] { return PgdinValue(v.greeting, v.extra); }, false, false},
    };
    return t;
}

// The whole text as sent, symbols joined; weighting shown as "+" or "*" before a changed symbol.
std::string Sent(std::string_view text, const MacroTable* t, CutNumbers cut = {}, SendMode mode = SendMode::Cw,
                 SendTextReader* keep = nullptr) {
    // A caller-supplied reader keeps its state from one call to the next, which the Pcalv test
    // needs; otherwise a fresh reader is used for this text alone.
    SendTextReader local(t, mode, cut);
    SendTextReader& r = keep ? *keep : local;
    std::string out;
    int w = 0;
    // next() moves pos forward itself, so the loop ends once the reader has consumed the whole
    // text.
    for (std::size_t pos = 0; pos < text.size();) {
        for (const SendSymbol& s : r.next(text, pos)) {
            // Blanks neither print a marker nor change w, so a weighting that ends at a blank
            // shows as "=" on the next non-blank symbol: "tu +Srst 73" gives "TU +5NN =73".
            if (s.weighting != w && s.c != ' ') out += s.weighting > 0 ? '+' : s.weighting < 0 ? '*' : '=';
            if (s.c != ' ') w = s.weighting;
            out += s.c;
        }
    }
    return out;
}

// With every cut enabled, Snr's "001" becomes "TTA" while the literal "1909" stays digits, and
// Srst's "599" becomes "5NN".
TEST(SendText, MacrosCutNumbersAndWeighting) {
    QsoValues v;
    const MacroTable t = TableOf(v);
    CutNumbers all{true, true, true};
    struct Row {
        const char* name;
        std::string text;
        CutNumbers cut;
        std::string sent;
    } rows[] = {
        {"delivered F2 with 9 as N", DeliveredMessageSets().text(1, 0, 2), CutNumbers{},
         "DL1ABC DE OE1XYZ - GD DR OM - UR 5NN - MY NAME IS HANS HANS - QTH IS WIEN WIEN - HW? BK"},
        {"cut numbers only in number macros", "Snr 1909 Ocall", all, "TTA 1909 OE1XYZ"},
        {"a letter ends the cut", "Srst", all, "5NN"},
        {"unknown macro word as written", "Xcall Oca Ocallx de", CutNumbers{}, "XCALL OCA OCALLX DE"},
        {"macros need a capital", "ocall", CutNumbers{}, "OCALL"},
        {"macro at a punctuation mark", "Pcall? Ocall/p", CutNumbers{}, "DL1ABC? OE1XYZ/P"},
        {"plus until the blank", "tu +Srst 73", CutNumbers{}, "TU +5NN =73"},
        {"star slows", "*qrs now", CutNumbers{}, "*QRS =NOW"},
        {"ampersand skipped", "&tu", CutNumbers{}, "TU"},
        {"hash is a blank in CW", "1#2", CutNumbers{}, "1 2"},
        {"umlauts of both code pages", "\xE4\xF6\xFC\x84\x94\x81", CutNumbers{}, "\xC4\xD6\xDC\xC4\xD6\xDC"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Sent(r.text, &t, r.cut), r.sent);
    }
}

// An empty Oname also swallows its blank, giving "MY NAME K" rather than a double blank; Pgdin
// gives nothing for the one-character extra "x" and greeting plus extra for "es fb".
TEST(SendText, AMacroWithoutValueDropsItsBlankAndPgdinNeedsTwoCharacters) {
    QsoValues v;
    const MacroTable t = TableOf(v);
    v.name.clear();
    EXPECT_EQ(Sent("my name Oname k", &t), "MY NAME K");
    v.extra = "x";
    EXPECT_EQ(Sent("Pgdin om", &t), "OM");
    v.extra = "es fb";
    EXPECT_EQ(Sent("Pgdin om", &t), "GM ES FB OM");
}

TEST(SendText, PcalvOnlyForACorrectedCall) {
    QsoValues v;
    const MacroTable t = TableOf(v);
    // The one reader is shared by all four calls: Pcalv sends nothing while the call is the one
    // already sent, sends the changed call once, and then nothing again.
    SendTextReader r(&t, SendMode::Cw, {});
    EXPECT_EQ(Sent("Pcall 5nn", &t, {}, SendMode::Cw, &r), "DL1ABC 5NN");
    EXPECT_EQ(Sent("Pcalv tu", &t, {}, SendMode::Cw, &r), "TU");
    v.partner = "DL1ABD";  // the call was corrected
    EXPECT_EQ(Sent("Pcalv tu", &t, {}, SendMode::Cw, &r), "DL1ABD TU");
    EXPECT_EQ(Sent("Pcalv tu", &t, {}, SendMode::Cw, &r), "TU");
}

TEST(SendText, VoiceExpandsOnlySpokenMacros) {
    QsoValues v;
    const MacroTable t = TableOf(v);
    EXPECT_EQ(Sent("Ocall Oname", &t, {}, SendMode::Voice), "OE1XYZ ONAME");
}

TEST(SendBuffer, OverwriteInsertHashAndAmpersand) {
    SendBuffer b;
    // Without insert, the message replaces the whole buffer and gets a trailing blank; with insert
    // at cursor 3, "de " goes in and the cursor moves to 3 + 3 = 6.
    EXPECT_FALSE(PlaceMessage(b, "cq test", SendMode::Cw, false).pressButton);
    EXPECT_EQ(b.text, "cq test ");
    b.cursor = 3;
    PlaceMessage(b, "de", SendMode::Cw, true);
    EXPECT_EQ(b.text, "cq de test ");
    EXPECT_EQ(b.cursor, 6u);
    // A leading "&" is dropped from the text and asks for the send button to be pressed.
    EXPECT_TRUE(PlaceMessage(b, "&tu", SendMode::Cw, false).pressButton);
    EXPECT_EQ(b.text, "tu ");
    // In Digital each "#" ends a line after its blank, while in CW it is only a blank.
    PlaceMessage(b, "001#002#", SendMode::Digital, false);
    EXPECT_EQ(b.text, "001 \r\n002 \r\n ");
    PlaceMessage(b, "001#002", SendMode::Cw, false);
    EXPECT_EQ(b.text, "001 002 ");
    EXPECT_TRUE(FKeyInserts(false, true));
    EXPECT_FALSE(FKeyInserts(true, true));
}

TEST(MessageSets, DeliveredTextsAndSetStepping) {
    const MessageSets s = DeliveredMessageSets();
    EXPECT_EQ(s.text(4, 0, 1), "cq cq de Ocall cq cq de Ocall Ocall bk");
    EXPECT_EQ(s.text(2, 0, 10), "qrz? de Ocall");
    EXPECT_EQ(s.text(1, 0, 11), "");
    // The second argument 1 selects the voice texts, which come back empty, as does any position
    // with no delivered text.
    EXPECT_EQ(s.text(1, 1, 1), "");  // voice
    EXPECT_EQ(s.text(5, 0, 1), "");
    // Stepping through four sets wraps: back from 1 gives 4 and forward from 4 gives 1.
    EXPECT_EQ(PreviousMessageSet(1, 4), 4);  // Shift+F12 on set 1
    EXPECT_EQ(NextMessageSet(4, 4), 1);
}

TEST(CwSpeedTable, UnitsWeightingAndLookUp) {
    EXPECT_EQ(kCwSpeedTable.front().wpm, 8);
    EXPECT_EQ(kCwSpeedTable.back().wpm, 40);
    for (const CwSpeed& s : kCwSpeedTable) {
        SCOPED_TRACE(s.wpm);
        // the listed units are 1032 / WPM, rounded either way by at most one millisecond
        EXPECT_LE(std::abs(s.unitMs * s.wpm - 1032), s.wpm);
    }
    EXPECT_EQ(CwSpeedIndexOf(8), 0);
    // Only the speeds in the table have an index; these in-between speeds give -1.
    for (int wpm : {9, 11, 13, 15, 17, 25, 27, 29, 31, 33, 35, 37, 39}) EXPECT_EQ(CwSpeedIndexOf(wpm), -1) << wpm;
    EXPECT_EQ(CwSpeedCpm(7), 100);
    // Index 7 is 20 WPM, 100 characters a minute, with a 52 ms unit; a positive weighting divides
    // the unit by 1 plus the percent and a negative one by 1 minus it.
    EXPECT_EQ(CwUnitMicroseconds(7, 0, 10), 52'000);
    EXPECT_EQ(CwUnitMicroseconds(7, 1, 25), 41'600);  // 52 x 100 / 125
    EXPECT_EQ(CwUnitMicroseconds(7, -1, 20), 65'000); // 52 x 100 / 80
    EXPECT_EQ(CwWeightedWpm(7, 1, 25), 25);
}

std::vector<SendSymbol> Symbols(std::string_view text, std::int8_t w = 0) {
    std::vector<SendSymbol> out;
    for (char c : text) out.push_back({c, w});
    return out;
}

// The plan as "key down, key up" durations in units: "D1 U1 D3 ..." (U: the time key up before
// the next key down, P: PTT lead, E: from the last key up to PTT off).
std::string Units(const std::vector<KeyingStep>& plan, std::int64_t unitUs) {
    std::string out;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const KeyingStep& s = plan[i];
        // Durations are shown as whole units, truncated; the first key down, at index 1 right
        // after PttOn, carries the PTT lead and is printed in milliseconds instead.
        const std::int64_t u = s.delayUs / unitUs;
        switch (s.action) {
        case KeyingAction::PttOn: break;
        case KeyingAction::KeyDown: out += (i == 1 ? "P" : "U") + std::to_string(i == 1 ? s.delayUs / 1000 : u) + " "; break;
        case KeyingAction::KeyUp: out += "D" + std::to_string(u) + " "; break;
        case KeyingAction::PttOff: out += "E" + std::to_string(u); break;
        }
    }
    return out;
}

TEST(KeyingPlan, ParisAtSeveralSpeedsAndGaps) {
    struct Row {
        const char* name;
        int speedIndex, gap, blank, lead;
        std::string text, units;
    } rows[] = {
        // P .--.  A .-  R .-.  I ..  S ...; the lead is in ms, the first character has no gap.
        {"20 WPM", 7, 3, 2, 0, "PARIS",
         "P1 D1 U1 D3 U1 D3 U1 D1 U3 D1 U1 D3 U3 D1 U1 D3 U1 D1 U3 D1 U1 D1 U3 D1 U1 D1 U1 D1 E1"},
        {"40 WPM, wide gaps, lead 50 ms", 19, 5, 4, 5, "I I",
         "P50 D1 U1 D1 U9 D1 U1 D1 E1"},
        {"8 WPM, word gap 5", 0, 3, 2, 0, "E E ", "P1 D1 U5 D1 E2"},
        {"characters without code add nothing", 7, 3, 2, 0, "E\x01" "E", "P1 D1 U3 D1 E1"},
        {"hyphen is the double dash", 7, 3, 2, 0, "-", "P1 D3 U1 D1 U1 D1 U1 D1 U1 D3 E1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        KeyingTiming t;
        t.speedIndex = r.speedIndex;
        t.charGap = static_cast<std::uint8_t>(r.gap);
        t.blankGap = static_cast<std::uint8_t>(r.blank);
        t.pttLeadTens = static_cast<std::uint8_t>(r.lead);
        const auto plan = KeyingPlanOf(Symbols(r.text), t);
        EXPECT_EQ(plan.front(), (KeyingStep{KeyingAction::PttOn, 0}));
        EXPECT_EQ(plan.back().action, KeyingAction::PttOff);
        // The plan is measured in unweighted units at the row's speed, so any weighting would show
        // as a changed count.
        EXPECT_EQ(Units(plan, CwUnitMicroseconds(r.speedIndex, 0, 10)), r.units);
    }
}

TEST(KeyingPlan, PlusShortensTheElementsOfItsWordOnly) {
    // The plan is six steps: PttOn, key down and up for the weighted E, key down and up for the
    // plain E, then PttOff.
    KeyingTiming t;  // 20 WPM, 52 ms
    t.weightPercent = 25;
    std::vector<SendSymbol> s = Symbols("E", 1);
    s.push_back({' ', 0});
    s.push_back({'E', 0});
    const auto plan = KeyingPlanOf(s, t);
    ASSERT_EQ(plan.size(), 6u);
    // The weighted dot lasts 52 ms / 1.25 = 41.6 ms.
    EXPECT_EQ(plan[2].delayUs, 41'600);             // the fast dot
    EXPECT_EQ(plan[3].delayUs, 2 * 52'000 + 3 * 52'000);  // blank gap and character gap at normal speed
    EXPECT_EQ(plan[4].delayUs, 52'000);
}

TEST(MorseTable, CharactersAndWhatIsNotSent) {
    EXPECT_EQ(MorseOf('A'), ".-");
    EXPECT_EQ(MorseOf('0'), "-----");
    EXPECT_EQ(MorseOf('?'), "..--..");
    EXPECT_EQ(MorseOf('@'), ".--.-.");
    EXPECT_EQ(MorseOf(static_cast<char>(214)), "---.");
    EXPECT_EQ(MorseOf('a'), "");  // upper case only: the reader folds
    EXPECT_EQ(MorseOf('!'), "");
    EXPECT_EQ(MorseOf(' '), "");
}

}  // namespace
}  // namespace orvane
