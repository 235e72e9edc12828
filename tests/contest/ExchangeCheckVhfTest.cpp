// The VHF contests' exchange checks from an own station in JO62QM: the common locator check
// with its distance points and normalisation, and the routines that differ from it.
#include <cmath>

#include "ExchangeCheckFixture.h"
#include "base/GreatCircle.h"
#include "base/Locator.h"
#include "contest/VhfLocator.h"

namespace orvane {
namespace {

using namespace exchangetest;

constexpr int k2m = 10, k70cm = 11, k23cm = 12, k9cm = 14, k3cm = 16;

Check Vhf(std::string_view contest, std::string ownCall = "DL1ABC", CountryResult own = Entity("DL", kEu)) {
    Check c(contest, std::move(ownCall), std::move(own));
    c.ctx.own.locator = "JO62QM";
    c.ctx.own.positionKnown = LocatorToPosition("JO62QM", c.ctx.own.longitude, c.ctx.own.latitude);
    return c;
}

struct Case {
    const char* contest;
    int phase;
    const char* worked;  // entity prefix
    int band;
    const char* typed;
    const char* rcvdAfter;
    const char* locator;
    Expect e;
};

TEST(ExchangeCheckVhf, RoutinesByContest) {
    const char* darc = "DARC UKW-Sommer-Fieldday";
    const Case cases[] = {
        // Distance points, the square and the entity; the own square scores 1.
        {darc, kPhaseExchange, "DL", k2m, "001JN58TD", "001JN58TD", "JN58TD", {"", "DL", "JN58", 502}},
        {darc, kPhaseExchange, "DL", k2m, "001 jo62qm", "001 jo62qm", "JO62QM", {"", "DL", "JO62", 1}},
        {darc, kPhaseExchange, "DL", k2m, "001JO62", "001JO62", "", {"", "", "", 0}},
        // Normalisation at Log: serial number and locator with a blank, either way round.
        {darc, kPhaseLog, "DL", k2m, "JO62QM001", "001 JO62QM", "JO62QM", {"", "DL", "JO62", 1}},
        {darc, kPhaseLog, "DL", k2m, "001JO62QN", "001 JO62QN", "JO62QN", {"", "DL", "JO62", 5}},
        {darc, kPhaseLog, "DL", k2m, "JO62QN 001", "001 JO62QN", "JO62QN", {"", "DL", "JO62", 5}},
        {darc, kPhaseLog, "DL", k2m, "JO62QM", "JO62QM", "JO62QM", {"Serial number missing.", "DL", "JO62", 1}},
        {darc, kPhaseLog, "DL", k2m, "001JO62", "001JO62", "", {"Locator invalid.", "", "", 0}},
        // A full field keeps its form rather than lose the locator's last letter.
        {darc, kPhaseLog, "DL", k2m, "1234567890123JO62QN", "1234567890123JO62QN", "JO62QN", {"", "DL", "JO62", 5}},
        {"Regional VHF Contest", kPhaseLog, "DL", k2m, "JO62QM", "JO62QM", "JO62QM", {"", "DL", "JO62", 1}},
        {"Regional VHF Contest", kPhaseLog, "DL", k2m, "JO62QM001", "001 JO62QM", "JO62QM", {"", "DL", "JO62", 1}},
        {"AGCW VHF/UHF", kPhaseLog, "DL", k2m, "001JO62QN", "001JO62QN", "JO62QN", {"", "DL", "JO62", 5}},
        {"AGCW VHF/UHF", kPhaseLog, "DL", k2m, "001", "001", "", {"Locator invalid.", "", "", 0}},
        {" Check Log VHF", kPhaseLog, "DL", k2m, "JO62QM", "JO62QM", "JO62QM", {"", "DL", "JO62", 1}},
        // Helvetia: the canton of a Swiss station is multiplier 1.
        {"Helvetia-VHF/UHF/Microwaves", kPhaseExchange, "HB", k2m, "001 JN47NE/ZH", "001 JN47NE/ZH", "JN47NE", {"", "ZH", "JN47", 666}},
        {"Helvetia-VHF/UHF/Microwaves", kPhaseExchange, "HB", k2m, "001 JN47NE/ZX", "001 JN47NE/ZX", "JN47NE", {"Wrong canton.", "", "JN47", 666}},
        {"Helvetia-VHF/UHF/Microwaves", kPhaseLog, "HB", k2m, "001 JN47NE", "001 JN47NE", "JN47NE", {"HB canton missing.", "", "JN47", 666}},
        {"Helvetia-VHF/UHF/Microwaves", kPhaseLog, "DL", k2m, "001 JN58TD", "001 JN58TD", "JN58TD", {"", "", "JN58", 502}},
        // DARC RTTY: no distance, 1 point on 2 m and 2 elsewhere.
        {"DARC VHF RTTY", kPhaseLog, "DL", k2m, "001JN58TD", "001 JN58TD", "JN58TD", {"", "DL", "JN58", 1}},
        {"DARC VHF RTTY", kPhaseLog, "DL", k70cm, "001JN58TD", "001 JN58TD", "JN58TD", {"", "DL", "JN58", 2}},
        // NRAU: the whole field is the locator; a 4-character square stands for its centre.
        {"NRAU Activity Contest", kPhaseLog, "DL", k2m, "JO62", "JO62", "JO62", {"", "DL", "JO62", 42}},
        {"NRAU Activity Contest", kPhaseLog, "DL", k23cm, "JN58TD", "JN58TD", "JN58TD", {"", "DL", "JN58", 503}},
        {"NRAU Activity Contest", kPhaseLog, "DL", k2m, "JO62Q", "JO62Q", "", {"Locator invalid.", "", "", 0}},
        {"NRAU Activity Contest", kPhaseLog, "DL", k3cm, "RF80", "RF80", "RF80", {"", "DL", "RF80", 65535}},
        // EME: 100 points a QSO; states and provinces of W and VE.
        {"ARRL Int. EME Competition", kPhaseExchange, "W", k2m, "CA", "CA", "", {"", "W-CA", "", 100}},
        {"ARRL Int. EME Competition", kPhaseExchange, "VE", k2m, "ON", "ON", "", {"", "VE-ON", "", 100}},
        {"ARRL Int. EME Competition", kPhaseExchange, "W", k2m, "XX", "XX", "", {"Wrong state.", "", "", 100}},
        {"ARRL Int. EME Competition", kPhaseExchange, "JA", k2m, "", "", "", {"", "JA", "", 100}},
        {"ARRL Int. EME Competition", kPhaseLog, "", k2m, "", "", "", {"Country missing.", "", "", 0}},
        // Brandenburg club: Y-DOKs of German stations on 80 m, 2 m and 70 cm.
        {"Brandenburg Klub VHF", kPhaseExchange, "DL", k2m, "Y23", "Y23", "", {"", "Y23", "", 1}},
        {"Brandenburg Klub VHF", kPhaseExchange, "DL", k70cm, "A01", "A01", "", {"", "", "", 1}},
        {"Brandenburg Klub HF", kPhaseExchange, "DL", 4, "Y23", "Y23", "", {"Wrong band.", "", "", 0}},
    };
    for (const Case& t : cases) {
        Check c = Vhf(t.contest);
        c.qso("DL2XYZ", t.band, kSsb, t.typed).run(Entity(t.worked, t.worked[0] == 'W' || t.worked[0] == 'V' ? kNa : kEu), t.phase);
        const std::string what = std::string(t.contest) + " " + t.typed;
        ExpectResult(c, t.e, what);
        EXPECT_EQ(c.r.rcvdNr.str(), t.rcvdAfter) << what;
        EXPECT_EQ(c.r.locator.str(), t.locator) << what;
    }
}

TEST(ExchangeCheckVhf, SentExchangeAndDistrict) {
    Check agcw = Vhf("AGCW VHF/UHF");
    agcw.run(Entity("DL", kEu), kPhaseStart);
    EXPECT_EQ(agcw.r.sentNr.str(), "001/C/");
    Check eme = Vhf("ARRL Int. EME Competition");
    eme.qso("W6XYZ", k2m, kCw, "CA").run(Entity("W", kNa));
    EXPECT_EQ(eme.r.district.str(), "CA");
    Check yk = Vhf("Brandenburg Klub VHF");
    yk.qso("DL2XYZ", k2m, kFm, "Y23").run(Entity("DL", kEu));
    EXPECT_EQ(yk.r.district.str(), "Y23");
}

// Phase 1: a known locator becomes the received field and the cursor goes to its start; the
// Swiss station's known canton follows it.
TEST(ExchangeCheckVhf, KnownLocatorAndCanton) {
    Check darc = Vhf("DARC VHF-UHF-Mikrowellen");
    const KnownExchange known{"012 JN58TD", true};
    darc.qso("DL2XYZ", k2m, kSsb, "");
    darc.message = CheckExchange(darc.ctx, darc.r, Entity("DL", kEu), kPhaseCall, known);
    EXPECT_EQ(darc.r.rcvdNr.str(), "JN58TD");
    EXPECT_EQ(known.cursor, 0);
    EXPECT_EQ(darc.r.points, 502);

    Check hb = Vhf("Helvetia-VHF/UHF/Microwaves");
    hb.qso("HB9XYZ", k2m, kSsb, "").run(Entity("HB", kEu), kPhaseCall, {"001 JN47NE/ZH", true});
    EXPECT_EQ(hb.r.rcvdNr.str(), "JN47NE/ZH");
    EXPECT_EQ(hb.r.contMult1.str(), "ZH");

    // Without a known locator the record's locator (from the locator list) fills the field.
    Check listed = Vhf("DARC VHF-UHF-Mikrowellen");
    listed.r.locator = "JN58TD";
    listed.qso("DL2XYZ", k2m, kSsb, "").run(Entity("DL", kEu), kPhaseCall);
    EXPECT_EQ(listed.r.rcvdNr.str(), "JN58TD");
}

// NRAU on 3.4 GHz: 120.2 km round up to 121, times 3.
TEST(ExchangeCheckVhf, NrauBandFactorRoundsUp) {
    Check nac = Vhf("NRAU Activity Contest");
    double lon = 0, lat = 0;
    ASSERT_TRUE(LocatorToPosition("JO62QM", lon, lat));
    nac.ctx.own.longitude = lon;
    nac.ctx.own.latitude = lat - 120.2 / kEarthRadiusKm * 18000.0 / 3.14159265358979323846;
    nac.qso("OZ1ABC", k9cm, kSsb, "JO62QM").run(Entity("OZ", kEu), kPhaseLog);
    EXPECT_EQ(nac.message, "");
    EXPECT_EQ(nac.r.points, 363);
    EXPECT_EQ(NrauPoints(nac.ctx.own, "JO62QM", k9cm).value_or(0) / NrauBandFactor(k9cm), 121);
}

TEST(ExchangeCheckVhf, DistanceOfLocators) {
    OwnStation own;
    own.positionKnown = LocatorToPosition("JO62QM", own.longitude, own.latitude);
    EXPECT_EQ(VhfDistanceKm(own, "IO91WM").value_or(-1), 929);
    EXPECT_EQ(VhfDistanceKm(own, "KN34BI").value_or(-1), 1304);
    EXPECT_EQ(VhfDistanceKm(own, "jo62qm").value_or(-1), 0);
    EXPECT_FALSE(VhfDistanceKm(own, "JO62Q"));
    EXPECT_FALSE(VhfDistanceKm(own, "JO62QMX"));
    EXPECT_FALSE(VhfDistanceKm(own, "ZZ00AA"));
    own.positionKnown = false;
    EXPECT_EQ(VhfDistanceKm(own, "IO91WM").value_or(-1), 0);
}

}  // namespace
}  // namespace orvane
