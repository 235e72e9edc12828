// Replies fed byte by byte: what each model's status says, replies split or out of step, and
// what must be ignored (another radio on the bus, our own echo, a garbled block).
#include "radio/CatReplyParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace orvane {
namespace {

std::string B(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

std::vector<CatReply> Feed(CatReplyParser& p, std::string_view bytes) {
    std::vector<CatReply> out;
    for (unsigned char c : bytes)
        if (auto r = p.feed(c)) out.push_back(*r);
    return out;
}

std::string Kenwood38(const std::string& hz11, char mode) {
    std::string s = "IF" + hz11 + "     " + "+0000" + "000" + "00" + "0" + mode + "000" + "00" + "00" + ";";
    EXPECT_EQ(s.size(), 38u);
    return s;
}

struct ParseCase {
    const char* name;
    int model;
    std::uint8_t address;
    std::string bytes;
    int replies;  // how many replies come out
    CatReply::Kind kind;
    std::int64_t hz;
    int mode;
};

TEST(CatReplyParser, WhatEachReplySays) {
    std::string ft1000mp(16, '\0');
    ft1000mp[1] = '\x01', ft1000mp[2] = '\x56', ft1000mp[3] = '\x68', ft1000mp[4] = '\x40', ft1000mp[7] = '\x02';  // 14025000 / 10 * 16
    // The FT-990's two operating records, the FT-1000D's one: band, frequency, status, clarifier, mode.
    std::string ft990(32, '\0');
    ft990[0] = '\x11', ft990[1] = '\x02', ft990[2] = '\x23', ft990[3] = '\xE8', ft990[7] = '\x02';  // 140264 * 10 Hz, CW
    const std::string ft1000d = ft990.substr(0, 16);
    // The FT-890's current display: memory channel, then band, frequency, clarifier, mode.
    std::string ft890(19, '\0');
    ft890[0] = '\x05', ft890[1] = '\x11', ft890[2] = '\x0A', ft890[3] = '\xB8', ft890[4] = '\x24', ft890[7] = '\x03';  // 7.0250 MHz AM
    std::string ft757(75, '\0');
    ft757[13] = '\x01', ft757[12] = '\x40', ft757[11] = '\x25', ft757[10] = '\x01', ft757[9] = '\x04';  // 14.025010 MHz AM
    std::string ft757bad = ft757;
    ft757bad[12] = '\x4A';
    std::string ft100(32, '\0');
    ft100[1] = '\x40', ft100[2] = '\xAB', ft100[3] = '\x34', ft100[4] = '\x20', ft100[5] = '\x06';  // upper bits set, FM
    std::string ft920(28, '\0');
    ft920[1] = '\x00', ft920[2] = '\xD6', ft920[3] = '\x01', ft920[4] = '\x28', ft920[7] = '\x04';
    const ParseCase cases[] = {
        {"FT-817 status", 5, 0, B({0x01, 0x40, 0x25, 0x00, 0x02}), 1, CatReply::Reading, 14'025'000, 0},
        {"FT-817 FM", 5, 0, B({0x14, 0x55, 0x00, 0x00, 0x08}), 1, CatReply::Reading, 145'500'000, 4},
        {"FT-817 garbled BCD", 5, 0, B({0x01, 0x4F, 0x25, 0x00, 0x02}), 1, CatReply::Garbled, 0, 1},
        {"FT-1000MP block", 1, 0, ft1000mp, 1, CatReply::Reading, 14'025'000, 0},
        {"FT-990 records", 3, 0, ft990, 1, CatReply::Reading, 1'402'640, 0},
        {"FT-1000D record", 6, 0, ft1000d, 1, CatReply::Reading, 1'402'640, 0},
        {"FT-890 display", 2, 0, ft890, 1, CatReply::Reading, 7'025'000, 3},
        {"FT-757 BCD digits", 12, 0, ft757, 1, CatReply::Reading, 14'025'010, 3},
        {"FT-757 bad digit", 12, 0, ft757bad, 1, CatReply::Garbled, 0, 1},
        {"FT-100 upper bits cleared, 5/4", 15, 0, ft100, 1, CatReply::Reading, (0x00AB3420LL) * 5 / 4, 4},
        {"FT-920 binary hertz", 8, 0, ft920, 1, CatReply::Reading, 14'025'000, 2},
        {"Kenwood IF", 4, 0, Kenwood38("00014025000", '3'), 1, CatReply::Reading, 14'025'000, 0},
        {"Kenwood IF mode no digit", 4, 0, Kenwood38("00014025000", 'x'), 0, CatReply::Reading, 0, 0},
        {"Kenwood IF below range", 4, 0, Kenwood38("00000099999", '1'), 0, CatReply::Reading, 0, 0},
        {"Kenwood cut reply, then a whole one", 4, 0, "IF0001;" + Kenwood38("00007040000", '1'), 1, CatReply::Reading, 7'040'000, 1},
        {"FT-2000 IF", 17, 0, "IF001" "14025000" "+0000" "00" "3" "00000;", 1, CatReply::Reading, 14'025'000, 0},
        {"FT-2000 mode letter is CW", 17, 0, "IF001" "14025000" "+0000" "00" "C" "00000;", 1, CatReply::Reading, 14'025'000, 0},
        {"JST-245 status", 10, 0, "I002" "14025000" "0\r", 1, CatReply::Reading, 14'025'000, 1},
        {"JST-245 wrong mode", 10, 0, "I009" "14025000" "0\r", 0, CatReply::Reading, 0, 0},
        {"JST-135 frequency line", 19, 0, "F01402500\r", 1, CatReply::FrequencyOnly, 14'025'000, 1},
        {"JST-135 mode line", 19, 0, "D4\r", 1, CatReply::ModeOnly, 0, 3},
        {"Argonaut acknowledgement", 11, 0, "G\r", 1, CatReply::Acknowledged, 0, 1},
        // A CR inside the binary frequency must not end the reply.
        {"Argonaut frequency with a CR byte", 11, 0, B({'A', 0x00, 0x0D, 0x0D, 0x0D, 0x0D}), 1, CatReply::FrequencyOnly, 0x000D0D0D, 1},
        {"Argonaut mode", 11, 0, "M33\r", 1, CatReply::ModeOnly, 0, 0},
        {"Orion frequency", 13, 0, B({'@', 'A', 0x00, 0xD6, 0x01, 0x28, 0x0D}), 1, CatReply::FrequencyOnly, 14'025'000, 1},
        {"Orion mode", 13, 0, "@RMM6\r", 1, CatReply::ModeOnly, 0, 2},
        {"CI-V transceive frequency", 7, 0, B({0xFE, 0xFE, 0xE0, 0x5A, 0x00, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD}), 1, CatReply::FrequencyOnly, 14'025'000, 1},
        {"CI-V from the addressed radio", 18, 0x5A, B({0xFE, 0xFE, 0xE0, 0x5A, 0x00, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD}), 1, CatReply::FrequencyOnly, 14'025'000, 1},
        {"CI-V from another radio", 18, 0x5C, B({0xFE, 0xFE, 0xE0, 0x5A, 0x00, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD}), 0, CatReply::Reading, 0, 0},
        // Four BCD bytes: the FD that closes the frame is no digit.
        {"CI-V four-byte frequency", 7, 0, B({0xFE, 0xFE, 0xE0, 0x5A, 0x00, 0x00, 0x50, 0x02, 0x14, 0xFD}), 1, CatReply::FrequencyOnly, 14'025'000, 1},
        {"CI-V long preamble and noise", 7, 0, B({0x33, 0xFE, 0xFE, 0xFE, 0xE0, 0x5A, 0x03, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD}), 1, CatReply::FrequencyOnly, 14'025'000, 1},
        {"CI-V mode with filter", 18, 0x94, B({0xFE, 0xFE, 0xE0, 0x94, 0x04, 0x03, 0x01, 0xFD}), 1, CatReply::ModeOnly, 0, 0},
        {"CI-V mode above 7", 18, 0x94, B({0xFE, 0xFE, 0xE0, 0x94, 0x04, 0x17, 0x02, 0xFD}), 1, CatReply::ModeOnly, 0, 2},
        {"CI-V acknowledgement", 18, 0x94, B({0xFE, 0xFE, 0xE0, 0x94, 0xFB, 0xFD}), 1, CatReply::Acknowledged, 0, 1},
        {"CI-V refusal", 18, 0x94, B({0xFE, 0xFE, 0xE0, 0x94, 0xFA, 0xFD}), 1, CatReply::Refused, 0, 1},
        // The bus echo of our own 6-byte request is no acknowledgement.
        {"CI-V own echo", 7, 0, B({0xFE, 0xFE, 0x00, 0xE0, 0x04, 0xFD}), 0, CatReply::Reading, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CatReplyParser p(TrxModelOf(c.model), c.address);
        std::vector<CatReply> replies = Feed(p, c.bytes);
        ASSERT_EQ(static_cast<int>(replies.size()), c.replies);
        if (c.replies == 0) continue;
        EXPECT_EQ(replies.back().kind, c.kind);
        EXPECT_EQ(replies.back().hz, c.hz);
        EXPECT_EQ(replies.back().mode, c.mode);
        EXPECT_EQ(p.count(), 0u);
    }
}

// The status block of a real FT-990 (all its data): its first record, the one on the display,
// is what the operating-data request sends first.
TEST(CatReplyParser, Ft990RecordOfARealStatusBlock) {
    std::ifstream dump(ORVANE_TESTDATA "/../../../shared/testdata/protocols/hamlib-docs/simulators_simft990.dat");
    if (!dump) GTEST_SKIP() << "the shared FT-990 status block is not at hand";
    std::string block;
    for (std::string hex; dump >> hex;) block += static_cast<char>(std::stoi(hex, nullptr, 16));
    ASSERT_EQ(block.size(), 1492u);
    // Three flag bytes and the memory channel, then the records of 16 bytes.
    CatReplyParser p(TrxModelOf(3), 0);
    std::vector<CatReply> r = Feed(p, block.substr(4, 32));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kind, CatReply::Reading);
    EXPECT_EQ(r[0].hz, 14'074'000);
    EXPECT_EQ(r[0].mode, 1);  // USB
}

TEST(CatReplyParser, FilterOfAnIcomModeReply) {
    CatReplyParser p(TrxModelOf(18), 0x94);
    auto r = Feed(p, B({0xFE, 0xFE, 0xE0, 0x94, 0x04, 0x03, 0x01, 0xFD}));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].icomFilter, 1);
}

TEST(CatReplyParser, Ft1000mpOutOfStepWaitsForOneMoreByte) {
    CatReplyParser p(TrxModelOf(1), 0);
    // One stray byte in front: byte 2 is then the block's flag byte (>= 3) and byte 3 its first
    // frequency byte (small), so the block is one byte late.
    std::string block(16, '\0');
    block[0] = '\x10', block[1] = '\x01', block[2] = '\x56', block[3] = '\x68', block[4] = '\x40', block[7] = '\x02';
    std::string stream = std::string(1, '\x07') + block.substr(0, 15);
    EXPECT_TRUE(Feed(p, stream).empty());
    EXPECT_EQ(p.count(), 15u);
    auto r = Feed(p, block.substr(15));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].hz, 14'025'000);
    // Byte 3 above 2 as well: nothing to save, the block is dropped.
    std::string junk(16, '\x55');
    EXPECT_TRUE(Feed(p, junk).empty());
    EXPECT_EQ(p.count(), 0u);
}

TEST(CatReplyParser, Jst135LinesSplitAcrossReads) {
    CatReplyParser p(TrxModelOf(19), 0);
    EXPECT_TRUE(Feed(p, "F0140").empty());
    auto r = Feed(p, "2500\rD");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].hz, 14'025'000);
    r = Feed(p, "1\r");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kind, CatReply::ModeOnly);
    EXPECT_EQ(r[0].mode, 0);
}

TEST(CatReplyParser, Ft767BlockBytes82To85) {
    std::string block(86, '\0');
    block[84] = '\x01', block[83] = '\x40', block[82] = '\x25', block[81] = '\x00', block[79] = '\x05';
    CatReply r = InterpretFt767Block(block);
    EXPECT_EQ(r.kind, CatReply::Reading);
    EXPECT_EQ(r.hz, 14'025'000);
    EXPECT_EQ(r.mode, 2);
}

}  // namespace
}  // namespace orvane
