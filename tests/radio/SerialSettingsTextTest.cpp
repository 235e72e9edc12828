// The COM port dialog's rules: presets of the flag word, the summary text, the CI-V address and
// transverter entries as typed.
#include "radio/SerialSettingsText.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Round-trips each preset protocol 0 to 4 through the flag word. Writing a preset replaces only
// its own bits, so the unrelated bits 0 and 1 in 0x3 must survive every time.
TEST(SerialSettingsText, PresetsOfTheFlagWord) {
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        const std::uint32_t flags = FlagsWithProtocol(0x3, p);  // bits 0 and 1 stay
        EXPECT_EQ(flags & 0x3, 0x3u);
        EXPECT_EQ(ProtocolOfFlags(flags), p);
    }
    // Protocol bits that match no preset read back as user defined, and writing user defined
    // leaves the word as it was. Parity is a field of the same word: setting 2 on 0x1011 gives
    // 0x1013, and setting 0 turns it back.
    EXPECT_EQ(ProtocolOfFlags(0x1010 | 0x20), kUserDefinedProtocol);
    EXPECT_EQ(FlagsWithProtocol(0x1234, kUserDefinedProtocol), 0x1234u);
    EXPECT_EQ(FlagsWithParity(0x1011, 2), 0x1013u);
    EXPECT_EQ(FlagsWithParity(0x1013, 0), 0x1011u);
}

TEST(SerialSettingsText, Summary) {
    SerialParameters p;
    p.baud = 9600;
    p.flags = 0x1011;
    p.stopBits = 2;
    EXPECT_EQ(SerialSummary(p), "9600Bd - 8N2 - No Protocol, DTR/RTS High");
    // Aggregate order is baud, flags, data bits, parity, stop bits. Stop-bit code 1 prints as
    // "1.5" and code 0 as "1", while 2 prints as "2".
    p = {4800, 0x2004, 7, 2, 1};
    EXPECT_EQ(SerialSummary(p), "4800Bd - 7E1.5 - Hardw. RTS/CTS");
    p = {38400, 0x1030, 8, 4, 0};
    EXPECT_EQ(SerialSummary(p), "38400Bd - 8S1 - User defined");
    // Offset 10 skips "38400Bd - " to reach the frame field. Together with the rows above, parity
    // codes 0 to 4 print as N, O, E, M and S.
    p.parity = 3;
    EXPECT_EQ(SerialSummary(p).substr(10, 3), "8M1");
    p.parity = 1;
    EXPECT_EQ(SerialSummary(p).substr(10, 3), "8O1");
}

// ParseCivAddress reads one hex byte, trimming spaces and ignoring case. It returns the given
// fallback for empty text, a non-hex character or a value over 0xFF. ParseTransverter accepts
// bands 10 and 16 but refuses 17, and refuses offsets outside 32 bits or with trailing characters.
TEST(SerialSettingsText, CivAddressAndTransverters) {
    EXPECT_EQ(ParseCivAddress("5a", 0x10), 0x5A);
    EXPECT_EQ(ParseCivAddress(" FF ", 0x10), 0xFF);
    EXPECT_EQ(ParseCivAddress("00", 0x10), 0x00);
    EXPECT_EQ(ParseCivAddress("5A1", 0x10), 0x10);  // would overflow the byte
    EXPECT_EQ(ParseCivAddress("G1", 0x10), 0x10);
    EXPECT_EQ(ParseCivAddress("", 0x10), 0x10);
    EXPECT_EQ(CivAddressText(0x5A), "5A");
    EXPECT_EQ(ParseTransverter(10, "116000"), (TransverterOffset{10, 116000}));
    EXPECT_EQ(ParseTransverter(10, "-28000"), (TransverterOffset{10, -28000}));
    EXPECT_EQ(ParseTransverter(10, ""), TransverterOffset{});
    EXPECT_EQ(ParseTransverter(10, "12x"), TransverterOffset{});
    EXPECT_EQ(ParseTransverter(17, "116000"), TransverterOffset{});
    EXPECT_EQ(ParseTransverter(16, "9999999999"), TransverterOffset{});  // beyond 32 bits
}

}  // namespace
}  // namespace orvane
