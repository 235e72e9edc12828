// Contests of an ADIF file: grouped by their CONTEST_ID however the records interleave and
// whatever their comments say, the records without one in "???", each group a contest file of
// its own whose records the window scores as the contest's checks scored them.
#include "contest/AdifContestImport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <iterator>

#include "DeliveredCountry.h"
#include "TestLog.h"
#include "contest/CabrilloImport.h"
#include "contest/CabrilloScore.h"
#include "contest/ContestModule.h"
#include "contest/ContestScoring.h"
#include "contest/EntityZones.h"
#include "contest/ExchangeCheck.h"
#include "country/ResolveCall.h"

namespace orvane {
namespace {

std::string Field(std::string_view name, std::string_view value) {
    return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value);
}

// One QSO; contest and comment may be empty.
std::string Qso(std::string_view call, std::string_view time, std::string_view contest, std::string_view comment,
                std::string_view srx = "05", std::string_view band = "20M", std::string_view mode = "CW") {
    std::string r = Field("CALL", call) + Field("QSO_DATE", "20241123") + Field("TIME_ON", time) + Field("BAND", band) +
                    Field("MODE", mode) + Field("RST_SENT", "599") + Field("STX_STRING", "14") +
                    Field("RST_RCVD", "599") + Field("SRX_STRING", srx) + Field("STATION_CALLSIGN", "DL1AAA");
    if (!contest.empty()) r += Field("CONTEST_ID", contest);
    if (!comment.empty()) r += Field("COMMENT", comment);
    return r + "<EOR>\r\n";
}

class AdifContestImport : public ::testing::Test {
protected:
    static const CountryTables& tables() { return DeliveredCountryTables(); }
};

// Three contests interleaved, comments changing inside one contest, two QSOs without a contest
// and one faulty record: three groups plus "???", with every QSO in its group.
TEST_F(AdifContestImport, GroupsByContestIdNotByRunsOfRemarks) {
    const std::string text = "Written by a logger\r\n<ADIF_VER:5>3.1.4<EOH>\r\n" +
                             Qso("K1ABC", "0000", "CQ-WW-CW", "") + Qso("JA1XYZ", "0001", "CQ-WW-CW", "loud") +
                             Qso("OH2BH", "0002", "CQ-WPX-CW", "", "123") + Qso("G3XYZ", "0003", "", "") +
                             Qso("K2ABC", "0004", "CQ-WW-CW", "weak") +
                             Qso("W1AW", "0005", "IARU-HF", "", "08", "40M") +
                             "<CALL:5>DL1AB<QSO_DATE:8>20241399<TIME_ON:4>0006<BAND:3>20M<MODE:2>CW<EOR>\r\n" +
                             Qso("OK1ABC", "0007", "CQ-WPX-CW", "x", "124") + Qso("F5XYZ", "0008", "", "note") +
                             Qso("VE3ABC", "0009", "IARU-HF", "", "04", "40M");
    std::vector<std::string> questions;
    const AdifContestRead read = ReadAdifContests(text, {}, [&](const std::string& q) {
        questions.push_back(q);
        return AdifErrorAnswer::Skip;
    });
    ASSERT_FALSE(read.aborted);
    ASSERT_EQ(read.groups.size(), 4u);
    const struct {
        const char* key;
        std::size_t count;
    } expected[] = {{"CQ-WW-CW", 3}, {"CQ-WPX-CW", 2}, {"???", 2}, {"IARU-HF", 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read.groups[i].key, expected[i].key);
        EXPECT_EQ(read.groups[i].records.size(), expected[i].count) << expected[i].key;
        EXPECT_EQ(read.groups[i].ownCall, "DL1AAA");
    }
    EXPECT_EQ(read.groups[0].records[2].callSign.str(), "K2ABC");
    EXPECT_EQ(read.groups[0].records[2].rcvdNr.str(), "05");  // the exchange of SRX_STRING
    EXPECT_EQ(read.groups[0].records[2].sentNr.str(), "14");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].rfind("ADIF input error in line:", 0), 0u) << questions[0];
    ASSERT_EQ(read.skipped.size(), 1u);

    // Abort takes nothing.
    const AdifContestRead aborted = ReadAdifContests(text, {}, [](const std::string&) { return AdifErrorAnswer::Abort; });
    EXPECT_TRUE(aborted.aborted);
    EXPECT_TRUE(aborted.groups.empty());

    // Each group its own file; the window's score on it is the score of the contest's checks.
    TestLog t;
    std::set<std::string> stems;
    for (const AdifContestGroup& g : read.groups) {
        if (g.key == kNoContestGroup) continue;
        const ContestDescriptor* d = FindContestByName(g.key);
        ASSERT_NE(d, nullptr) << g.key;
        std::string reason;
        const std::optional<ContestSelection> s = ImportSelection(*d, g.records, -1, -1, reason);
        ASSERT_TRUE(s) << reason;
        long uncertain = 0;
        const OwnStation own = OwnStationOfGroup(g, *d, tables(), "");
        EXPECT_EQ(own.country.prefix, "DL");
        std::vector<QsoRecord> records = AdifContestRecords(g, *d, own, tables(), uncertain);
        long points = 0;
        for (const QsoRecord& r : records) {
            EXPECT_EQ(r.ordinary, 0);
            EXPECT_TRUE(r.remarks.view().empty());
            EXPECT_EQ(r.countryState, 0);
            points += r.points;
        }
        EXPECT_GT(points, 0) << g.key;
        const ContestImportResult w = WriteNewContestFile(t.logs(), t.files, *s, records);
        ASSERT_TRUE(w.ok) << w.message;
        stems.insert(s->stem);

        ContestModule contests({t.files, t.messages, t.logs(), t.stationNumber});
        OpenContest* open = contests.Open(*s);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->session.count(), g.records.size());
        ContestScorer direct(CheckContext{d, own});
        for (QsoRecord r : g.records) {
            CountryResult worked;
            ResolveCall(tables(), r.callSign.view(), "", worked, d->countryList, nullptr);
            EntityZones(tables()).widen(worked);
            (void)direct.add(r, worked);
        }
        EXPECT_EQ(RecountSession(open->session, CheckContext{d, own}).score(), direct.score()) << g.key;
    }
    EXPECT_EQ(stems, (std::set<std::string>{"WWDX24C_", "WPX_24C_", "IARU24C_"}));
}

// The VHF exchange keeps the locator beside a short received number; a call that resolves to no
// entity keeps the country the file gave, or is counted uncertain without one.
TEST_F(AdifContestImport, VhfLocatorAndUncertainCountries) {
    AdifContestGroup g;
    g.key = "X";
    QsoRecord a;
    a.callSign.assign("DL1ABC");
    a.band = 10;
    a.mode = 0;
    a.date = {23, 11, 2024};
    a.rcvdNr.assign("012");
    a.locator.assign("JO62QM");
    QsoRecord b = a;
    b.callSign.assign("Q1AB");
    b.locator.assign("");
    QsoRecord c = b;
    c.country.assign("DL");
    g.records = {a, b, c};
    const ContestDescriptor* vhf = nullptr;
    for (const ContestDescriptor& d : ContestCatalogue())
        if (IsVhf(d) && !d.isCheckLog() && HasExchangeCheck(d.check)) {
            vhf = &d;
            break;
        }
    ASSERT_NE(vhf, nullptr);
    long uncertain = 0;
    const std::vector<QsoRecord> r = AdifContestRecords(g, *vhf, {}, tables(), uncertain);
    EXPECT_EQ(r[0].rcvdNr.str(), "012 JO62QM");
    EXPECT_EQ(uncertain, 1);
    EXPECT_EQ(r[1].countryState, 1);
    EXPECT_EQ(r[2].country.str(), "DL");
    EXPECT_EQ(r[2].countryState, 0);
}

}  // namespace
}  // namespace orvane
