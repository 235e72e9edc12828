/*
 * Encodes and decodes the station network's datagrams at fixed offsets for each type. The size
 * table gives each message's length as header plus payload plus trailer, and decoding rejects any
 * datagram whose length differs from its type's. Counted strings are written cut to their field
 * and read back only when their length byte fits. QSO records travel without their reserved bytes,
 * with the checksum bytes moved next to the data. NetIdentifier turns a station name into a
 * one-byte id.
 */
#include "net/NetMessage.h"

#include <algorithm>
#include <cstring>

#include "platform/Endian.h"

namespace orvane {

namespace {

// Indexed by type 0..13, these are the payload sizes n of the message layout.
constexpr int kPayload[nettype::kHighest + 1] = {0, 0, 95, 69, 64, 336, 336, 4, 244, 4, 5, 5, 5, 0};
constexpr std::size_t kRecordPart = 334;  // the record bytes that travel; the checksum follows

// A 25-character text in a 19-byte field goes out with length 19 and its first 19 characters; the
// rest of the field keeps the zeros of the zero-filled output.
void PutString(std::uint8_t* p, std::string_view text, std::size_t capacity) {
    const std::size_t n = std::min(text.size(), capacity);
    p[0] = static_cast<std::uint8_t>(n);
    std::memcpy(p + 1, text.data(), n);
}

// False when the length byte claims more than the field holds.
bool GetString(const std::uint8_t* p, std::size_t capacity, std::string& out) {
    if (p[0] > capacity) return false;
    // Exactly p[0] characters are read, with no terminator needed.
    out.assign(reinterpret_cast<const char*>(p + 1), p[0]);
    return true;
}

}  // namespace

// Negative types and types above kHighest give -1, which NetMessageSize turns into 0.
int NetPayloadSize(int type) { return type >= 0 && type <= nettype::kHighest ? kPayload[type] : -1; }

std::size_t NetMessageSize(int type) {
    const int n = NetPayloadSize(type);
    // Type 2 gives 42 + 95 + 4 = 141 bytes; types 10 to 12 give 51.
    return n < 0 ? 0 : kNetHeaderSize + static_cast<std::size_t>(n) + kNetTrailerSize;
}

std::vector<std::uint8_t> EncodeNetMessage(const NetMessage& m) {
    // A type above 13 is sized as type 13, header and trailer only. The vector starts as zeros, so
    // unset bytes and the trailer go out as zeros.
    std::vector<std::uint8_t> out(NetMessageSize(std::min<int>(m.type, nettype::kHighest)), 0);
    std::uint8_t* p = out.data();
    PutString(p, m.destination, kNetNameCapacity);
    PutString(p + 20, m.sender, kNetNameCapacity);
    p[40] = m.senderId;
    p[41] = m.type;
    std::uint8_t* d = p + kNetHeaderSize;
    switch (m.type) {
        // Payload offsets: the log name takes 9 bytes (0..8), the highest index 9..12, the
        // fingerprint 13..20, the frequency 21..28, the rate 29..30, 15 serials 31..90 and the
        // clock 91..94, filling all 95 bytes.
        case nettype::kStatus:
            PutString(d, m.text, kNetLogNameCapacity);
            WriteLe<std::int32_t>(d + 9, m.number);
            WriteLe<std::uint64_t>(d + 13, m.fingerprint);
            WriteLe<std::int64_t>(d + 21, m.frequencyHz);
            WriteLe<std::uint16_t>(d + 29, m.rate);
            for (int i = 0; i < kNetSerialIndexes; ++i) WriteLe<std::uint32_t>(d + 31 + 4 * i, m.serials[static_cast<std::size_t>(i)]);
            WriteLe<std::uint32_t>(d + 91, m.clock);
            break;
        case nettype::kSpot: PutString(d, m.text, kNetSpotCapacity); break;
        case nettype::kText: PutString(d, m.text, kNetTextCapacity); break;
        case nettype::kNewQso:
        case nettype::kQsoAnswer:
            // 334 record bytes plus the two checksum bytes make the 336-byte payload.
            std::memcpy(d, m.record.data(), kRecordPart);
            d[334] = m.record[362];
            d[335] = m.record[363];
            break;
        case nettype::kBlockRequest:
        case nettype::kQsoRequest: WriteLe<std::int32_t>(d, m.number); break;
        case nettype::kKeyBlock:
            WriteLe<std::int32_t>(d, m.number);
            // The 4-byte first index plus 30 pairs of 8 bytes fill the 244-byte payload.
            for (int k = 0; k < kKeyBlockPairs; ++k) {
                WriteLe<std::int32_t>(d + 4 + 8 * k, m.pairs[static_cast<std::size_t>(k)].key);
                WriteLe<std::uint32_t>(d + 8 + 8 * k, m.pairs[static_cast<std::size_t>(k)].stamp);
            }
            break;
        case nettype::kReserve:
        case nettype::kRelease:
        case nettype::kRefused:
            WriteLe<std::int32_t>(d, m.number);
            // The serial number takes 4 bytes and the band index one, making the 5-byte payload.
            d[4] = m.band;
            break;
        default: break;
    }
    return out;
}

NetDecodeResult DecodeNetMessage(std::span<const std::uint8_t> bytes, NetMessage& m) {
    // The header must be complete before the type byte at 41 is read.
    if (bytes.size() < kNetHeaderSize) return NetDecodeResult::Fault;
    const std::uint8_t* p = bytes.data();
    const int type = p[41];
    // The type comes from one unsigned byte, so it cannot be negative; a type above 13 is refused
    // before NetMessageSize could return 0.
    if (type > nettype::kHighest || bytes.size() != NetMessageSize(type)) return NetDecodeResult::Fault;
    // The reset gives every field this type does not carry its default, including a record's zero
    // bytes 334..361; on a fault the message may be left partly filled.
    m = NetMessage{};
    if (!GetString(p, kNetNameCapacity, m.destination) || !GetString(p + 20, kNetNameCapacity, m.sender))
        return NetDecodeResult::Fault;
    m.senderId = p[40];
    m.type = static_cast<std::uint8_t>(type);
    const std::uint8_t* d = p + kNetHeaderSize;
    switch (type) {
        case nettype::kStatus:
            if (!GetString(d, kNetLogNameCapacity, m.text)) return NetDecodeResult::Fault;
            m.number = ReadLe<std::int32_t>(d + 9);
            m.fingerprint = ReadLe<std::uint64_t>(d + 13);
            m.frequencyHz = ReadLe<std::int64_t>(d + 21);
            m.rate = ReadLe<std::uint16_t>(d + 29);
            for (int i = 0; i < kNetSerialIndexes; ++i) m.serials[static_cast<std::size_t>(i)] = ReadLe<std::uint32_t>(d + 31 + 4 * i);
            m.clock = ReadLe<std::uint32_t>(d + 91);
            break;
        case nettype::kSpot:
            if (!GetString(d, kNetSpotCapacity, m.text)) return NetDecodeResult::Fault;
            break;
        case nettype::kText:
            if (!GetString(d, kNetTextCapacity, m.text)) return NetDecodeResult::Fault;
            break;
        case nettype::kNewQso:
        case nettype::kQsoAnswer:
            // The reserved bytes 334..361 are zero in every record; the checksum goes back to 362.
            std::memcpy(m.record.data(), d, kRecordPart);
            m.record[362] = d[334];
            m.record[363] = d[335];
            break;
        case nettype::kBlockRequest:
        case nettype::kQsoRequest: m.number = ReadLe<std::int32_t>(d); break;
        case nettype::kKeyBlock:
            m.number = ReadLe<std::int32_t>(d);
            for (int k = 0; k < kKeyBlockPairs; ++k)
                m.pairs[static_cast<std::size_t>(k)] = {ReadLe<std::int32_t>(d + 4 + 8 * k), ReadLe<std::uint32_t>(d + 8 + 8 * k)};
            break;
        case nettype::kReserve:
        case nettype::kRelease:
        case nettype::kRefused:
            m.number = ReadLe<std::int32_t>(d);
            m.band = d[4];
            // Only band indexes 0..14 are accepted, matching the 15 serial slots.
            if (m.band >= kNetSerialIndexes) return NetDecodeResult::Fault;
            break;
        default: break;
    }
    return NetDecodeResult::Ok;
}

// The name is cut to 19 characters, and its length is XORed with each character. The name "A"
// gives 1 ^ 0x41 = 0x40. A result of 0 becomes 1, so the id always lies in 1..255.
std::uint8_t NetIdentifier(std::string_view name) {
    const std::size_t n = std::min(name.size(), kNetNameCapacity);
    auto id = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i) id ^= static_cast<std::uint8_t>(name[i]);
    return id == 0 ? 1 : id;
}

}  // namespace orvane
