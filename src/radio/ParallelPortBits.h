// The bits of a parallel port that key the transceivers and tell them the band. Data register:
//
// BIT  MEANING
//   0  key of slot 1 (slots 3 to 5 use slot 1's bits)
//   1  PTT of slot 1
// 2-5  band data: band number + 1 (0 when band data is off for the band)
//   6  key of slot 2
//   7  PTT of slot 2
//
// The key of slot 1 is also mirrored in the control register: key on clears bit 3 and sets
// bit 0, key off sets bit 3 (bit 0 stays as it was; interfaces wired to it rely on that).
#pragma once

#include <cstdint>

namespace orvane {

std::uint8_t WithKeyBit(std::uint8_t data, int slot, bool on);
std::uint8_t WithPttBit(std::uint8_t data, int slot, bool on);
// Band data for a band index 0..17: the band number + 1 in bits 2 to 5. A value that does not
// fit in four bits (the 6 and 3 cm bands and the unknown band) writes 0: shifted whole it
// would key slot 2's transmitter. zeroForBand9: the setting that writes 0 for band 9.
std::uint8_t WithBandData(std::uint8_t data, int band, bool zeroForBand9);
std::uint8_t ControlWithKey(std::uint8_t control, bool on);

}  // namespace orvane
