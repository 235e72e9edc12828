// The record's byte layout, checksum, defaults and padding.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "QsoRecordBuilder.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"
#include "platform/Endian.h"

namespace orvane {
namespace {

// One entry per field as the visitor reports it: its dotted name, its byte offset in the encoded
// record, and how many bytes it takes there.
struct FieldPos {
    std::string name;
    std::size_t offset;
    std::size_t size;
};

// Visits a default record in field order and takes each field's encoded size. Types that declare a
// static kBytes use that value instead of sizeof, so the sizes here are the encoded sizes. The
// list keeps the visitor's order, which both layout tests below rely on.
std::vector<FieldPos> Layout() {
    std::vector<FieldPos> fields;
    QsoRecord rec;
    VisitQsoFields(rec, [&](const char* name, std::size_t offset, auto& field) {
        using T = std::decay_t<decltype(field)>;
        std::size_t size;
        if constexpr (requires { T::kBytes; }) size = T::kBytes;
        else size = sizeof(T);
        fields.push_back({name, offset, size});
    });
    return fields;
}

// Each field has to start exactly where the previous one ends, so gaps and overlaps both fail. The
// running end must reach 364, which is the two-byte checksum at 362 plus all the fields before it.
TEST(QsoRecordLayout, FieldsAreContiguousAndAddUpTo364) {
    std::size_t pos = 0;
    for (const FieldPos& f : Layout()) {
        EXPECT_EQ(f.offset, pos) << f.name;
        pos = f.offset + f.size;
    }
    EXPECT_EQ(pos, 364u);
}

TEST(QsoRecordLayout, EveryOffsetAsPublished) {
    // name, offset, size of every field as other stations' files hold them.
    const std::vector<FieldPos> expected = {
        {"Ordinary", 0, 1},       {"Date.day", 1, 1},        {"Date.month", 2, 1},    {"Date.year", 3, 2},
        {"UTC1.minute", 5, 1},    {"UTC1.hour", 6, 1},       {"UTC2.minute", 7, 1},   {"UTC2.hour", 8, 1},
        {"CallSign", 9, 16},      {"SentRST", 25, 4},        {"SentNr", 29, 20},      {"RcvdRST", 49, 4},
        {"RcvdNr", 53, 20},       {"Band", 73, 1},           {"Mode", 74, 1},         {"QTH", 75, 23},
        {"Name", 98, 13},         {"Remarks", 111, 40},      {"QslFlags", 151, 1},    {"Country", 152, 8},
        {"Continent", 160, 1},    {"CountryState", 161, 1},  {"Operator", 162, 9},    {"TxNr", 171, 2},
        {"Power", 173, 2},        {"Frequency", 175, 8},     {"ContMult1", 183, 12},  {"ContMult2", 195, 12},
        {"Points", 207, 2},       {"QtcSerNr", 209, 2},      {"Locator", 211, 9},     {"IOTA.number", 220, 2},
        {"IOTA.continent", 222, 1}, {"District", 223, 9},    {"CQ", 232, 1},          {"ITU", 233, 1},
        {"Manager", 234, 9},      {"reserved243", 243, 1},   {"CBA", 244, 1},         {"Ok", 245, 1},
        {"SendDate", 246, 8},     {"reserved254", 254, 1},   {"Cash", 255, 6},        {"reserved261", 261, 11},
        {"Award1", 272, 12},      {"Count1", 284, 12},       {"Award2", 296, 12},     {"Count2", 308, 12},
        {"VersionMajor", 320, 1}, {"VersionMinor", 321, 1},  {"WaeCountry", 322, 6},  {"StampSecond", 328, 1},
        {"StationNr", 329, 1},    {"Stamp", 330, 4},         {"reserved334", 334, 28}, {"Checksum", 362, 2},
    };
    // The size is asserted first so that indexing actual by the expected index cannot run past its
    // end.
    auto actual = Layout();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].offset, expected[i].offset) << expected[i].name;
        EXPECT_EQ(actual[i].size, expected[i].size) << expected[i].name;
    }
}

// The fixed seed makes all 200 rounds the same on every run. Each round fills every byte,
// including length bytes that can exceed their field's capacity.
TEST(QsoRecordLayout, AnyBytesDecodeAndEncodeBackUnchanged) {
    // Damaged and foreign records must pass through a read and a write byte for byte,
    // including over-long lengths and the bytes behind them.
    std::mt19937 rng(364);
    for (int round = 0; round < 200; ++round) {
        QsoBytes bytes;
        // Only the low 8 bits of each 32-bit draw are kept.
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        EXPECT_EQ(EncodeQsoRecord(DecodeQsoRecord(bytes)), bytes);
    }
}

TEST(QsoRecordLayout, ValuesLandLittleEndianAtTheirOffsets) {
    QsoRecord r = QsoRecordBuilder().call("OE3XYZ").date(2007, 1, 5).time(7, 5).band(16).mode(18);
    r.frequencyHz = 10368100000;  // above 32 bits
    r.power = 0x1234;
    r.sendDate = 39087.5;
    r.stamp = 0xA1B2C3D4;
    r.iotaNumber = 0x0102;
    r.iotaContinent = 5;
    QsoBytes b = EncodeQsoRecord(r);
    // Traced: ordinary 1; day 5, month 1; year 2007 = 0x07D7 stored low byte first; begin minute
    // 5, hour 7; end minute 5, hour 7 as well; then the call's length byte 6 and its six
    // characters.
    const std::vector<std::uint8_t> head = {1, 5, 1, 0xD7, 0x07, 5, 7, 5, 7, 6, 'O', 'E', '3', 'X', 'Y', 'Z'};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 16), head);
    EXPECT_EQ(b[73], 16);
    EXPECT_EQ(b[74], 18);
    // Power 0x1234 is stored as 34 12. The frequency 10368100000 = 0x0269FCA6A0 fills 8 bytes low
    // first, so its fifth byte, 02, shows that the bits above 32 are kept.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 173, b.begin() + 183),
              (std::vector<std::uint8_t>{0x34, 0x12, 0xA0, 0xA6, 0xFC, 0x69, 0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(ReadLeDouble(&b[246]), 39087.5);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 330, b.begin() + 334),
              (std::vector<std::uint8_t>{0xD4, 0xC3, 0xB2, 0xA1}));
    // The IOTA number 0x0102 is stored low byte first, followed directly by the continent byte.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 220, b.begin() + 223), (std::vector<std::uint8_t>{2, 1, 5}));
}

TEST(QsoRecordInit, DefaultsOfANewRecord) {
    QsoRecord r = QsoRecordBuilder().call("X").frequency(7012340);
    r.stamp = 77;
    // The argument 4 is the station number that ends up in byte 329.
    InitQsoRecord(r, 4);
    QsoBytes b = EncodeQsoRecord(r);
    EXPECT_EQ(b[0], 1);                                                       // ordinary
    // Day and month are 0, the year bytes B8 0B are 0x0BB8 = 3000, and both times are 255:255.
    // Together these are the null date and times.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 1, b.begin() + 9)),     // null date and times
              (std::vector<std::uint8_t>{0, 0, 0xB8, 0x0B, 255, 255, 255, 255}));
    // The call that the builder set is cleared to length 0.
    EXPECT_EQ(b[9], 0);                                                       // no call
    EXPECT_EQ(b[161], 1);                                                     // country not determined
    EXPECT_EQ(b[320], 6);
    EXPECT_EQ(b[321], 18);
    EXPECT_EQ(b[329], 4);                                                     // station number
    // Init does not touch frequency or stamp. They keep the values set before the call.
    EXPECT_EQ(r.frequencyHz, 7012340);                                        // left as it was
    EXPECT_EQ(r.stamp, 77u);
    // Bytes 334 to 363 are the reserved block and the checksum. All of them must be zero after
    // init.
    for (std::size_t i = 334; i < 364; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(QsoDateTime(r), 0.0);                                           // null date converts to 0
}

TEST(QsoRecordPad, BlanksBehindTheContentButNotInWaeCountry) {
    QsoRecord r;
    // The character buffers are zeroed first, so any blank found later can only have come from the
    // padding.
    r.name.chars.fill('\0');
    r.name = "Bob";
    r.waeCountry.chars.fill('\0');
    r.waeCountry = "IT";
    PadQsoRecord(r);
    QsoBytes b = EncodeQsoRecord(r);
    // Name is 13 bytes: a length of 3, "Bob", then 9 blanks. WaeCountry is padded with zeros and
    // not blanks.
    const std::vector<std::uint8_t> name = {3, 'B', 'o', 'b', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 98, b.begin() + 111), name);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 322, b.begin() + 328),
              (std::vector<std::uint8_t>{2, 'I', 'T', 0, 0, 0}));
}

TEST(QsoRecordChecksum, XorOfTheFirst181Words) {
    QsoRecord r = QsoRecordBuilder();
    SetRecordChecksum(r);
    QsoBytes b = EncodeQsoRecord(r);
    std::uint16_t x = 0;
    // The checksum covers bytes 0 to 361 as 181 little-endian 16-bit words, XORed together, and is
    // stored at 362.
    for (int i = 0; i < 181; ++i) x ^= static_cast<std::uint16_t>(b[2 * i] | b[2 * i + 1] << 8);
    EXPECT_EQ(ReadLe<std::uint16_t>(&b[362]), x);
    EXPECT_TRUE(RecordChecksumOk(r));
    // Power's low byte sits at 173, inside the covered range. Flipping one of its bits therefore
    // changes the XOR, and the stored checksum no longer matches.
    r.power ^= 1;
    EXPECT_FALSE(RecordChecksumOk(r));
}

TEST(QsoRecordTexts, QslStatusInItsOrder) {
    struct Case {
        std::uint8_t flags;
        const char* cash;
        std::uint8_t cba;
        const char* text;
    };
    // The rows show the order of precedence. Received with LoTW comes first, then received alone,
    // then LoTW with sent. A sent record checks cash before CBA and falls back to Snt_QSL. Without
    // the sent flag the result is No_QSL, whatever cash and CBA hold. Every text is 8 characters.
    const Case cases[] = {
        {qsl::kReceived | qsl::kLotw | qsl::kSent, "", 0, "QSL+LoW "},
        {qsl::kReceived | qsl::kSent, "2$", 1, "*QSL*   "},
        {qsl::kLotw | qsl::kSent, "2$", 0, "*LOTW*  "},
        {qsl::kSent, "2$", 1, "Snt_$$$ "},
        {qsl::kSent, "", 1, "Snt_CBA "},
        {qsl::kSent, "", 0, "Snt_QSL "},
        {0, "2$", 1, "No_QSL  "},
    };
    for (const Case& c : cases) {
        QsoRecord r = QsoRecordBuilder();
        r.qslFlags = c.flags;
        r.cash = c.cash;
        r.cba = c.cba;
        EXPECT_EQ(QslStatusText(r), c.text);
    }
}

TEST(QsoRecordTexts, ModeNames) {
    // The result is always 6 characters. Mode 18 takes the first 6 characters of the free text,
    // padded with blanks. Mode 19 is beyond the table and gives "...".
    EXPECT_EQ(ModeText(0, ""), "CW    ");
    EXPECT_EQ(ModeText(6, ""), "AMTOR ");
    EXPECT_EQ(ModeText(16, ""), "CCW   ");
    EXPECT_EQ(ModeText(18, "OLIVIA 8/500 nice"), "OLIVIA");
    EXPECT_EQ(ModeText(18, "CONTESTIA"), "CONTES");
    EXPECT_EQ(ModeText(18, "FT8"), "FT8   ");
    EXPECT_EQ(ModeText(18, ""), "      ");
    EXPECT_EQ(ModeText(19, "X"), "...");
}

TEST(QsoRecordStamp, PackedStampAndItsOrder) {
    UtcTime t{{2007, 1, 5}, {7, 5, 9, 0}};
    // Packed as a mixed radix: year mod 64, then month, day, hour, minute and second. For 2007 the
    // year part is 2007 % 64 = 23. Because the digits run from most to least significant, a later
    // second packs larger within one 64-year cycle.
    EXPECT_EQ(PackedStamp(t), ((((((2007u % 64) * 12 + 1) * 32 + 5) * 24 + 7) * 60 + 5) * 60 + 9));
    UtcTime later{{2007, 1, 5}, {7, 5, 10, 0}};
    EXPECT_LT(PackedStamp(t), PackedStamp(later));
    UtcTime max{{2047, 12, 31}, {23, 59, 59, 0}};  // year 63 of the cycle: still fits 32 bits
    // 2047 % 64 = 63, and the maximum works out to 2126131199, which is below 2^31.
    EXPECT_EQ(PackedStamp(max), ((((((63u * 12 + 12) * 32 + 31) * 24 + 23) * 60 + 59) * 60 + 59)));
}

TEST(QsoRecordKey, KeyFromClassDayEndMinuteAndStampSecond) {
    QsoRecord r = QsoRecordBuilder().date(2026, 12, 11).band(4).mode(1);
    r.utc2 = {30, 14};
    r.stationNr = 3;
    r.stampSecond = 17;
    // g is (band + mode + 12) % 12 = 17 % 12 = 5.
    std::int32_t g = (4 + 1 + 12) % 12;
    // Station 3 and class 5 give 41. Then 41*31+11 = 1282, *24+14 = 30782, *60+30 = 1846950, and
    // *30 + 17/2 gives 55408508.
    std::int32_t k = ((((3 * 12 + g) * 31 + 11) * 24 + 14) * 60 + 30) * 30 + 8;
    EXPECT_EQ(QsoKey(r), k);
    QsoRecord same = r;
    // 16/2 and 17/2 are both 8, so the key does not change. 18/2 = 9 does change it.
    same.stampSecond = 16;  // same pair of seconds
    EXPECT_EQ(QsoKey(same), k);
    same.stampSecond = 18;
    EXPECT_NE(QsoKey(same), k);
    r.stationNr = 255;
    r.utc2 = {59, 23};
    r.date.day = 31;
    r.stampSecond = 255;
    EXPECT_GT(QsoKey(r), 0);  // the largest station number still fits
}

}  // namespace
}  // namespace orvane
