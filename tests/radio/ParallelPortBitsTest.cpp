// The data and control register bits of the parallel port: band data never reaches the key and
// PTT bits, whatever the band.
#include "radio/ParallelPortBits.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

TEST(ParallelPortBits, BandDataNeverTouchesKeyOrPttOfEitherSlot) {
    // Every key/PTT state of both slots, every band, band data on with and without the band 9 rule.
    for (int lines = 0; lines < 16; ++lines) {
        std::uint8_t data = 0;
        data = WithKeyBit(data, 1, lines & 1);
        data = WithPttBit(data, 1, lines & 2);
        data = WithKeyBit(data, 2, lines & 4);
        data = WithPttBit(data, 2, lines & 8);
        for (int band = 0; band <= 17; ++band) {
            for (bool zero9 : {false, true}) {
                SCOPED_TRACE(testing::Message() << "lines " << lines << " band " << band << " zero9 " << zero9);
                const std::uint8_t out = WithBandData(data, band, zero9);
                EXPECT_EQ(out & 0xC3, data & 0xC3);
                const int expected = band + 1 > 15 || (zero9 && band == 9) ? 0 : band + 1;
                EXPECT_EQ((out >> 2) & 0x0F, expected);
            }
        }
    }
}

TEST(ParallelPortBits, KeyAndPttBitsPerSlotAndTheControlMirror) {
    EXPECT_EQ(WithKeyBit(0, 1, true), 0x01);
    EXPECT_EQ(WithPttBit(0, 1, true), 0x02);
    EXPECT_EQ(WithKeyBit(0, 2, true), 0x40);
    EXPECT_EQ(WithPttBit(0, 2, true), 0x80);
    EXPECT_EQ(WithKeyBit(0, 4, true), 0x01);  // slots 3 to 5 share slot 1's bits
    EXPECT_EQ(WithKeyBit(0xFF, 1, false), 0xFE);
    EXPECT_EQ(ControlWithKey(0x08, true), 0x01);
    EXPECT_EQ(ControlWithKey(0x01, false), 0x09);  // bit 0 stays: interfaces may rely on it
    EXPECT_EQ(ControlWithKey(0x00, false), 0x08);
}

}  // namespace
}  // namespace orvane

#include "radio/KeyingModule.h"
#include "radio/KeyLines.h"

namespace orvane {
namespace {

struct FakeRegisters : ParallelRegisters {
    bool writeData(std::uint8_t v) override {
        data.push_back(v);
        return true;
    }
    bool writeControl(std::uint8_t v) override {
        control.push_back(v);
        return true;
    }
    std::vector<std::uint8_t> data, control;
};

TEST(ParallelKeyLines, KeyingKeepsTheBandDataAndTheOtherSlot) {
    FakeRegisters port;
    ParallelKeyLines slot2(port, 2, 0);
    slot2.setBandData(16, false);  // 3 cm: no room in four bits, written as 0
    slot2.setBandData(4, false);
    slot2.setPtt(true);
    slot2.setKey(true);
    slot2.setKey(false);
    slot2.setPtt(false);
    EXPECT_EQ(port.data, (std::vector<std::uint8_t>{0x00, 0x14, 0x94, 0xD4, 0x94, 0x14}));
    EXPECT_TRUE(port.control.empty());  // only slot 1's key is mirrored

    FakeRegisters one;
    ParallelKeyLines slot1(one, 1, 1);  // "Only Key Line": PTT stays
    slot1.setPtt(true);
    slot1.setKey(true);
    slot1.setKey(false);
    EXPECT_EQ(one.data, (std::vector<std::uint8_t>{0x01, 0x00}));
    EXPECT_EQ(one.control, (std::vector<std::uint8_t>{0x01, 0x09}));
}

TEST(ParallelKeyLines, AParallelPortThatDoesNotOpenIsTheDriverWarning) {
    KeyingModule keying({[](int) { return WinKeySlotPort{0, 17, {}}; }, {}, [](int) { return std::string("/dev/orvane-no-parport"); }, {}});
    EXPECT_EQ(keying.setKeyingSlot(1), "Warning: LPT port driver not installed.");
}

}  // namespace
}  // namespace orvane
