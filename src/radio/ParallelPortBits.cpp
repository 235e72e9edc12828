/*
 * Computes new register bytes by setting or clearing single bits, leaving the other bits of the
 * given byte as they were.
 */
#include "radio/ParallelPortBits.h"

namespace orvane {

namespace {
std::uint8_t With(std::uint8_t data, std::uint8_t bit, bool on) {
    return static_cast<std::uint8_t>(on ? (data | bit) : (data & ~bit));
}
}  // namespace

std::uint8_t WithKeyBit(std::uint8_t data, int slot, bool on) { return With(data, slot == 2 ? 0x40 : 0x01, on); }

std::uint8_t WithPttBit(std::uint8_t data, int slot, bool on) { return With(data, slot == 2 ? 0x80 : 0x02, on); }

std::uint8_t WithBandData(std::uint8_t data, int band, bool zeroForBand9) {
    int value = band + 1;
    if (band < 0 || value > 15 || (zeroForBand9 && band == 9)) value = 0;
    // 0xC3 keeps the key and PTT bits 0, 1, 6 and 7: band 3 on 0xFF gives 0xC3 | 4 << 2 = 0xD3.
    return static_cast<std::uint8_t>((data & 0xC3) | (value << 2));
}

std::uint8_t ControlWithKey(std::uint8_t control, bool on) {
    return on ? static_cast<std::uint8_t>((control & ~0x08) | 0x01) : static_cast<std::uint8_t>(control | 0x08);
}

}  // namespace orvane
