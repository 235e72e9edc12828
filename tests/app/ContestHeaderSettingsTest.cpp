// The contest header values in the settings image: at the operator section's contest area
// (image offset 136 + 11895), through an encode and a decode of the whole image.
#include <gtest/gtest.h>

#include "TestStation.h"
#include "app/ContestHeaderSettings.h"
#include "app/SettingsFile.h"

namespace orvane {
namespace {

TEST(ContestHeaderSettings, TheValuesSitAtTheirImageOffsetsAndComeBack) {
    Settings s = DefaultSettings();
    StoredContestHeader h;
    h.categoryOperator = "MULTI-ONE";
    h.categoryPower = "QRP";
    h.name = "Anna";
    h.email = "anna@example.org";
    StoreContestHeader(s.chief, h);
    const SettingsBytes image = EncodeSettings(s);
    constexpr std::size_t area = 136 + 11895;
    EXPECT_EQ(image[area + 15], 23);
    EXPECT_EQ(std::string(image.begin() + area + 16, image.begin() + area + 39), "MULTI-ONE           QRP");
    EXPECT_EQ(image[area + 330], 4);
    EXPECT_EQ(std::string(image.begin() + area + 331, image.begin() + area + 335), "Anna");
    EXPECT_EQ(image[area + 542], 16);
    const Settings back = DecodeSettings(image.data());
    EXPECT_EQ(ContestHeaderOf(back.chief), h);
}

// The "TX ID" and "Auto Change TRX 1/2" of the contest windows survive the end of the program
// in the contest area, each in its own byte.
TEST(ContestHeaderSettings, TheTransmitterOfTheContestWindowsIsSavedAndRead) {
    for (const auto& [txId, autoChange] : {std::pair<std::uint16_t, bool>{1, false}, {0, true}, {1, true}}) {
        SCOPED_TRACE(txId * 10 + autoChange);
        TestStation t;
        t.station.contestTxId = txId;
        t.station.contestAutoChangeTrx = autoChange;
        const OperatorSection saved = BuildOperatorSection(t.station);
        EXPECT_EQ(ContestHeaderOf(saved).txId, txId);
        EXPECT_EQ(saved.kept[11895 + 13], txId);
        EXPECT_EQ(saved.kept[11895 + 14], autoChange ? 1 : 0);
        ASSERT_TRUE(SaveSettings(t.station));
        t.station.contestTxId = txId ? 0 : 1;
        t.station.contestAutoChangeTrx = !autoChange;
        ASSERT_TRUE(LoadSettings(t.station));
        EXPECT_EQ(t.station.contestTxId, txId);
        EXPECT_EQ(t.station.contestAutoChangeTrx, autoChange);
    }
}

}  // namespace
}  // namespace orvane
