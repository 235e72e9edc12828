// The datagram layout byte for byte: sizes, round trips, the checks of a received datagram,
// the identifier and the station key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QsoRecordBuilder.h"
#include "log/QsoRecordOps.h"
#include "net/NetMessage.h"
#include "net/StationKey.h"

namespace orvane {
namespace {

// Sample fills every field that a type carries with a distinct, non-default value, so a round trip
// shows each field arriving. Only the QSO answer names a destination station; every other type
// goes to "*".
NetMessage Sample(std::uint8_t type) {
    NetMessage m;
    m.destination = type == nettype::kQsoAnswer ? "PC-B" : "*";
    m.sender = "SHACK-PC";
    m.senderId = NetIdentifier("SHACK-PC");
    m.type = type;
    switch (type) {
        case nettype::kStatus:
            m.text = "LOG_2026";
            m.number = 1234;
            m.fingerprint = 0x0123456789ABCDEFULL;
            m.frequencyHz = 14025300;
            m.rate = 999;
            // The serial of index i is 100 + i, so index 14 holds 114, which the offsets test
            // reads back at byte 129.
            for (int i = 0; i < kNetSerialIndexes; ++i) m.serials[static_cast<std::size_t>(i)] = 100u + static_cast<std::uint32_t>(i);
            m.clock = 0x1A2B3C4D;
            break;
        // 68 characters is one below the length byte of 69 that the field checks reject.
        case nettype::kSpot: m.text = std::string(68, 'S'); break;
        case nettype::kText: m.text = "QRV on 40 m"; break;
        case nettype::kNewQso:
        case nettype::kQsoAnswer: {
            QsoRecord rec = QsoRecordBuilder().call("OH2BH");
            SetRecordChecksum(rec);
            m.record = EncodeQsoRecord(rec);
            break;
        }
        case nettype::kKeyBlock:
            m.number = 60;
            // Key k of the block is 1000 + k with stamp 5000 + k, so a swapped or shifted pair
            // breaks the comparison.
            for (int k = 0; k < kKeyBlockPairs; ++k) m.pairs[static_cast<std::size_t>(k)] = {1000 + k, 5000u + static_cast<std::uint32_t>(k)};
            break;
        case nettype::kBlockRequest:
        // A negative number shows that the signed value comes back unchanged.
        case nettype::kQsoRequest: m.number = -7; break;
        case nettype::kReserve:
        case nettype::kRelease:
        case nettype::kRefused:
            m.number = 417;
            // Band index 14 passes the checks, while 15 and 255 are faults in the field-by-field
            // test.
            m.band = 14;
            break;
        default: break;
    }
    return m;
}

// Pairs are compared entry by entry on key and stamp. The arrays are compared whole, so unused
// pairs must also match after decoding.
bool SameFields(const NetMessage& a, const NetMessage& b) {
    return a.destination == b.destination && a.sender == b.sender && a.senderId == b.senderId && a.type == b.type &&
           a.text == b.text && a.number == b.number && a.fingerprint == b.fingerprint && a.frequencyHz == b.frequencyHz &&
           a.rate == b.rate && a.serials == b.serials && a.clock == b.clock && a.band == b.band && a.record == b.record &&
           std::equal(a.pairs.begin(), a.pairs.end(), b.pairs.begin(),
                      [](const QsoKeyEntry& x, const QsoKeyEntry& y) { return x.key == y.key && x.stamp == y.stamp; });
}

TEST(NetMessage, EveryTypeHasItsLengthAndComesBackWhole) {
    // Indexed by type number. 46 is the bare datagram: 42 bytes up to and including the type, plus
    // 4 trailing zero bytes. The status adds a 9-byte name, number 4, fingerprint 8, frequency 8,
    // rate 2, serials 60 and clock 4, giving 141. A QSO adds 336 record bytes, giving 382.
    const std::size_t totals[] = {46, 46, 141, 115, 110, 382, 382, 50, 290, 50, 51, 51, 51, 46};
    for (std::uint8_t t = 0; t <= nettype::kHighest; ++t) {
        SCOPED_TRACE(int(t));
        const NetMessage m = Sample(t);
        const auto bytes = EncodeNetMessage(m);
        ASSERT_EQ(bytes.size(), totals[t]);
        // Byte 41 holds the type, and the payload starts at 42.
        EXPECT_EQ(bytes[41], t);
        // Every datagram ends in four zero bytes.
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()), std::vector<std::uint8_t>(4, 0));
        NetMessage back;
        ASSERT_EQ(DecodeNetMessage(bytes, back), NetDecodeResult::Ok);
        EXPECT_TRUE(SameFields(m, back));
    }
}

TEST(NetMessage, StatusFieldsLieAtTheirOffsets) {
    const auto b = EncodeNetMessage(Sample(nettype::kStatus));
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], '*');
    // Names are counted strings: a length byte, then the characters. The sender field starts at
    // 20, after the destination field at 0.
    EXPECT_EQ(std::string(b.begin() + 20, b.begin() + 29), "\x08SHACK-PC");
    EXPECT_EQ(std::string(b.begin() + 42, b.begin() + 51), "\x08LOG_2026");
    // 1234 is 0x04D2, stored little-endian in four bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 51, b.begin() + 55), (std::vector<std::uint8_t>{0xD2, 0x04, 0, 0}));
    EXPECT_EQ(b[55], 0xEF);  // fingerprint, little-endian
    // The fingerprint spans bytes 55 to 62, so its top byte 0x01 lands at 62.
    EXPECT_EQ(b[62], 0x01);
    // The rate takes two bytes: 999 is 0x03E7.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 71, b.begin() + 73), (std::vector<std::uint8_t>{0xE7, 0x03}));
    EXPECT_EQ(b[73], 100);
    EXPECT_EQ(b[129], 114);  // serial of index 14
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 133, b.begin() + 137), (std::vector<std::uint8_t>{0x4D, 0x3C, 0x2B, 0x1A}));
}

TEST(NetMessage, RecordTravelsWithoutItsReservedBytesAndKeepsItsChecksum) {
    QsoRecord rec = QsoRecordBuilder().call("VK0EK");
    SetRecordChecksum(rec);
    NetMessage m = Sample(nettype::kNewQso);
    m.record = EncodeQsoRecord(rec);
    const auto bytes = EncodeNetMessage(m);
    // The record's bytes 362 and 363 arrive at payload offsets 334 and 335, so 28 record bytes
    // before them are left off the wire.
    EXPECT_EQ(bytes[42 + 334], m.record[362]);
    EXPECT_EQ(bytes[42 + 335], m.record[363]);
    NetMessage back;
    ASSERT_EQ(DecodeNetMessage(bytes, back), NetDecodeResult::Ok);
    EXPECT_EQ(back.record, m.record);
    EXPECT_TRUE(RecordChecksumOk(DecodeQsoRecord(back.record)));

    // Reserved bytes that are not zero do not travel: the record arrives with a bad checksum.
    m.record[340] = 0x55;
    QsoRecord odd = DecodeQsoRecord(m.record);
    SetRecordChecksum(odd);
    m.record = EncodeQsoRecord(odd);
    ASSERT_EQ(DecodeNetMessage(EncodeNetMessage(m), back), NetDecodeResult::Ok);
    EXPECT_FALSE(RecordChecksumOk(DecodeQsoRecord(back.record)));
}

TEST(NetMessage, ReceivedDatagramsAreCheckedFieldByField) {
    struct Case {
        const char* what;
        std::uint8_t type;
        std::size_t offset;  // the byte to set; SIZE_MAX: change the length instead
        int value;
    };
    // Each case spoils one byte of a good datagram or its length by one. Length bytes one past a
    // field's capacity, a type above the highest, and band indexes above 14 must all be rejected.
    const Case cases[] = {
        {"one byte more", nettype::kStatus, SIZE_MAX, +1},
        {"one byte less", nettype::kNewQso, SIZE_MAX, -1},
        {"type 14", nettype::kFault, 41, 14},
        {"type 255", nettype::kFault, 41, 255},
        {"destination of 20", nettype::kText, 0, 20},
        {"sender of 20", nettype::kText, 20, 20},
        {"log name of 9", nettype::kStatus, 42, 9},
        {"spot of 69", nettype::kSpot, 42, 69},
        {"text of 64", nettype::kText, 42, 64},
        {"band index 15 reserved", nettype::kReserve, 46, 15},
        {"band index 255 released", nettype::kRelease, 46, 255},
        {"band index 15 refused", nettype::kRefused, 46, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = EncodeNetMessage(Sample(c.type));
        // The datagram grows or shrinks by value bytes, e.g. 141 becomes 142 for "one byte more".
        if (c.offset == SIZE_MAX) bytes.resize(static_cast<std::size_t>(static_cast<int>(bytes.size()) + c.value));
        else bytes[c.offset] = static_cast<std::uint8_t>(c.value);
        NetMessage m;
        EXPECT_EQ(DecodeNetMessage(bytes, m), NetDecodeResult::Fault);
    }
    NetMessage m;
    // Ten bytes are fewer than the 46 of the smallest datagram, and the empty input is shorter
    // still.
    EXPECT_EQ(DecodeNetMessage(std::vector<std::uint8_t>(10, 0), m), NetDecodeResult::Fault);
    EXPECT_EQ(DecodeNetMessage({}, m), NetDecodeResult::Fault);
}

TEST(NetMessage, LongTextsAreCutToTheirField) {
    // Encoding cuts overlong strings to their field instead of failing. 100 characters of text and
    // a 30-character sender still decode as Ok.
    NetMessage m = Sample(nettype::kText);
    m.text = std::string(100, 'x');
    m.sender = std::string(30, 'N');
    NetMessage back;
    ASSERT_EQ(DecodeNetMessage(EncodeNetMessage(m), back), NetDecodeResult::Ok);
    EXPECT_EQ(back.text.size(), kNetTextCapacity);
    EXPECT_EQ(back.sender.size(), kNetNameCapacity);
}

TEST(NetMessage, IdentifierIsTheXorOfTheCountedNameAndNeverZero) {
    // The identifier is the name length XORed with every character, e.g. 1 ^ 'A' for "A".
    EXPECT_EQ(NetIdentifier("A"), 1 ^ 'A');
    EXPECT_EQ(NetIdentifier("AB"), 2 ^ 'A' ^ 'B');
    // length 2 ^ 'A' ^ 'C' = 2 ^ 2 = 0
    EXPECT_EQ(NetIdentifier("AC"), 1);
    // A result of zero becomes 1: "AC" gives 2 ^ 2 = 0, and the empty name gives 0.
    EXPECT_EQ(NetIdentifier(""), 1);
}

TEST(StationKey, OnlyTheSamePassphraseAndUntouchedBytesPass) {
    const std::vector<std::uint8_t> message = EncodeNetMessage(Sample(nettype::kText));
    const StationKey key("contest shack 2026"), other("contest shack 2027"), none;
    // Sign appends a tag of kStationKeyTagSize bytes. Verify gives back the bytes without the tag
    // only when the passphrase matches and no byte was changed.
    const auto signed_ = key.Sign(message);
    ASSERT_EQ(signed_.size(), message.size() + kStationKeyTagSize);
    auto ok = key.Verify(signed_);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(std::equal(ok->begin(), ok->end(), message.begin(), message.end()));
    EXPECT_FALSE(other.Verify(signed_));
    EXPECT_FALSE(key.Verify(message));  // no tag at all
    auto tampered = signed_;
    // Byte 45 lies in the payload, so the tag must cover more than the header.
    tampered[45] ^= 1;
    EXPECT_FALSE(key.Verify(tampered));
    EXPECT_FALSE(key.Verify(std::vector<std::uint8_t>(5, 0)));
    // A station without a key sends the message unchanged and accepts untagged messages.
    EXPECT_EQ(none.Sign(message), message);
    EXPECT_TRUE(none.Verify(message));
}

}  // namespace
}  // namespace orvane
