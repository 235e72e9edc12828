// The exchange checks of the contests: the received exchange, the multipliers and points each
// contest's rules give a QSO, the messages with their exact texts, and what Log then shows.
#include "contest/ExchangeCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

#include "ExchangeCheckFixture.h"
#include "contest/ExchangeRules.h"

namespace orvane {
namespace {

using namespace exchangetest;

// Points: own country in CW 0, the same continent (W to VE) 2, another continent 3. In RTTY a W or
// VE state or province goes to multiplier 1 marked with a leading *, and both NY04 and the
// Cabrillo order 05 MA are split into state and zone. The zone is written with two digits (4
// becomes 04) and must lie in the entity's set, unless the set is empty. Zone 41 is rejected
// outright. An empty text or 0 gives only the entity and 0 points, and a text that starts with a
// letter goes unchecked with 3 points.
TEST(ExchangeCheck, CqWorldWide) {
    const CountryResult ownW = Entity("W", kNa, {5}, {8});
    const CountryResult w = Entity("W", kNa, {3, 4, 5}, {6, 7, 8});
    const CountryResult ve = Entity("VE", kNa, {1, 2, 3, 4, 5}, {2, 3, 4, 9});
    const CountryResult dl = Entity("DL", kEu, {14}, {28});
    const CountryResult ea8 = Entity("EA8", kAf, {33}, {36});
    const CountryResult g = Entity("G", kEu, {14, 15});
    const CountryResult noZones = Entity("XX", kAs);
    // worked is a reference to the entities declared above, so each case shares their zone sets.
    struct Case {
        const char* what;
        const CountryResult& worked;
        int mode;
        const char* rcvd;
        Expect expect;
    } const cases[] = {
        {"own country in CW: 0 points, its entity and zone count", w, kCw, "4", {"", "W", "04", 0}},
        {"a zone outside the entity's", w, kCw, "14", {"Wrong CQ zone.", "W", "", 0}},
        {"own country in RTTY: 1 point", w, kRtty, "NY04", {"", "*NY", "04", 1}},
        {"W in RTTY with MA05", w, kRtty, "MA05", {"", "*MA", "05", 1}},
        {"W in RTTY as a Cabrillo entry writes it", w, kRtty, "05 MA", {"", "*MA", "05", 1}},
        {"VE in RTTY, province and zone", ve, kRtty, "ON04", {"", "*ON", "04", 2}},
        {"same continent in RTTY", ve, kRtty, "QC 05", {"", "*QC", "05", 2}},
        {"an unknown province in RTTY", ve, kRtty, "XX05", {"Wrong state.", "", "05", 2}},
        {"other continent", dl, kCw, "14", {"", "DL", "14", 3}},
        {"North America to North America is 2, as the sponsor counts", ve, kCw, "4", {"", "VE", "04", 2}},
        {"zone 41 is no zone", dl, kCw, "41", {"Wrong rcvd number (not zone).", "DL", "", 0}},
        {"zone 3 for an entity of zones 14 and 15", g, kCw, "3", {"Wrong CQ zone.", "G", "", 0}},
        {"an entity without zones takes any zone", noZones, kCw, "40", {"", "XX", "40", 3}},
        {"empty: nothing but the entity", ea8, kCw, "", {"", "EA8", "", 0}},
        {"0: nothing but the entity", ea8, kCw, "0", {"", "EA8", "", 0}},
        {"a text beginning with a letter is not checked", ea8, kCw, "A5", {"", "EA8", "", 3}},
    };
    // The own station is W in zone 5, so W and VE cases are same-country or same-continent
    // contacts.
    for (const Case& c : cases) {
        Check check("CQ World Wide DX", "K3LR", ownW);
        check.qso("X1X", k20, c.mode, c.rcvd).run(c.worked);
        ExpectResult(check, c.expect, c.what);
    }
    // Log checks the zone once more and keeps it; its message blocks.
    Check log("CQ World Wide DX", "K3LR", ownW);
    log.qso("DL1ABC", k20, kCw, "14").run(dl, kPhaseLog);
    EXPECT_EQ(log.message, "");
    EXPECT_EQ(log.r.cq, 14);
    EXPECT_EQ(log.r.points, 3);
    log.qso("G3ABC", k20, kCw, "3").run(g, kPhaseLog);
    EXPECT_EQ(log.message, "Wrong CQ zone.");
    // Phase 0: the own zone without a leading zero; none for an own entity without zones.
    Check start("CQ World Wide DX", "K3LR", ownW);
    EXPECT_EQ(start.run(dl, kPhaseStart).r.sentNr.str(), "5");
    Check unknown("CQ World Wide DX", "", CountryResult{});
    EXPECT_EQ(unknown.run(dl, kPhaseStart).r.sentNr.str(), "");
    // Phase 1 proposes the single zone of the entity, and leaves a typed one alone.
    Check propose("CQ World Wide DX", "K3LR", ownW);
    EXPECT_EQ(propose.qso("DL1ABC", k20, kCw, "").run(dl, kPhaseCall).r.rcvdNr.str(), "14");
    EXPECT_EQ(propose.qso("DL1ABC", k20, kCw, "15").run(dl, kPhaseCall).r.rcvdNr.str(), "15");
    EXPECT_EQ(propose.qso("G3ABC", k20, kCw, "").run(g, kPhaseCall).r.rcvdNr.str(), "");
}

// From W, 40 m and 80 m score double (VE 4 against 2, another continent 6 against 3). An
// own-country contact is 1 point in CW and in RTTY on every band. Multiplier 1 is always the
// worked entity's WPX prefix.
TEST(ExchangeCheck, CqWpxPointsByBandAndContinent) {
    const CountryResult ownW = Entity("W", kNa);
    struct Case {
        const char* what;
        CountryResult worked;
        int band, mode, points;
    } const cases[] = {
        {"W to VE on 40 m", Entity("VE", kNa, {}, {}, "VE3"), k40, kCw, 4},
        {"W to VE on 20 m", Entity("VE", kNa, {}, {}, "VE3"), k20, kCw, 2},
        {"other continent on 80 m", Entity("DL", kEu, {}, {}, "DL1"), k80, kSsb, 6},
        {"other continent on 15 m", Entity("DL", kEu, {}, {}, "DL1"), k15, kSsb, 3},
        {"own country in CW on 40 m", Entity("W", kNa, {}, {}, "K1"), k40, kCw, 1},
        {"own country in CW on 10 m", Entity("W", kNa, {}, {}, "K1"), k10, kCw, 1},
        {"same continent, other entity in RTTY on 40 m", Entity("XE", kNa, {}, {}, "XE1"), k40, kRtty, 4},
        {"own country in RTTY on 40 m: 1 on every band", Entity("W", kNa, {}, {}, "K1"), k40, kRtty, 1},
    };
    for (const Case& c : cases) {
        Check check("CQ World Wide WPX", "K9CT", ownW);
        check.qso("X1X", c.band, c.mode, "001").run(c.worked);
        EXPECT_EQ(check.r.points, c.points) << c.what;
        EXPECT_EQ(check.r.contMult1.str(), c.worked.wpxPrefix) << c.what;
    }
    // With no prefix the text depends on the phase: the exchange phase asks to check the call, the
    // log phase does not.
    Check none("CQ World Wide WPX", "K9CT", ownW);
    none.qso("QQQQ", k20, kCw, "001").run(Entity("", 0));
    EXPECT_EQ(none.message, "Prefix missing. Check call.");
    none.run(Entity("", 0), kPhaseLog);
    EXPECT_EQ(none.message, "Prefix missing.");
}

// From the DX side, phase 1 proposes a province from the VE call, ON for VE3, and fills multiplier
// and points at once. A DL station is refused with 0 points. TEX is normalised to TX in both
// multiplier and district, while an unknown XY is refused in the log phase.
TEST(ExchangeCheck, ArrlDxFromTheDxSide) {
    const CountryResult own = Entity("8P", kNa);
    Check ve("ARRL International DX", "8P5A", own);
    ve.qso("VE3XYZ", k20, kCw, "").run(Entity("VE", kNa), kPhaseCall);
    EXPECT_EQ(ve.r.rcvdNr.str(), "ON");
    EXPECT_EQ(ve.r.contMult1.str(), "ON");
    EXPECT_EQ(ve.r.points, 3);
    Check dl("ARRL International DX", "8P5A", own);
    dl.qso("DL1ABC", k20, kCw, "100").run(Entity("DL", kEu));
    EXPECT_EQ(dl.message, "Wrong country (not W/VE).");
    EXPECT_EQ(dl.r.points, 0);
    Check state("ARRL International DX", "8P5A", own);
    state.qso("W1AW", k20, kCw, "TEX").run(Entity("W", kNa), kPhaseLog);
    EXPECT_EQ(state.r.contMult1.str(), "TX");
    EXPECT_EQ(state.r.district.str(), "TX");
    state.qso("W1AW", k20, kCw, "XY").run(Entity("W", kNa), kPhaseLog);
    EXPECT_EQ(state.message, "Multiplier undefined.");
    // From the W/VE side W and VE do not count.
    Check w("ARRL International DX", "K1AR", Entity("W", kNa));
    w.qso("VE3XYZ", k20, kCw, "100").run(Entity("VE", kNa));
    EXPECT_EQ(w.message, "Wrong country.");
    EXPECT_EQ(w.r.points, 0);
    w.qso("DL1ABC", k20, kCw, "100").run(Entity("DL", kEu));
    EXPECT_EQ(w.r.contMult1.str(), "DL");
}

// Own ITU zone 27, with or without a leading zero: 1 point. A society name is itself the
// multiplier with 1 point; another zone on the same continent is 3, another continent 5, with the
// zone padded to 08. A zone outside the entity's set scores 0.
TEST(ExchangeCheck, IaruOwnZoneAndSocieties) {
    const CountryResult own = Entity("G", kEu, {14}, {27});
    struct Case {
        const char* what;
        CountryResult worked;
        const char* rcvd;
        Expect expect;
    } const cases[] = {
        {"own zone with a leading zero", Entity("F", kEu, {14}, {27}), "027", {"", "27", "", 1}},
        {"own zone without", Entity("F", kEu, {14}, {27}), "27", {"", "27", "", 1}},
        {"a society", Entity("DL", kEu), "DARC", {"", "DARC", "", 1}},
        {"same continent", Entity("DL", kEu, {14}, {28}), "28", {"", "28", "", 3}},
        {"other continent", Entity("W", kNa, {5}, {8}), "8", {"", "08", "", 5}},
        {"wrong zone", Entity("W", kNa, {5}, {8}), "9", {"Wrong ITU zone.", "", "", 0}},
    };
    for (const Case& c : cases) {
        Check check("IARU HF World Championship", "GB9WR", own);
        check.qso("X1X", k20, kCw, c.rcvd, "27").run(c.worked);
        ExpectResult(check, c.expect, c.what);
    }
    // A station of a multi-zone country compares with the zone it sends.
    Check multi("IARU HF World Championship", "K1AR", Entity("W", kNa, {5}, {6, 7, 8}));
    multi.qso("W6XX", k20, kCw, "8", "08").run(Entity("W", kNa, {5}, {6, 7, 8}));
    EXPECT_EQ(multi.r.points, 1);
    multi.qso("W6XX", k20, kCw, "6", "08").run(Entity("W", kNa, {5}, {6, 7, 8}));
    EXPECT_EQ(multi.r.points, 3);
    Check incomplete("IARU HF World Championship", "GB9WR", own);
    incomplete.qso("DL1ABC", k20, kCw, "").run(Entity("DL", kEu), kPhaseLog);
    EXPECT_EQ(incomplete.message, "QSO incomplete.");
}

// A W or VE state goes to multiplier 2 (NL is stored as NF), a DX entity sends its own prefix,
// which goes to multiplier 1. DL scores 10 and XE on the same continent 5; a wrong state keeps 2
// points without a multiplier.
TEST(ExchangeCheck, CqWorldWide160) {
    const CountryResult own = Entity("W", kNa);
    struct Case {
        const char* what;
        CountryResult worked;
        const char* rcvd;
        Expect expect;
    } const cases[] = {
        {"a state", Entity("W", kNa), "MD", {"", "", "MD", 2}},
        {"a province by its modern name", Entity("VE", kNa), "NL", {"", "", "NF", 5}},
        {"a wrong state", Entity("W", kNa), "XX", {"Wrong state.", "", "", 2}},
        {"an entity", Entity("DL", kEu), "DL", {"", "DL", "", 10}},
        {"same continent", Entity("XE", kNa), "XE", {"", "XE", "", 5}},
    };
    for (const Case& c : cases) {
        Check check("CQ World Wide 160-meter", "KD4D", own);
        check.qso("X1X", k160, kCw, c.rcvd).run(c.worked);
        ExpectResult(check, c.expect, c.what);
    }
    // A maritime mobile station needs no exchange: 5 points, no multiplier. In the log phase an
    // unknown state of a plain W gets its own text.
    CountryResult mm = Entity("W", kNa);
    mm.status = kMaritimeMobile;
    Check maritime("CQ World Wide 160-meter", "KD4D", own);
    maritime.qso("K1ABC/MM", k160, kCw, "").run(mm);
    ExpectResult(maritime, {"", "", "", 5}, "maritime mobile");
    maritime.qso("W1XX", k160, kCw, "ZZ").run(Entity("W", kNa), kPhaseLog);
    EXPECT_EQ(maritime.message, "Valid country/state missing.");
}

// European stations may work only outside Europe and the others only in Europe, each with a
// log-phase text of its own. A W call counts its area digit as W3, a received "-" scores 0, and
// IT9 counts as an entity of its own.
TEST(ExchangeCheck, WaedcContinentsAndCallAreas) {
    Check eu("WAEDC - Europa DX", "DL1ABC", Entity("DL", kEu));
    eu.qso("OK1ABC", k20, kCw, "001").run(Entity("OK", kEu));
    EXPECT_EQ(eu.message, "Wrong continent (Europe).");
    CountryResult w = Entity("W", kNa);
    w.areaDigit = '3';
    eu.qso("AA3B", k20, kCw, "001").run(w);
    EXPECT_EQ(eu.r.contMult1.str(), "W3");
    EXPECT_EQ(eu.r.points, 1);
    eu.qso("AA3B", k20, kCw, "-").run(w);
    EXPECT_EQ(eu.r.points, 0);
    Check dx("WAEDC - Europa DX", "AA3B", Entity("W", kNa));
    dx.qso("JA1ABC", k20, kCw, "001").run(Entity("JA", kAs));
    EXPECT_EQ(dx.message, "Wrong continent (Not Europe).");
    dx.run(Entity("JA", kAs), kPhaseLog);
    EXPECT_EQ(dx.message, "Wrong continent.");
    dx.qso("IT9ABC", k20, kCw, "001").run(Entity("IT9", kEu));
    EXPECT_EQ(dx.r.contMult1.str(), "IT9");
}

// From VP2V, W states go to multiplier 2, with CW worth 4 and SSB 2. KH6 on continent 6 is taken
// with HI. KL sending a figure is refused, and DX goes to multiplier 1 on its serial. XE sends
// states like W (NLE, and DF stored as CMX) and is refused with a serial. Any band but 10 m scores
// 0, and a maritime mobile region R2 is multiplier 1.
TEST(ExchangeCheck, Arrl10) {
    const CountryResult own = Entity("VP2V", kNa);
    struct Case {
        const char* what;
        const char* call;
        CountryResult worked;
        int band, mode;
        const char* rcvd;
        Expect expect;
    } const cases[] = {
        {"a state in CW", "K1ABC", Entity("W", kNa), k10, kCw, "MA", {"", "", "MA", 4}},
        {"a state in SSB", "K1ABC", Entity("W", kNa), k10, kSsb, "MA", {"", "", "MA", 2}},
        {"Hawaii", "KH6XX", Entity("KH6", 6), k10, kCw, "HI", {"", "", "HI", 4}},
        {"Alaska sending no AK", "KL7XX", Entity("KL", kNa), k10, kCw, "5", {"Wrong state.", "", "", 0}},
        {"DX", "DL1ABC", Entity("DL", kEu), k10, kCw, "15", {"", "DL", "", 4}},
        {"a Mexican state, as the sponsor counts", "XE2W", Entity("XE", kNa), k10, kCw, "NLE", {"", "", "NLE", 4}},
        {"Mexico by the capital's old code", "XE1A", Entity("XE", kNa), k10, kSsb, "DF", {"", "", "CMX", 2}},
        {"Mexico with a serial", "XE1A", Entity("XE", kNa), k10, kCw, "15", {"Wrong state.", "", "", 0}},
        {"not 10 m", "DL1ABC", Entity("DL", kEu), k20, kCw, "15", {"Wrong band: Not 10m.", "", "", 0}},
        {"maritime mobile region", "K1ABC/MM", Entity("W", kNa), k10, kCw, "R2", {"", "R2", "", 4}},
    };
    for (const Case& c : cases) {
        Check check("ARRL 10m", "VP2VMM", own);
        check.qso(c.call, c.band, c.mode, c.rcvd).run(c.worked);
        ExpectResult(check, c.expect, c.what);
    }
}

// Both return an empty optional for an unknown text. Three-letter and other forms are mapped to
// the two-letter code (DL to DE, VE3 to ON), NWT is kept as it stands, and a name spelled out is
// not taken.
TEST(ExchangeCheck, StatesAndProvinces) {
    using exchange::UsState;
    using exchange::VeProvince;
    EXPECT_EQ(UsState("TEX").value_or("-"), "TX");
    EXPECT_EQ(UsState("ILL").value_or("-"), "IL");
    EXPECT_EQ(UsState("MIS").value_or("-"), "MS");
    EXPECT_EQ(UsState("DL").value_or("-"), "DE");
    EXPECT_EQ(UsState("AK").value_or("-"), "-");  // not in the list of 49
    EXPECT_EQ(UsState("M").value_or("-"), "-");
    EXPECT_EQ(VeProvince("LAB").value_or("-"), "LB");
    EXPECT_EQ(VeProvince("VE3").value_or("-"), "ON");
    EXPECT_EQ(VeProvince("NWT").value_or("-"), "NWT");
    EXPECT_EQ(VeProvince("VE1").value_or("-"), "-");  // no alias
    EXPECT_EQ(VeProvince("ONTARIO").value_or("-"), "-");
}

// A reference becomes continent plus three digits (EU-5 to EU005). A letter suffix or four digits
// gives no multiplier. An island reference scores 15 from the mainland, while an own sent
// reference drops the score to 3, even when the same island is worked.
TEST(ExchangeCheck, RsgbIotaReferences) {
    const CountryResult own = Entity("G", kEu);
    struct Case {
        const char* rcvd;
        const char* sent;
        const char* m1;
        int points;
    } const cases[] = {
        {"EU-5", "001", "EU005", 15},
        {"EU15", "001", "EU015", 15},
        {"001 OC-123", "001", "OC123", 15},
        {"AS-07A", "001", "", 3},
        {"001", "001 EU-005", "", 3},  // an island station working the mainland
        {"EU-005", "001 EU005", "EU005", 3},
        {"EU-1234", "001", "", 3},
        {"005 AN-016", "001", "AN016", 15},
    };
    for (const Case& c : cases) {
        Check check("RSGB IOTA", "G3ABC", own);
        check.qso("X1X", k20, kCw, c.rcvd, c.sent).run(Entity("G", kEu));
        EXPECT_EQ(check.r.contMult1.str(), c.m1) << c.rcvd;
        EXPECT_EQ(check.r.points, c.points) << c.rcvd;
    }
}

// Several outcomes keep points while reporting a message, or score 0 without one, such as the
// Fieldday contact between two fixed stations and HSC's 5 points without a multiplier.
TEST(ExchangeCheck, SimpleContests) {
    struct Case {
        const char* contest;
        const char* own;
        CountryResult ownEntity;
        const char* call;
        CountryResult worked;
        int band;
        const char* rcvd;
        int phase;
        Expect expect;
    } const cases[] = {
        {"European HF Championship", "DL1ABC", Entity("DL", kEu), "W1AW", Entity("W", kNa), k20, "95", kPhaseExchange,
         {"Wrong continent (not europe).", "", "", 0}},
        {"European HF Championship", "DL1ABC", Entity("DL", kEu), "W1AW", Entity("W", kNa), k20, "95", kPhaseLog,
         {"Check continent/multiplier.", "", "", 0}},
        {"European HF Championship", "DL1ABC", Entity("DL", kEu), "OK1AB", Entity("OK", kEu), k20, "9X",
         kPhaseExchange, {"Wrong rcvd number (not 00...99).", "", "", 0}},
        {"European HF Championship", "DL1ABC", Entity("DL", kEu), "OK1AB", Entity("OK", kEu), k20, "95",
         kPhaseExchange, {"", "95", "", 1}},
        {"Croatia CW", "DL1ABC", Entity("DL", kEu), "9A1A", Entity("9A", kEu), k80, "001", kPhaseExchange,
         {"", "9A", "", 10}},
        {"Croatia CW", "DL1ABC", Entity("DL", kEu), "W1AW", Entity("W", kNa), k20, "001", kPhaseExchange,
         {"", "W", "", 3}},
        {"CQ Mir", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k20, "001", kPhaseExchange,
         {"", "DL", "", 1}},
        {"AGCW QRP/QRP", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k80, "005/C", kPhaseLog,
         {"Class A or B missing.", "DL", "", 0}},
        {"AGCW QRP/QRP", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k80, "005/A", kPhaseExchange,
         {"", "DL", "", 2}},
        {"AGCW Happy New Year", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k10, "005/1234",
         kPhaseExchange, {"Wrong band.", "", "", 0}},
        {"AGCW Happy New Year", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k40, "005/1234",
         kPhaseExchange, {"", "1234", "", 1}},
        {"RTC-Party", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k80, "HANS/FM", kPhaseExchange,
         {"", "HANS", "", 2}},
        {"RTC-Party", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k80, "HANS", kPhaseExchange,
         {"", "HANS", "", 1}},
        {"USKA Weihnachtswettbewerb", "HB9A", Entity("HB", kEu), "HB9B", Entity("HB", kEu), k40, "001ZH",
         kPhaseExchange, {"", "", "", 3}},
        {"USKA Weihnachtswettbewerb", "HB9A", Entity("HB", kEu), "DL1A", Entity("DL", kEu), k40, "001",
         kPhaseExchange, {"Wrong country (not HB)", "", "", 0}},
        {"European Sprint", "DL1ABC", Entity("DL", kEu), "OK1AB", Entity("OK", kEu), k20, "12", kPhaseLog,
         {"Exchange number incomplete.", "", "", 1}},
        {"IARU Region 1 Fieldday", "DL1ABC/P", Entity("DL", kEu), "OK1AB", Entity("OK", kEu), k20, "12",
         kPhaseExchange, {"", "OK", "", 2}},
        {"IARU Region 1 Fieldday", "DL1ABC", Entity("DL", kEu), "OK1AB", Entity("OK", kEu), k20, "12",
         kPhaseExchange, {"", "", "", 0}},
        {"IARU Region 1 Fieldday", "DL1ABC", Entity("DL", kEu), "W1AB/P", Entity("W", kNa), k20, "1X",
         kPhaseExchange, {"Wrong rcvd number (not figure).", "W", "", 6}},
        {"HSC-CW-Contest", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k20, "1234", kPhaseExchange,
         {"", "", "", 5}},
        {"HSC-CW-Contest", "DL1ABC", Entity("DL", kEu), "DL2ABC", Entity("DL", kEu), k20, "XYZ", kPhaseLog,
         {"Rcvd number wrong.", "", "", 0}},
        {"World Wide South America", "DL1ABC", Entity("DL", kEu), "PY2AA", Entity("PY", kSa, {}, {}, "PY2"), k20, "SA",
         kPhaseExchange, {"", "PY2", "", 10}},
        {"World Wide South America", "DL1ABC", Entity("DL", kEu), "ZS1AA", Entity("ZS", kAf, {}, {}, "ZS1"), k20, "AF",
         kPhaseExchange, {"", "ZS1", "", 5}},
        {"All Asian DX", "DL1ABC", Entity("DL", kEu), "ZS1AA", Entity("ZS", kAf, {}, {}, "ZS1"), k20, "59",
         kPhaseExchange, {"Wrong continent (not Asia).", "ZS1", "", 0}},
        {"All Asian DX", "JA1ABC", Entity("JA", kAs), "DL1AA", Entity("DL", kEu, {}, {}, "DL1"), k160, "59",
         kPhaseExchange, {"", "DL", "", 9}},
        {"All Asian DX", "JA1ABC", Entity("JA", kAs), "JA2AA", Entity("JA", kAs, {}, {}, "JA2"), k20, "59",
         kPhaseExchange, {"Same entity - no count.", "JA", "", 0}},
        {"Scandinavian Activity", "DL1ABC", Entity("DL", kEu), "SM5AA", Entity("SM", kEu, {}, {}, "SM5"), k80, "001",
         kPhaseExchange, {"", "SM5", "", 1}},
        {"Scandinavian Activity", "W1ABC", Entity("W", kNa), "SM5AA", Entity("SM", kEu, {}, {}, "SM5"), k80, "001",
         kPhaseExchange, {"", "SM5", "", 3}},
        {"Scandinavian Activity", "W1ABC", Entity("W", kNa), "DL1AA", Entity("DL", kEu, {}, {}, "DL1"), k80, "001",
         kPhaseExchange, {"Wrong country (not Scandinavia).", "", "", 0}},
    };
    // Each case uses a new Check in CW; the label names contest, call and received text.
    for (const Case& c : cases) {
        Check check(c.contest, c.own, c.ownEntity);
        check.qso(c.call, c.band, kCw, c.rcvd).run(c.worked, c.phase);
        ExpectResult(check, c.expect, std::string(c.contest) + " " + c.call + " " + c.rcvd);
    }
}

TEST(ExchangeCheck, BlockingMessageSuffix) {
    // The suffix is added only up to 40 characters: 40 gets it, 41 is returned unchanged, and an
    // empty text stays empty.
    EXPECT_EQ(BlockingMessage("Check continent/multiplier."),
              "Check continent/multiplier. Press <Log> again to ignore.");
    const std::string forty(40, 'x'), fortyOne(41, 'x');
    EXPECT_EQ(BlockingMessage(forty), forty + " Press <Log> again to ignore.");
    EXPECT_EQ(BlockingMessage(fortyOne), fortyOne);
    EXPECT_EQ(BlockingMessage(""), "");
}

// Every contest of the catalogue has its checks.
TEST(ExchangeCheck, EveryContestIsChecked) {
    // Fails with the contest name for any catalogue entry whose check routine HasExchangeCheck
    // does not accept.
    for (const ContestDescriptor& d : ContestCatalogue()) EXPECT_TRUE(HasExchangeCheck(d.check)) << d.name;
}

// Every routine in every phase with random received texts, calls and entities (empty zone
// sets, unknown continents): no crash, nothing past a field's capacity.
TEST(ExchangeCheck, RandomInputSweep) {
    // A fixed seed keeps the sweep reproducible, so a failure repeats on the next run.
    std::mt19937 rng(19);
    // Besides call-sign characters, the two non-ASCII bytes at the end test byte handling above
    // 127.
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/- \x80\xff";
    // Each text has a random length from 0 to max, so empty fields are covered too.
    auto text = [&](std::size_t max) {
        std::string t(rng() % (max + 1), ' ');
        for (char& ch : t) ch = alphabet[rng() % alphabet.size()];
        return t;
    };
    for (const ContestDescriptor& d : ContestCatalogue()) {
        for (int i = 0; i < 200; ++i) {
            CheckContext ctx;
            ctx.contest = &d;
            ctx.own.call = text(10);
            // Continents 0 to 6 include the values outside kEu to kSa.
            ctx.own.country = Entity(text(3), static_cast<int>(rng() % 7));
            ctx.own.locator = text(6);
            CountryResult worked = Entity(text(4), static_cast<int>(rng() % 7));
            // Half of the entities get one CQ zone from 0 to 40, zone 0 included; the rest keep an
            // empty set.
            if (rng() % 2) worked.cqZones.set(rng() % 41);
            worked.wpxPrefix = text(4);
            // Status values 0 to 5 and the band and mode ranges below go past the named constants.
            worked.status = static_cast<std::uint8_t>(rng() % 6);
            worked.areaDigit = alphabet[rng() % alphabet.size()];
            QsoRecord r;
            r.callSign = text(15);
            r.rcvdNr = text(19);
            r.sentNr = text(19);
            r.band = static_cast<std::uint8_t>(rng() % 18);
            r.mode = static_cast<std::uint8_t>(rng() % 19);
            KnownExchange known{text(19), rng() % 2 == 0};
            // All five phases run on the same record in turn, so each phase sees what the previous
            // one wrote.
            for (int phase = 0; phase <= 4; ++phase) {
                (void)CheckExchange(ctx, r, worked, phase, known);
                // Multipliers hold at most 11 characters and rcvdNr at most 19, the longest text
                // given as input; only these lengths are checked, not the values.
                ASSERT_LE(r.contMult1.length, 11);
                ASSERT_LE(r.contMult2.length, 11);
                ASSERT_LE(r.rcvdNr.length, 19);
            }
        }
    }
}

}  // namespace
}  // namespace orvane
