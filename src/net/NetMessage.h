// The datagrams of the station network, byte for byte. Every message is 46 + n(type) bytes,
// little-endian: a 42-byte header, the payload of its type, and 4 bytes nobody reads (sent as
// zeros). Strings are counted: a length byte, then the characters of a fixed field.
//
// Offset Size  Field
//   0    20    destination station name (length + 19 characters), "*" for all
//  20    20    sender station name (length + 19 characters)
//  40     1    sender identifier (1..255)
//  41     1    type 0..13
//  42     n    payload
//  42+n   4    unused
//
// Type  n   Payload (message offsets)
//   2   95  42 log name (length + 8); 51 int32 highest key index (-1 empty); 55 uint64 key
//           fingerprint; 63 int64 frequency Hz; 71 uint16 QSOs/h; 73 15 x uint32 highest serial
//           per contest band index; 133 uint32 the sender's clock as a packed stamp
//   3   69  42 spot line without "DX de " (length + 68)
//   4   64  42 text (length + 63)
//  5,6 336  42..375 record bytes 0..333; 376..377 the record's checksum (record 362..363)
//   7    4  42 int32 first key index wanted
//   8  244  42 int32 first index; 46 + 8k int32 key, 50 + 8k uint32 stamp, k = 0..29
//   9    4  42 int32 QSO key
// 10-12  5  42 int32 serial number; 46 uint8 contest band index (0..14)
//  0,1,13 0
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoKeyTable.h"
#include "log/QsoRecord.h"

namespace orvane {

namespace nettype {
inline constexpr std::uint8_t kFault = 1;
inline constexpr std::uint8_t kStatus = 2;
inline constexpr std::uint8_t kSpot = 3;
inline constexpr std::uint8_t kText = 4;
inline constexpr std::uint8_t kNewQso = 5;
inline constexpr std::uint8_t kQsoAnswer = 6;
inline constexpr std::uint8_t kBlockRequest = 7;
inline constexpr std::uint8_t kKeyBlock = 8;
inline constexpr std::uint8_t kQsoRequest = 9;
inline constexpr std::uint8_t kReserve = 10;
inline constexpr std::uint8_t kRelease = 11;
inline constexpr std::uint8_t kRefused = 12;
inline constexpr std::uint8_t kNoSocket = 13;  // never sent: the receiver could not be opened
inline constexpr std::uint8_t kHighest = 13;
}  // namespace nettype

inline constexpr std::size_t kNetHeaderSize = 42;
inline constexpr std::size_t kNetTrailerSize = 4;
inline constexpr std::size_t kNetNameCapacity = 19;
inline constexpr std::size_t kNetLogNameCapacity = 8;
inline constexpr std::size_t kNetSpotCapacity = 68;
inline constexpr std::size_t kNetTextCapacity = 63;
inline constexpr int kNetSerialIndexes = 15;
inline constexpr int kKeyBlockPairs = 30;
inline constexpr std::string_view kNetToAll = "*";

// n(type): the payload size; -1 for a type above 13.
int NetPayloadSize(int type);
// 46 + n(type); 0 for a type above 13.
std::size_t NetMessageSize(int type);

struct NetMessage {
    std::string destination = std::string(kNetToAll);
    std::string sender;
    std::uint8_t senderId = 0;
    std::uint8_t type = nettype::kFault;

    std::string text;          // 2: log name; 3: spot line; 4: text
    std::int32_t number = 0;   // 2: highest index; 7, 8: first index; 9: key; 10-12: serial
    std::uint64_t fingerprint = 0;
    std::int64_t frequencyHz = 0;
    std::uint16_t rate = 0;
    std::array<std::uint32_t, kNetSerialIndexes> serials{};
    std::uint32_t clock = 0;
    std::uint8_t band = 0;     // 10-12: contest band index
    QsoBytes record{};         // 5, 6: the whole record, bytes 334..361 zero
    std::array<QsoKeyEntry, kKeyBlockPairs> pairs{};
};

// The bytes of a message; texts longer than their field are cut. A record's bytes 334..361 do
// not travel: only records whose reserved bytes are zero arrive with a valid checksum.
std::vector<std::uint8_t> EncodeNetMessage(const NetMessage& message);

enum class NetDecodeResult {
    Ok,
    Fault,  // wrong length, unknown type, a string longer than its field, a band index above 14
};
// A received datagram checked field by field; out is whole only for Ok.
NetDecodeResult DecodeNetMessage(std::span<const std::uint8_t> bytes, NetMessage& out);

// The identifier of a station name: the XOR of its counted string (length byte included),
// 0 taken as 1.
std::uint8_t NetIdentifier(std::string_view name);

}  // namespace orvane
