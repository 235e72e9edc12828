// The cluster's part of the settings image "Orvane.ST2", field by field:
//
//   offset  size  field
//    93819     1  COM port of the TNC, 0 none (read when below 16)
//    93820    11  its serial parameters: baud rate 32-bit, flag word 32-bit, data bits, parity,
//                 stop bits (taken when the baud rate is one the port can be set to)
//    93832     1  DX cluster type 0..6 (other values: 0)
//    93833     1  "Log file" switch
//    93834     2  band set, 13 bits
//    93836     1  mode set, 3 bits
//    93837     1  maximum age in hours 1..9 (other values: 9)
//    93838     1  suppress bits
//    93839     1  X of "worked" (0 read as 1)
//    93840     1  "RX" coupling
//    93841   256  file name: length byte and 255 characters
//    94097  1400  watch list: 50 x 28 bytes, a counted text of 15 (16 bytes), a 32-bit band mask,
//                 a mode mask byte, three zero bytes and a 32-bit number that holds the "X" flag
//                 (bit 0); band and mode mask are kept as they were read
//    95620     1  telnet "auto" switch
//
// Every other byte of the ranges (the terminal settings among them) is left as it was; the port
// and the serial parameters are written only when they changed.
#pragma once

#include <cstdint>
#include <span>

#include "cluster/ClusterModule.h"

namespace orvane {

inline constexpr std::size_t kClusterTypeOffset = 93832;
inline constexpr std::size_t kWatchListOffset = 94097;
inline constexpr std::size_t kWatchEntrySize = 28;
inline constexpr std::size_t kTelnetAutoOffset = 95620;

// An image shorter than the settings image gives the built-in settings.
ClusterSettings DecodeClusterSettings(std::span<const std::uint8_t> image);
void EncodeClusterSettings(const ClusterSettings& settings, std::span<std::uint8_t> image);

}  // namespace orvane
