// The country panel's model: worked colours of the entity, the matrix cells, the texts, the
// band range, the district lists, and that a new call never keeps the previous call's data.
#include <gtest/gtest.h>

#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestQso.h"
#include "awards/IotaNames.h"
#include "awards/WorkedStatistics.h"
#include "country/CountryTables.h"
#include "qso/CountryPanelModel.h"

namespace orvane {
namespace {

constexpr int k20m = 4, k40m = 2, k2m = 10;
constexpr int kCw = 0, kSsb = 1, kRtty = 2;

// A small log: F worked only on 20 m CW with a card; DL on 20 m SSB without confirmation and
// on 40 m CW with card and LOTW; JA only on 40 m RTTY confirmed by LOTW; VK never.
class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        auto tables = std::make_shared<CountryTables>();
        for (const char* p : {"F", "DL", "JA", "VK"}) {
            CountryEntry e;
            e.prefix = p;
            tables->entries.push_back(e);
        }
        stats.reset(tables);
        add("F", k20m, 0, qsl::kReceived);
        add("DL", k20m, kSsb, 0, "JO62QM");
        add("DL", k40m, kCw, qsl::kReceived | qsl::kLotw);
        add("JA", k40m, kRtty, qsl::kLotw);
    }
    void add(const char* country, int band, int mode, std::uint8_t flags = 0, const char* locator = "") {
        QsoRecord r = QsoRecordBuilder().band(band).mode(mode);
        r.country = country;
        r.qslFlags = flags;
        r.locator = locator;
        stats.AddQso(r);
    }
    static CountryResult Resolved(const char* prefix, std::uint8_t status = kResolved) {
        CountryResult r;
        r.prefix = prefix;
        r.name = std::string("Land of ") + prefix;
        r.status = status;
        r.continent = 1;
        r.cqZones.set(14).set(15);
        r.ituZones.set(28);
        r.bearing = 45;
        r.distance = 850;
        r.latitude = 5012;
        r.longitude = 866;
        return r;
    }
    CountryPanelView show(const CountryResult& r, int band, int cls, const char* locator = "", bool vhf = false) {
        CountryPanelInput in{r, locator, "", band, cls, ""};
        CountryPanelSources s;
        s.statistics = &stats;
        return BuildCountryPanel(in, vhf, s);
    }
    WorkedStatistics stats;
};

TEST_F(Panel, CountryColourByWorkedStateOnTheCurrentBandAndClass) {
    struct Row {
        const char* prefix;
        int band, cls;
        std::uint32_t colour;
    } rows[] = {
        {"F", k20m, kCw, 0x00FF00},   // worked here with a card
        {"F", k20m, kSsb, 0xFFC0FF},  // worked, but elsewhere
        {"DL", k20m, kSsb, 0x00FFFF}, // worked here, unconfirmed
        {"DL", k40m, kCw, 0x00FF00},
        {"JA", k40m, kRtty, 0x00FF00},  // LOTW confirms as well
        {"JA", k40m, 3, 0x00FF00},      // a class above REST counts as REST
        {"VK", k20m, kCw, 0xFF60FF},    // never worked, whatever band and mode
        {"VK", k2m, kSsb, 0xFF60FF},
    };
    for (const Row& row : rows)
        EXPECT_EQ(show(Resolved(row.prefix), row.band, row.cls).countryColour, row.colour)
            << row.prefix << " band " << row.band << " class " << row.cls;
}

TEST_F(Panel, MatrixCellsShowWorkedCardAndLotw) {
    CountryPanelView dl = show(Resolved("DL"), k20m, kSsb);
    EXPECT_EQ(MatrixCellFill(dl.matrix[k20m][kSsb]).colour, 0x00FFFFu);
    CellFill both = MatrixCellFill(dl.matrix[k40m][kCw]);
    EXPECT_EQ(both.colour, 0x00FF00u);
    EXPECT_TRUE(both.lotwThird);
    EXPECT_EQ(MatrixCellFill(dl.matrix[k40m][kSsb]).colour, kMatrixBackground);
    CountryPanelView f = show(Resolved("F"), k20m, kSsb);
    CellFill card = MatrixCellFill(f.matrix[k20m][kCw]);
    EXPECT_EQ(card.colour, 0x00FF00u);
    EXPECT_FALSE(card.lotwThird);
    EXPECT_EQ(MatrixCellFill(show(Resolved("JA"), k40m, kCw).matrix[k40m][kRtty]).colour, 0x00D800u);
    // A new entity has an empty matrix.
    for (const auto& band : show(Resolved("VK"), k20m, kCw).matrix)
        for (const StatCell& c : band) EXPECT_EQ(c, StatCell{});
}

TEST_F(Panel, TextsRangeAndMapPosition) {
    CountryPanelView v = show(Resolved("DL"), k20m, kSsb, "JO62QM");
    EXPECT_EQ(v.cq, "14/15");
    EXPECT_EQ(v.itu, "28");
    EXPECT_EQ(v.continent, "EU");
    EXPECT_EQ(v.direction, "45\xC2\xB0    850 km");
    EXPECT_EQ(v.locatorColour, 0x00FFFFu);  // JO62 worked on 20 m FONE, unconfirmed
    EXPECT_FALSE(v.chooseMark);
    EXPECT_FALSE(v.vhf);
    EXPECT_TRUE(v.hasPosition);
    EXPECT_EQ(v.latitudeDegrees, 50);
    EXPECT_EQ(v.longitudeDegrees, 8);
    // 144 MHz switches the range to VHF; back on 20 m it returns.
    EXPECT_TRUE(show(Resolved("DL"), k2m, kSsb).vhf);
    EXPECT_FALSE(show(Resolved("DL"), k20m, kSsb, "", true).vhf);
    EXPECT_EQ(DirectionText(45, 0), "");
    EXPECT_EQ(EntityBandModeQsosTitle("DL", k20m, 3),
              "QSOs with country  DL     Band: 14 MHz        Mode: REST ");
    EXPECT_EQ(EntityQsosTitle("DL"), "QSOs with country DL");
}

// A call with a locator that leaves the entity open must not show the entity, colours,
// matrix or position of the call before it.
TEST_F(Panel, ANewCallNeverShowsThePreviousEntity) {
    CountryPanelView before = show(Resolved("DL"), k40m, kCw, "JO62QM");
    ASSERT_EQ(before.prefix, "DL");
    for (std::uint8_t status : {kChooseEntry, kUnknown}) {
        CountryResult open;
        open.status = status;
        CountryPanelView v = show(open, k40m, kCw, "JN48");
        EXPECT_TRUE(v.chooseMark);
        EXPECT_EQ(v.prefix, "");
        EXPECT_EQ(v.name, "");
        EXPECT_EQ(v.cq, "");
        EXPECT_EQ(v.direction, "");
        EXPECT_EQ(v.countryColour, kPanelColour);
        EXPECT_EQ(v.matrix[k40m][kCw], StatCell{});
        EXPECT_FALSE(v.hasPosition);
        EXPECT_EQ(v.locator, "JN48");
    }
    CountryPanelView none = show(CountryResult{}, k40m, kCw);
    EXPECT_FALSE(none.chooseMark);
    EXPECT_TRUE(none.empty());
}

// At 12 UTC: longitude 8.66 degrees east is 13 hours there ("ga", German-style "gt"); Japan
// (139.77 east) 21 hours ("ge"); the own station at 75 degrees west 7 hours ("gm").
TEST_F(Panel, PartnerGreetingByTheShownEntityOrTheOwnLongitude) {
    constexpr double kOwnLongitude = -7500;
    CountryResult japan = Resolved("JA");
    japan.longitude = 13977.4;
    CountryResult unknown = Resolved("", kUnknown);  // nothing matched: no entity shown
    unknown.longitude = 866;
    CountryResult choose = Resolved("DL", kChooseEntry);  // not decided: no entity shown
    struct Row {
        const char* name;
        CountryPanelView view;
        const char* partner;
    } const rows[] = {
        {"entity with a German-style prefix", show(Resolved("DL"), k20m, kCw), "gt"},
        {"other entity at the same longitude", show(Resolved("F"), k20m, kCw), "ga"},
        {"entity far east", show(japan, k20m, kCw), "ge"},
        {"portable resolution shows its entity", show(Resolved("OE", kResolvedPortable), k20m, kCw), "gt"},
        {"unknown call", show(unknown, k20m, kCw), "gm"},
        {"call still to be chosen", show(choose, k20m, kCw), "gm"},
        {"cleared panel", ClearedCountryPanel(false, k20m), "gm"},
    };
    for (const Row& r : rows) {
        Greetings g{"xx", "xx"};
        PartnerGreeting(g, r.view, kOwnLongitude, 12);
        EXPECT_EQ(g.partner, r.partner) << r.name;
        EXPECT_EQ(g.own, "xx") << r.name;  // the own greeting is not the panel's
    }
}

// The island of the IOTA list stands in the name field; where the list has no name for the
// reference (or there is no list, or no reference) the district's name may stand there.
TEST(IslandName, OnlyForAValidReferenceTheListNames) {
    auto names = ParseIotaNames("EU-005 Great Britain\r\nAN-016\r\n");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(IslandName(names.get(), "EU-005"), "Great Britain");
    EXPECT_EQ(IslandName(names.get(), "eu-005"), "Great Britain");
    EXPECT_EQ(IslandName(names.get(), "AN-016"), std::nullopt);
    EXPECT_EQ(IslandName(names.get(), "XX-005"), std::nullopt);
    EXPECT_EQ(IslandName(names.get(), ""), std::nullopt);
    EXPECT_EQ(IslandName(nullptr, "EU-005"), std::nullopt);

    CountryPanelInput in;
    in.result.prefix = "G";
    in.result.status = kResolved;
    in.iota = "EU-005";
    CountryPanelSources sources;
    sources.islandName = IslandName(names.get(), in.iota);
    sources.districtName = "London";
    EXPECT_EQ(BuildCountryPanel(in, false, sources).placeName, "Great Britain");
    in.iota = "AN-016";
    sources.islandName = IslandName(names.get(), in.iota);
    EXPECT_EQ(BuildCountryPanel(in, false, sources).placeName, "London");
}

TEST(DistrictName, FirstLineOfTheEntitysListFileFoundCaseInsensitively) {
    TestQso t;
    WriteAll(t.dir / "dl.lst", {'A', '0', '1', ' ', 'x', '\r', '\n', 'B', '0', '1', ' ', ' ', 'B', 'e', 'r', 'l', 'i',
                                'n', ' ', '\r', '\n', 'B', '0', '1', ' ', 'l', 'a', 't', 'e', 'r', '\n'});
    EXPECT_EQ(DistrictName(t.files, t.dir.path(), "DL", " B01 "), "Berlin");
    EXPECT_EQ(DistrictName(t.files, t.dir.path(), "DL", "B0"), std::nullopt);  // a district and a blank
    EXPECT_EQ(DistrictName(t.files, t.dir.path(), "DL", "Z99"), std::nullopt);
    EXPECT_EQ(DistrictName(t.files, t.dir.path(), "F", "B01"), std::nullopt);  // no file
    // A prefix from the country file is no path: "3D2/C" never opens "3D2/C.LST".
    std::filesystem::create_directory(t.dir / "3D2");
    WriteAll(t.dir / "3D2/C.LST", {'B', '0', '1', ' ', 'x', '\n'});
    EXPECT_EQ(DistrictName(t.files, t.dir.path(), "3D2/C", "B01"), std::nullopt);
    EXPECT_EQ(DistrictName(t.files, t.dir.path(), "../DL", "B01"), std::nullopt);
}

}  // namespace
}  // namespace orvane
