// The exchange checks of the national and German contests and of the smaller world-wide ones:
// districts, provinces, counties, oblasts and DOKs with their lists and messages.
#include <gtest/gtest.h>

#include <string>

#include "ExchangeCheckFixture.h"

namespace orvane {
namespace {

using namespace exchangetest;

// One QSO run in CW; the phase defaults to the exchange phase and the sent text to empty, so a row
// needs those two fields only for the log phase or a sent exchange.
struct Row {
    const char* contest;
    const char* own;
    CountryResult ownEntity;
    const char* call;
    CountryResult worked;
    int band;
    const char* rcvd;
    Expect expect;
    int phase = kPhaseExchange;
    const char* sent = "";
};

// A fresh Check for each row, so no multiplier or message carries over between rows; the label
// names contest, call, received text and phase, so a failure points to its row.
void RunRows(std::initializer_list<Row> rows) {
    for (const Row& c : rows) {
        Check check(c.contest, c.own, c.ownEntity);
        check.qso(c.call, c.band, kCw, c.rcvd, c.sent).run(c.worked, c.phase);
        ExpectResult(check, c.expect, std::string(c.contest) + " " + c.call + " '" + c.rcvd + "' phase " +
                                          std::to_string(c.phase));
    }
}

// Entities shared by the rows; none has a zone, and only on and yo carry a WPX prefix, so contests
// that count prefixes see ON4 and YO5 and nothing for the others.
const CountryResult dl = Entity("DL", kEu), w = Entity("W", kNa), ja = Entity("JA", kAs), ua = Entity("UA", kEu),
                    ua9 = Entity("UA9", kAs), on = Entity("ON", kEu, {}, {}, "ON4"), ur = Entity("UR", kEu),
                    ea = Entity("EA", kEu), pa = Entity("PA", kEu), i = Entity("I", kEu), sp = Entity("SP", kEu),
                    ok = Entity("OK", kEu), om = Entity("OM", kEu), ha = Entity("HA", kEu), f = Entity("F", kEu),
                    yo = Entity("YO", kEu, {}, {}, "YO5"), oe = Entity("OE", kEu), hb = Entity("HB", kEu);

// Takes the entity by value, so the shared entity keeps its empty area digit and only the copy
// carries the digit the PACC and OK-OM checks read.
CountryResult WithArea(CountryResult r, char digit) {
    r.areaDigit = digit;
    return r;
}

// Russian districts: MO12, MO-12 and MO12345 all give MO-12 (digits past the second dropped),
// while MO1 and M012 (zero for the letter O) give no multiplier but keep the 10 points. A
// non-Russian station worked from DL gets 0 points, with a different text in the log phase. From
// UA, a DL serial puts DL in multiplier 2 with 3 points, and a non-numeric serial keeps both.
// Russian DX: an unknown continent 0 scores as another continent, 5 points.
TEST(ExchangeCheckNational, RussianAndUkrainian) {
    RunRows({
        {"Russian Districts Award", "DL1ABC", dl, "UA3ABC", ua, k20, "MO12", {"", "MO-12", "", 10}},
        {"Russian Districts Award", "DL1ABC", dl, "UA3ABC", ua, k20, "MO-12", {"", "MO-12", "", 10}},
        {"Russian Districts Award", "DL1ABC", dl, "UA3ABC", ua, k20, "MO12345", {"", "MO-12", "", 10}},
        {"Russian Districts Award", "DL1ABC", dl, "UA3ABC", ua, k20, "MO1", {"", "", "", 10}},
        {"Russian Districts Award", "DL1ABC", dl, "UA3ABC", ua, k20, "M012", {"", "", "", 10}},
        {"Russian Districts Award", "DL1ABC", dl, "OK1ABC", ok, k20, "001", {"Wrong country (not Russia)", "", "", 0}},
        {"Russian Districts Award", "DL1ABC", dl, "OK1ABC", ok, k20, "001", {"Country/RDA missing.", "", "", 0}, kPhaseLog},
        {"Russian Districts Award", "UA3ABC", ua, "DL1ABC", dl, k20, "001", {"", "", "DL", 3}},
        {"Russian Districts Award", "UA3ABC", ua, "DL1ABC", dl, k20, "X1", {"Wrong rcvd number (not figure).", "", "DL", 3}},
        {"Russian Districts Award", "UA3ABC", ua, "UA9ABC", ua9, k20, "SV-12", {"", "SV-12", "", 2}},
        {"Russian DX", "DL1ABC", dl, "UA3ABC", ua, k20, "MA", {"", "UA", "MA", 10}},
        {"Russian DX", "DL1ABC", dl, "UA3ABC", ua, k20, "001", {"", "UA", "", 10}},
        {"Russian DX", "DL1ABC", dl, "DL2ABC", dl, k20, "001", {"", "DL", "", 2}},
        {"Russian DX", "DL1ABC", dl, "X1ABC", Entity("XX", 0), k20, "001", {"", "XX", "", 5}},  // unknown: another continent
        {"Russian DX", "UA3ABC", ua, "UA2ABC", Entity("UA2", kEu), k20, "KA", {"", "UA2", "KA", 2}},
        {"Russian DX", "UA3ABC", ua, "OK1ABC", ok, k20, "001", {"", "OK", "", 3}},
        {"Ukrainian DX", "DL1ABC", dl, "UR5ABC", ur, k20, "KI", {"", "UR", "KI", 10}},
        {"Ukrainian DX", "DL1ABC", dl, "UR5ABC", ur, k20, "XX", {"Unknown UR oblast code.", "UR", "", 10}},
        {"Ukrainian DX", "DL1ABC", dl, "JA1ABC", ja, k20, "001", {"", "JA", "", 3}},
    });
    // The log phase also fills the award fields: award1 names the award, and count1 holds the
    // district in the same normalised MO-12 form as the multiplier.
    Check award("Russian Districts Award", "DL1ABC", dl);
    award.qso("UA3ABC", k20, kCw, "MO12").run(ua, kPhaseLog);
    EXPECT_EQ(award.r.award1.str(), "RDA");
    EXPECT_EQ(award.r.count1.str(), "MO-12");
}

// From DL, UBA rejects an unknown province with a text listing the valid ones and 0 points, and in
// the log phase only "QSO incomplete.". King of Spain scores EA 5 on 40 m against 2 on 20 m, and a
// wrong province keeps the points but drops the multiplier. PACC takes W3 from the area digit. ARI
// maps ROMA to RM and PU to PS. SP DX keeps an unknown voivodeship Q as multiplier but drops a
// rejected KR, and gives 0 points for SP to SP. REF gives FG department 97 15 points. YO keeps BU
// as multiplier despite its message.
TEST(ExchangeCheckNational, ProvincesAndCounties) {
    RunRows({
        {"UBA-DX", "DL1ABC", dl, "ON4ABC", on, k20, "001AN", {"", "ON4", "AN", 10}},
        {"UBA-DX", "DL1ABC", dl, "ON4ABC", on, k20, "001XX",
         {"Wrong province: Not AN BW HT LB LG LU NM BR OV VB WV.", "ON4", "", 0}},
        {"UBA-DX", "DL1ABC", dl, "ON4ABC", on, k20, "001XX", {"QSO incomplete.", "ON4", "", 0}, kPhaseLog},
        {"UBA-DX", "W1ABC", w, "DL1ABC", dl, k20, "001", {"", "DL", "", 3}},
        {"UBA-DX", "DL1ABC", dl, "JA1ABC", ja, k20, "001", {"", "", "", 1}},
        {"King of Spain", "DL1ABC", dl, "EA5ABC", ea, k40, "V", {"", "V", "", 5}},
        {"King of Spain", "DL1ABC", dl, "EA5ABC", ea, k20, "V", {"", "V", "", 2}},
        {"King of Spain", "DL1ABC", dl, "EA5ABC", ea, k20, "M", {"Wrong province (not A AB CS MU V).", "", "", 2}},
        {"King of Spain", "DL1ABC", dl, "OK1ABC", ok, k40, "001", {"", "", "OK", 3}},
        {"King of Spain", "EA5ABC", ea, "W1ABC", w, k20, "001", {"", "", "W", 4}},
        {"PACC", "DL1ABC", dl, "PA3ABC", pa, k20, "NH", {"", "NH", "", 1}},
        {"PACC", "DL1ABC", dl, "PA3ABC", pa, k20, "XY", {"Wrong province.", "", "", 1}},
        {"PACC", "DL1ABC", dl, "OK1ABC", ok, k20, "001", {"Wrong country (not PA).", "", "", 0}},
        {"PACC", "PA3ABC", pa, "W3ABC", WithArea(w, '3'), k20, "001", {"", "W3", "", 1}},
        {"PACC", "PA3ABC", pa, "OK1ABC", ok, k20, "001", {"", "OK", "", 1}},
        {"ARI International DX", "DL1ABC", dl, "IK2ABC", i, k20, "MI", {"", "", "MI", 10}},
        {"ARI International DX", "DL1ABC", dl, "IK2ABC", i, k20, "TO",
         {"Wrong province (not BG BS CO CR LC LO MB MI MN PV SO VA).", "", "", 10}},
        {"ARI International DX", "DL1ABC", dl, "IK0ABC", i, k20, "ROMA", {"", "", "RM", 10}},
        {"ARI International DX", "DL1ABC", dl, "IX1ABC", i, k20, "AO", {"", "", "AO", 10}},
        {"ARI International DX", "DL1ABC", dl, "IK6ABC", i, k20, "PU", {"", "", "PS", 10}},
        {"ARI International DX", "DL1ABC", dl, "OK1ABC", ok, k20, "001", {"", "OK", "", 1}},
        {"ARI International DX", "DL1ABC", dl, "DL2ABC", dl, k20, "001", {"", "DL", "", 0}},
        {"SP DX", "DL1ABC", dl, "SP5ABC", sp, k20, "K", {"", "K", "", 3}},
        {"SP DX", "DL1ABC", dl, "SP5ABC", sp, k20, "Q", {"Unknown voivodeship.", "Q", "", 3}},
        {"SP DX", "DL1ABC", dl, "SP5ABC", sp, k20, "KR", {"Voivodeship wrong.", "", "", 3}},
        {"SP DX", "DL1ABC", dl, "SP5ABC", sp, k20, "KR", {"Multiplier missing.", "", "", 3}, kPhaseLog},
        {"SP DX", "DL1ABC", dl, "OK1ABC", ok, k20, "K", {"Wrong country (not SP).", "", "", 0}},
        {"SP DX", "SP5ABC", sp, "SP6ABC", sp, k20, "001", {"Contacts with SP do not count.", "SP", "", 0}},
        {"SP DX", "SP5ABC", sp, "SP6ABC", sp, k20, "001", {"Country unclear.", "SP", "", 0}, kPhaseLog},
        {"SP DX", "SP5ABC", sp, "W1ABC", w, k20, "001", {"", "W", "", 3}},
        {"Hungarian DX", "DL1ABC", dl, "HA5ABC", ha, k20, "BP", {"", "BP", "", 6}},
        {"Hungarian DX", "DL1ABC", dl, "HA5ABC", ha, k20, "XX", {"Unknown HA country code.", "XX", "", 6}},
        {"Hungarian DX", "HA5ABC", ha, "W1ABC", w, k20, "001", {"", "W", "", 5}},
        {"REF (Francais)", "DL1ABC", dl, "F5ABC", f, k20, "75", {"", "75", "", 1}},
        {"REF (Francais)", "DL1ABC", dl, "F5ABC", f, k20, "AB", {"Wrong department number", "", "", 1}},
        {"REF (Francais)", "DL1ABC", dl, "OK1ABC", ok, k20, "001", {"Wrong country (not French).", "", "", 0}},
        {"REF (Francais)", "F5ABC", f, "W1ABC", w, k20, "001", {"", "", "W", 2}},
        {"REF (Francais)", "F5ABC", f, "FG5ABC", Entity("FG", kNa), k20, "97", {"", "97", "", 15}},
        {"YO DX HF", "DL1ABC", dl, "YO5ABC", yo, k20, "CJ", {"", "", "CJ", 8}},
        {"YO DX HF", "DL1ABC", dl, "YO5ABC", yo, k20, "BU", {"Wrong district.", "", "BU", 8}},
        {"YO DX HF", "DL1ABC", dl, "DL2ABC", dl, k20, "001", {"", "DL", "", 1}},
        {"JAPAN International DX", "DL1ABC", dl, "JA1ABC", ja, k160, "13", {"", "13", "", 4}},
        {"JAPAN International DX", "DL1ABC", dl, "JA1ABC", ja, k20, "51", {"", "", "", 1}},
        {"JAPAN International DX", "DL1ABC", dl, "OK1ABC", ok, k20, "13", {"Wrong country (not JA/JD).", "", "", 0}},
        {"JAPAN International DX", "JA1ABC", ja, "JA2ABC", ja, k20, "25", {"Wrong country (JA/JD).", "", "", 0}},
        {"JAPAN International DX", "JA1ABC", ja, "DL1ABC", Entity("DL", kEu, {14}), k80, "14", {"", "DL", "14", 2}},
    });
}

// The district follows the serial or stands alone. OK-OM keeps even unknown or uncertain districts
// as multiplier, and the list checked depends on the area digit: OM0 flags TRN while OM3 accepts
// it. In the Austrian contest a single letter after the serial gives no district, and only the log
// phase complains. Helvetia reports a missing canton only in the log phase, but flags a wrong one
// in the exchange phase while keeping it.
TEST(ExchangeCheckNational, DistrictsTypedAfterTheSerial) {
    // The area digit selects the district list: ok1 and om0 are checked against lists, om3 against
    // none.
    CountryResult ok1 = WithArea(ok, '1'), om0 = WithArea(om, '0'), om3 = WithArea(om, '3');
    RunRows({
        {"OK-OM DX", "DL1ABC", dl, "OK1ABC", ok1, k20, "APA", {"", "APA", "", 1}},
        {"OK-OM DX", "DL1ABC", dl, "OK1ABC", ok1, k20, "GBL", {"District uncertain", "GBL", "", 1}},
        {"OK-OM DX", "DL1ABC", dl, "OK1ABC", ok1, k20, "ZZZ", {"Unknown district.", "ZZZ", "", 1}},
        {"OK-OM DX", "DL1ABC", dl, "OM0ABC", om0, k20, "PRE", {"", "PRE", "", 1}},
        {"OK-OM DX", "DL1ABC", dl, "OM0ABC", om0, k20, "TRN", {"District uncertain", "TRN", "", 1}},
        {"OK-OM DX", "DL1ABC", dl, "OM3ABC", om3, k20, "TRN", {"", "TRN", "", 1}},  // region 3 has no list
        {"OK-OM DX", "W1ABC", w, "OK1ABC", ok1, k20, "APA", {"", "APA", "", 3}},
        {"OK-OM DX", "DL1ABC", dl, "SP1ABC", sp, k20, "APA", {"Wrong country (not OK/OM).", "", "", 1}},
        {"OK-OM DX", "OK1ABC", ok, "W1AW", Entity("W", kNa, {}, {}, "W1"), k20, "001", {"", "W1", "", 3}},
        {"All Austrian 160m", "DL1ABC", dl, "OE1ABC", oe, k160, "005WU", {"", "OE", "WU", 1}},
        {"All Austrian 160m", "DL1ABC", dl, "OE1ABC", oe, k160, "005XQ", {"Wrong district.", "OE", "XQ", 1}},
        {"All Austrian 160m", "DL1ABC", dl, "OE1ABC", oe, k160, "005W", {"", "OE", "", 1}},
        {"All Austrian 160m", "DL1ABC", dl, "OE1ABC", oe, k160, "005W", {"OE district missing.", "OE", "", 1}, kPhaseLog},
        {"All Austrian 160m", "DL1ABC", dl, "OK1ABC", ok, k160, "5X", {"Wrong rcvd number (not figure).", "OK", "", 1}},
        {"Helvetia", "DL1ABC", dl, "HB9ABC", hb, k20, "005ZH", {"", "ZH", "", 3}},
        {"Helvetia", "DL1ABC", dl, "HB9ABC", hb, k20, "005XY", {"Wrong canton.", "XY", "", 3}},
        {"Helvetia", "DL1ABC", dl, "HB9ABC", hb, k20, "005", {"HB canton missing.", "", "", 3}, kPhaseLog},
        {"Helvetia", "DL1ABC", dl, "OK1ABC", ok, k20, "005", {"Wrong country (not HB).", "", "", 0}},
        {"Helvetia", "HB9ABC", hb, "W1ABC", w, k20, "005", {"", "", "W", 3}},
        {"Helvetia", "HB9ABC", hb, "OK1ABC", ok, k20, "5A", {"Wrong rcvd number (not figure).", "", "OK", 1}},
    });
}

// WAG takes the DOK letter F from 005F12. The Christmas contest keeps BO1 with a warning about
// letter O against figure 0. DARC 10m splits 0X5B01 after its leading digits into serial 0 and DOK
// X5B01, but rejects X5B01 with no serial. HSW accepts DN after a serial of one figure, ignores
// DOKs outside H and H0, and rejects H0123 as too long. Mecklenburg-Vorpommern scores by the own
// sent DOK: V12 gives 3 points, B01 gives 1, and B01 to B01 is "Not MVP.".
TEST(ExchangeCheckNational, GermanDoks) {
    // Carries WPX prefix DL1, which the Christmas contest shows as multiplier 1 where the plain dl
    // shows the entity.
    const CountryResult dl1 = Entity("DL", kEu, {}, {}, "DL1");
    RunRows({
        {"WAG - Worked All Germany", "W1ABC", w, "DL1ABC", dl, k20, "005F12", {"", "F", "", 3}},
        {"WAG - Worked All Germany", "W1ABC", w, "OK1ABC", ok, k20, "005", {"Wrong country (not DL)", "", "", 0}},
        {"WAG - Worked All Germany", "W1ABC", w, "OK1ABC", ok, k20, "005", {"DOK letter missing.", "", "", 0}, kPhaseLog},
        {"WAG - Worked All Germany", "DL1ABC", dl, "W1ABC", w, k20, "12", {"", "W", "", 5}},
        {"WAG - Worked All Germany", "DL1ABC", dl, "W1ABC", w, k20, "AB", {"Wrong rcvd number (not figure).", "W", "", 5}},
        {"WAG - Worked All Germany", "DL1ABC", dl, "DL2ABC", dl, k20, "F12", {"", "DL", "", 1}},
        {"DARC Weihnachtswettbewerb", "DL1ABC", dl, "DL2ABC", dl1, k80, "B01", {"", "DL1", "B01", 1}},
        {"DARC Weihnachtswettbewerb", "DL1ABC", dl, "DL2ABC", dl1, k80, "BO1",
         {"Wrong rcvd DOK, check figure 0 - letter O.", "DL1", "BO1", 1}},
        {"DARC Weihnachtswettbewerb", "DL1ABC", dl, "DL2ABC", dl1, k80, "1", {"Missing rcvd number.", "DL1", "", 1}, kPhaseLog},
        {"DARC Weihnachtswettbewerb", "DL1ABC", dl, "DL2ABC", dl1, k20, "B01", {"Wrong band: Not 80 or 40m.", "", "", 0}},
        {"DARC 10m", "DL1ABC", dl, "DL2ABC", dl, k10, "005B01", {"", "DL", "B01", 1}},
        {"DARC 10m", "DL1ABC", dl, "DL2ABC", dl, k10, "005123", {"Wrong rcvd DOK (no letter).", "DL", "", 1}},
        {"DARC 10m", "DL1ABC", dl, "DL2ABC", dl, k10, "0X5B01", {"", "DL", "X5B01", 1}},
        {"DARC 10m", "DL1ABC", dl, "DL2ABC", dl, k10, "X5B01", {"Missing serial number.", "DL", "", 1}},
        {"DARC 10m", "DL1ABC", dl, "OK1ABC", ok, k10, "5X", {"Wrong rcvd number (not figure).", "OK", "", 1}},
        {"DARC 10m", "DL1ABC", dl, "OK1ABC", ok, k20, "5", {"Wrong band: Not 10m.", "", "", 0}},
        {"Brandenburg-Berlin", "DL1ABC", dl, "DL2ABC", dl, k80, "Y21", {"", "Y21", "", 3}},
        {"Brandenburg-Berlin", "DL1ABC", dl, "DL2ABC", dl, k80, "BLN", {"", "BLN", "", 3}},
        {"Brandenburg-Berlin", "DL1ABC", dl, "DL2ABC", dl, k80, "A01", {"", "", "", 1}},
        {"Brandenburg-Berlin", "DL1ABC", dl, "OK1ABC", ok, k80, "Y21", {"", "", "", 1}},
        {"Brandenburg-Berlin", "DL1ABC", dl, "DL2ABC", dl, k20, "Y21", {"Wrong band.", "", "", 0}},
        {"Thueringen", "DL1ABC", dl, "DL2ABC", dl, k80, "X12", {"", "X12", "", 1}},
        {"Thueringen", "DL1ABC", dl, "DL2ABC", dl, k80, "THR1", {"", "THR", "", 1}},
        {"Thueringen", "DL1ABC", dl, "DL2ABC", dl, k40, "X12", {"Wrong band.", "", "", 0}},
        {"HSW Aktivitaetswettbewerb", "DL1ABC", dl, "DL2ABC", dl, k80, "005H01", {"", "H01", "", 1}},
        {"HSW Aktivitaetswettbewerb", "DL1ABC", dl, "DL2ABC", dl, k80, "005A01", {"", "", "", 1}},
        {"HSW Aktivitaetswettbewerb", "DL1ABC", dl, "DL2ABC", dl, k80, "005H0", {"", "", "", 1}},
        {"HSW Aktivitaetswettbewerb", "DL1ABC", dl, "DL2ABC", dl, k80, "005HO1",
         {"Wrong rcvd DOK, check figure 0 - letter O.", "", "", 1}},
        {"HSW Aktivitaetswettbewerb", "DL1ABC", dl, "DL2ABC", dl, k80, "005H0123", {"Wrong rcvd DOK, too long.", "", "", 1}},
        {"HSW Aktivitaetswettbewerb", "DL1ABC", dl, "DL2ABC", dl, k80, "X05DN", {"Wrong rcvd number (not figure).", "", "", 1}},
        {"HSW Aktivitaetswettbewerb", "DL1ABC", dl, "DL2ABC", dl, k80, "5DN", {"", "DN", "", 1}},
        {"Mecklenburg-Vorpommern HF", "DL1ABC", dl, "DL2ABC", dl, k80, "V05", {"", "V05", "", 3}, kPhaseExchange, "V12/00012"},
        {"Mecklenburg-Vorpommern HF", "DL1ABC", dl, "OK1ABC", ok, k80, "001", {"", "", "OK", 1}, kPhaseExchange, "V12/00012"},
        {"Mecklenburg-Vorpommern HF", "DL1ABC", dl, "DL2ABC", dl, k80, "V05", {"", "V05", "", 1}, kPhaseExchange, "B01/00012"},
        {"Mecklenburg-Vorpommern HF", "DL1ABC", dl, "DL2ABC", dl, k80, "B01", {"Not MVP.", "", "", 0}, kPhaseExchange, "B01/00012"},
        {"Mecklenburg-Vorpommern HF", "DL1ABC", dl, "DL2ABC", dl, k40, "V05", {"Wrong band.", "", "", 0}},
    });
    // In the start phase the two Mecklenburg-Vorpommern contests only write the pattern of the
    // sent exchange; the HF one adds a serial part after the slash.
    Check sent("Mecklenburg-Vorpommern VHF", "DL1ABC", dl);
    EXPECT_EQ(sent.run(dl, kPhaseStart).r.sentNr.str(), "XXX");
    Check hf("Mecklenburg-Vorpommern HF", "DL1ABC", dl);
    EXPECT_EQ(hf.run(dl, kPhaseStart).r.sentNr.str(), "XXX/NNNNN");
}

// GACW drops the zone multiplier and gives 0 points for a wrong zone but keeps the entity, and DL
// to DL scores 0. OK DX RTTY puts the OK call itself in multiplier 2 and scores JA 6 on 40 m but 2
// on 20 m, even with a wrong zone. LZ DX counts the ITU zone, and an LZ station sending a figure
// scores 0. TOPS doubles 4 to 8 when the own sent text carries /PRO. Funkertag counts 95 as a
// multiplier with 5 points and 9 as none with 3.
TEST(ExchangeCheckNational, SmallerWorldWideContests) {
    const CountryResult ownDl = Entity("DL", kEu, {14}, {28});
    RunRows({
        {"GACW", "DL1ABC", ownDl, "LU1ABC", Entity("LU", kSa, {13}), k20, "13", {"", "LU", "13", 5}},
        {"GACW", "DL1ABC", ownDl, "LU1ABC", Entity("LU", kSa, {13}), k20, "14", {"Wrong CQ zone.", "LU", "", 0}},
        {"GACW", "DL1ABC", ownDl, "DL2ABC", ownDl, k20, "14", {"", "DL", "14", 0}},
        {"GACW", "DL1ABC", ownDl, "JA1ABC", Entity("JA", kAs, {25}), k20, "25", {"", "JA", "25", 3}},
        {"OK DX RTTY", "DL1ABC", ownDl, "OK1ABC", Entity("OK", kEu, {15}), k80, "15", {"", "OK", "OK1ABC", 3}},
        {"OK DX RTTY", "DL1ABC", ownDl, "JA1ABC", Entity("JA", kAs, {25}), k40, "25", {"", "JA", "", 6}},
        {"OK DX RTTY", "DL1ABC", ownDl, "JA1ABC", Entity("JA", kAs, {25}), k20, "5", {"Wrong CQ zone.", "JA", "", 2}},
        {"LZ DX", "DL1ABC", ownDl, "JA1ABC", Entity("JA", kAs, {}, {45}), k20, "45", {"", "45", "", 3}},
        {"LZ DX", "DL1ABC", ownDl, "LZ1ABC", Entity("LZ", kEu), k20, "SO", {"", "", "SO", 10}},
        {"LZ DX", "DL1ABC", ownDl, "LZ1ABC", Entity("LZ", kEu), k20, "1", {"", "", "", 0}},
        {"YU DX LOWER", "DL1ABC", ownDl, "YU1ABC", Entity("YU", kEu, {}, {28}), k80, "28", {"", "28", "YU", 2}},
        {"YU DX LOWER", "DL1ABC", ownDl, "YU1ABC", Entity("YU", kEu, {}, {28}), k20, "28",
         {"Wrong band (not 1.8...7 MHz).", "28", "YU", 2}, kPhaseLog},
        {"YU DX UPPER", "YU1ABC", Entity("YU", kEu), "4O3A", Entity("4O", kEu, {}, {28}), k20, "28", {"", "28", "4O", 1}},
        {"TOPS Activity", "DL1ABC", ownDl, "G3ABC", Entity("G", kEu, {}, {}, "G3"), k80, "005/TOPS", {"", "G3", "", 4}},
        {"TOPS Activity", "DL1ABC", ownDl, "G3ABC", Entity("G", kEu, {}, {}, "G3"), k80, "005/TOPS",
         {"", "G3", "", 8}, kPhaseExchange, "001/PRO"},
        {"TOPS Activity", "DL1ABC", ownDl, "K1ABC/MM", Entity("W", kNa, {}, {}, "K1"), k80, "005", {"", "K1", "", 6}},
        {"BARTG HF RTTY", "DL1ABC", ownDl, "W1ABC", Entity("W", kNa), k20, "005", {"", "W", "", 1}},
        {"TARA RTTY Melee", "DL1ABC", ownDl, "W1ABC", Entity("W", kNa), k20, "MA", {"", "", "MA", 1}},
        {"TARA RTTY Melee", "DL1ABC", ownDl, "DL2ABC", ownDl, k20, "001", {"", "DL", "", 1}},
        {"Funkertag QSO-Party", "DL1ABC", ownDl, "DN1ABC", ownDl, k80, "95", {"", "95", "", 5}},
        {"Funkertag QSO-Party", "DL1ABC", ownDl, "DL2ABC", ownDl, k80, "9", {"", "", "", 3}},
    });
    // Bartg: the call area of W, VE, VK and JA counts as multiplier 2.
    CountryResult w1 = Entity("W", kNa);
    // BARTG reads the call area from callPart, not from the call sign in the record.
    w1.callPart = "W1ABC";
    Check bartg("BARTG HF RTTY", "DL1ABC", ownDl);
    bartg.qso("W1ABC", k20, kRtty, "005").run(w1);
    EXPECT_EQ(bartg.r.contMult2.str(), "W1");
    // Ten-Ten: name and QTH are needed.
    Check ten("Ten Ten Intern.", "DL1ABC", ownDl);
    // The same Check is reused, so name and QTH set afterwards stay in r: without them 0 points,
    // with both 2, and with an empty received number 1.
    ten.qso("W1ABC", k10, kSsb, "1234").run(w1);
    EXPECT_EQ(ten.r.points, 0);
    ten.r.name = "JOE";
    ten.r.qth = "BOSTON";
    EXPECT_EQ(ten.run(w1).r.points, 2);
    ten.r.rcvdNr = "";
    EXPECT_EQ(ten.run(w1).r.points, 1);
}

// A KH6 entity on continent 6 still counts as a W/VE section. From the W side a DX entity goes to
// multiplier 2 with 5 points and an empty exchange, and any band but 160 m scores 0.
TEST(ExchangeCheckNational, Arrl160) {
    RunRows({
        {"ARRL 160m", "DL1ABC", dl, "W1ABC", w, k160, "EMA", {"", "EMA", "", 2}},
        {"ARRL 160m", "DL1ABC", dl, "KH6ABC", Entity("KH6", 6), k160, "PAC", {"", "PAC", "", 2}},
        {"ARRL 160m", "DL1ABC", dl, "OK1ABC", ok, k160, "001", {"Wrong country (not W/VE/K..).", "", "", 0}},
        {"ARRL 160m", "DL1ABC", dl, "OK1ABC", ok, k160, "001", {"Multiplier undefined.", "", "", 0}, kPhaseLog},
        {"ARRL 160m", "K1AR", w, "VE3ABC", Entity("VE", kNa), k160, "ON", {"", "ON", "", 2}},
        {"ARRL 160m", "K1AR", w, "DL1ABC", dl, k160, "", {"", "", "DL", 5}},
        {"ARRL 160m", "K1AR", w, "DL1ABC", dl, k80, "", {"Wrong band: Not 160m.", "", "", 0}},
    });
}

// Phase 1 takes an earlier exchange of the call over only into an empty field, and only one
// that passes the contest's check; what the operator typed stays.
TEST(ExchangeCheckNational, KnownExchangeNeverOverwritesTypedText) {
    // Typed is the received text before phase 1 and after is what rcvdNr must hold afterwards;
    // each known pairs a text with its validity flag.
    struct Case {
        const char* contest;
        CountryResult worked;
        const char* typed;
        KnownExchange known;
        const char* after;
    } const cases[] = {
        {"CQ World Wide 160-meter", w, "", {"MA", true}, "MA"},
        {"CQ World Wide 160-meter", w, "", {"XQ", true}, ""},        // no state: not taken
        {"CQ World Wide 160-meter", w, "NY", {"MA", true}, "NY"},    // typed stays
        {"CQ World Wide 160-meter", w, "", {"MA", false}, ""},       // not valid
        {"CQ World Wide 160-meter", dl, "", {"", false}, "DL"},      // the entity proposed
        {"ARRL International DX", Entity("VE", kNa), "", {"BC", true}, "BC"},
        {"Ukrainian DX", ur, "", {"KI", true}, "KI"},
        {"Helvetia", hb, "", {"012ZH", true}, "ZH"},                 // the canton of a known serial+canton
    };
    // The call X1ABC stays the same in every case, so only the worked entity and the known
    // exchange decide what is taken over.
    for (const Case& c : cases) {
        Check check(c.contest, "DL1ABC", dl);
        check.qso("X1ABC", k160, kCw, c.typed).run(c.worked, kPhaseCall, c.known);
        EXPECT_EQ(check.r.rcvdNr.str(), c.after) << c.contest << " " << c.typed << " " << c.known.text;
    }
    // Phase 2 takes nothing over.
    Check later("CQ World Wide 160-meter", "DL1ABC", dl);
    later.qso("W1ABC", k160, kCw, "").run(w, kPhaseExchange, {"MA", true});
    EXPECT_EQ(later.r.rcvdNr.str(), "");
}

TEST(ExchangeCheckNational, LocatorContests) {
    // Stew Perry scores by distance from the own position, so the locator and positionKnown are
    // set along with latitude and longitude.
    Check stew("Stew Perry Topband Distance Challenge", "K3LR", Entity("W", kNa));
    stew.ctx.own.locator = "EN91SE";
    stew.ctx.own.positionKnown = true;
    stew.ctx.own.latitude = 4118;
    stew.ctx.own.longitude = -8046;
    // The start phase sends only the first four characters of the own six-character locator.
    EXPECT_EQ(stew.run(Entity("W", kNa), kPhaseStart).r.sentNr.str(), "EN91");
    // The received four-character square is stored in r.locator; the range of 13 to 14 points
    // allows for rounding of the distance.
    stew.qso("DL1ABC", k160, kCw, "JO62").run(Entity("DL", kEu));
    EXPECT_GE(stew.r.points, 13);  // about 6,600 km: 6,600 / 500 + 1
    EXPECT_LE(stew.r.points, 14);
    EXPECT_EQ(stew.r.locator.str(), "JO62");
    stew.qso("DL1ABC", k160, kCw, "XX99").run(Entity("DL", kEu), kPhaseLog);
    EXPECT_EQ(stew.message, "Locator invalid.");

    // SSA sends a two-digit serial followed by the full own locator.
    Check ssa("SSA Monthly HF (SM)", "SM5ABC", Entity("SM", kEu));
    ssa.ctx.own.locator = "JO89AB";
    EXPECT_EQ(ssa.run(Entity("SM", kEu), kPhaseStart).r.sentNr.str(), "01JO89AB");
    // The multiplier is the first four characters of the received locator after its two-digit
    // serial, and the own square JO89 gives none.
    ssa.qso("SM6ABC", k80, kCw, "05JO67XX").run(Entity("SM", kEu));
    ExpectResult(ssa, {"", "JO67", "", 2}, "other square");
    ssa.qso("SM6ABC", k80, kCw, "05JO89XX").run(Entity("SM", kEu));
    ExpectResult(ssa, {"", "", "", 2}, "own square");
    ssa.qso("SM6ABC", k20, kCw, "05JO67XX").run(Entity("SM", kEu));
    ExpectResult(ssa, {"Wrong band (not 80m or 40m).", "", "", 0}, "20 m");
    // In the log phase a station outside SM is invalid outright: no multipliers, 0 points.
    ssa.qso("DL6ABC", k80, kCw, "05JO67XX").run(Entity("DL", kEu), kPhaseLog);
    ExpectResult(ssa, {"QSO invalid.", "", "", 0}, "not SM");
}

}  // namespace
}  // namespace orvane
