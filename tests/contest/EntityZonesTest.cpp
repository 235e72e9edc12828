// The zone checks test against the zones of the whole entity: a country file splits the USA
// into blocks of one zone, and a W3 call living in zone 4 sends 4.
#include "contest/EntityZones.h"

#include <gtest/gtest.h>

#include "ExchangeCheckFixture.h"

namespace orvane {
namespace {

using namespace exchangetest;

CountryEntry Block(std::string prefix, int cq, int itu) {
    CountryEntry e;
    e.prefix = std::move(prefix);
    e.continent = kNa;
    e.cqZones.set(static_cast<std::size_t>(cq));
    e.ituZones.set(static_cast<std::size_t>(itu));
    return e;
}

TEST(EntityZones, ZonesOfTheWholeEntity) {
    CountryTables tables;
    tables.entries = {Block("W", 5, 8), Block("W", 4, 7), Block("W", 3, 6), Block("VE", 4, 4)};
    const EntityZones zones(tables);

    CountryResult w3 = Entity("W", kNa, {5}, {8});
    zones.widen(w3);
    EXPECT_TRUE(w3.cqZones.test(3) && w3.cqZones.test(4) && w3.cqZones.test(5));
    EXPECT_FALSE(w3.cqZones.test(2));
    EXPECT_TRUE(w3.ituZones.test(6) && w3.ituZones.test(7) && w3.ituZones.test(8));

    Check check("CQ World Wide DX", "DL1ABC", Entity("DL", kEu, {14}));
    check.qso("K3IE", k20, kCw, "04").run(w3);
    ExpectResult(check, {"", "W", "04", 3}, "W3 call in zone 4");
    check.qso("K3IE", k20, kCw, "02").run(w3);
    ExpectResult(check, {"Wrong CQ zone.", "W", "", 0}, "zone 2 is no W zone");

    // A maritime mobile station may be in any zone; an unknown entity keeps what it has.
    CountryResult mm = Entity("W", kNa, {5}, {8});
    mm.status = kMaritimeMobile;
    zones.widen(mm);
    EXPECT_TRUE(mm.cqZones.none());
    check.qso("AA7JV/MM", k20, kCw, "31").run(mm);
    ExpectResult(check, {"", "", "31", 3}, "maritime mobile");
    CountryResult unknown = Entity("XX", kAs, {21});
    zones.widen(unknown);
    EXPECT_EQ(unknown.cqZones.count(), 1u);
}

// The South America and All Asian contests count a call with a single-digit second part by
// that digit ("??5"), others by the WPX prefix.
TEST(EntityZones, AreaPrefixOfPortableCalls) {
    CountryResult moved = Entity("DL", kEu, {}, {}, "DL5");
    moved.areaDigitGiven = 1;
    Check wwsa("World Wide South America", "PY2ABC", Entity("PY", kSa));
    wwsa.qso("DL1ABC/5", k20, kCw, "EU").run(moved);
    EXPECT_EQ(wwsa.r.contMult1.str(), "??5");
    Check aadx("All Asian DX", "DL1ABC", Entity("DL", kEu));
    CountryResult ja = Entity("JA", kAs, {}, {}, "JA3");
    ja.areaDigitGiven = 1;
    aadx.qso("JA1ABC/3", k20, kCw, "59").run(ja);
    EXPECT_EQ(aadx.r.contMult1.str(), "??3");
    ja.areaDigitGiven = 0;
    aadx.run(ja);
    EXPECT_EQ(aadx.r.contMult1.str(), "JA3");
}

}  // namespace
}  // namespace orvane
