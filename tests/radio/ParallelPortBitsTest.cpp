// The data and control register bits of the parallel port: band data never reaches the key and
// PTT bits, whatever the band.
#include "radio/ParallelPortBits.h"

#include <gtest/gtest.h>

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
