// The slot's state machine with a fake port: what is sent, what is shown, and when a set counts
// as done.
#include "radio/TrxSlot.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

// Mode numbers used in commands and reports. The protocol code sent for a mode depends on the
// model and, for SSB, on the frequency, as the expected strings show.
constexpr int CW = 0, SSB = 1, RTTY = 2;

struct FakeWriter : CatWriter {
    bool write(std::string_view bytes) override {
        sent.emplace_back(bytes);
        return true;
    }
    // Concatenates and clears everything written since the last call. Each expectation therefore
    // covers only the bytes from the steps just before it.
    std::string take() {
        std::string all;
        for (auto& s : sent) all += s;
        sent.clear();
        return all;
    }
    std::vector<std::string> sent;
};

// Wires a slot to the fake port and records every reading the slot reports through its callback.
// Members are initialized in declaration order, so port and reports exist before slot is built
// with them.
struct Rig {
    explicit Rig(TrxSlotConfig c) : slot(c, port, [this](const TrxReading& r) { reports.push_back(r); }) {}
    void set(int mode, std::int64_t hz, bool afsk = false) { slot.command(TrxCommandKind::Set, mode, afsk, hz); }
    void poll() { slot.command(TrxCommandKind::Status, SSB, false, 0); }
    FakeWriter port;
    std::vector<TrxReading> reports;
    TrxSlot slot;
};

// Every test slot is slot 2, the first field of each expected TrxReading. The model number chooses
// the protocol the slot speaks.
TrxSlotConfig Config(int model) {
    TrxSlotConfig c;
    c.slot = 2;
    c.model = static_cast<std::uint8_t>(model);
    return c;
}

// Builds an IF answer from the frequency, zero-padded to 11 digits, fixed filler, the mode
// character and a closing semicolon. For example, 14,200,000 Hz starts as "IF00014200000".
std::string KenwoodIf(std::int64_t hz, char mode) {
    char f[12];
    std::snprintf(f, sizeof f, "%011lld", static_cast<long long>(hz));
    return std::string("IF") + f + "     +0000000000" + mode + "0000000;";
}

// Status block of the four given bytes followed by the mode byte. Taking exactly 4 bytes keeps
// embedded zero bytes that would otherwise end the string.
std::string Ft817Status(const char (&bcd)[5], int mode) { return std::string(bcd, 4) + static_cast<char>(mode); }

// A set equal to the current mode and frequency sends nothing. Changing only the mode sends both
// commands again. At 7,040,000 Hz, SSB goes out as MD1.
TEST(TrxSlot, TheSameSetTwiceSendsNothingTheSecondTime) {
    Rig r(Config(4));
    r.set(SSB, 7'040'000);
    EXPECT_EQ(r.port.take(), "MD1;FA00007040000;");
    r.set(SSB, 7'040'000);
    EXPECT_EQ(r.port.take(), "");
    r.set(CW, 7'040'000);
    EXPECT_EQ(r.port.take(), "MD3;FA00007040000;");
}

// A set is reported at once. The first matching reading after it only clears the pending set and
// is not shown, while a later, different reading is reported. At 14,200,000 Hz, SSB goes out as
// MD2 rather than the MD1 used at 7,040,000 Hz.
TEST(TrxSlot, TheReadingAfterASetIsNotShownTheOneAfterIs) {
    Rig r(Config(4));
    r.set(SSB, 14'200'000);
    ASSERT_EQ(r.reports.size(), 1u);  // the set itself, at once
    EXPECT_EQ(r.reports[0], (TrxReading{2, 14'200'000, SSB}));
    r.poll();
    EXPECT_EQ(r.port.take(), "MD2;FA00014200000;IF;");
    r.slot.receive(KenwoodIf(14'200'000, '2'));
    EXPECT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.slot.pendingFrequency(), 0);
    r.slot.receive(KenwoodIf(14'210'000, '2'));  // the operator turned the dial
    ASSERT_EQ(r.reports.size(), 2u);
    EXPECT_EQ(r.reports.back(), (TrxReading{2, 14'210'000, SSB}));
}

// A reading that disagrees with the pending set triggers a resend. After three resends, the fourth
// disagreeing reading sends nothing and drops the pending set.
TEST(TrxSlot, ASetTheRadioDidNotFollowIsSentAgainThenGivenUp) {
    Rig r(Config(4));
    r.set(CW, 14'025'000);
    r.port.take();
    for (int i = 0; i < 3; ++i) {
        r.slot.receive(KenwoodIf(14'000'000, '3'));
        EXPECT_EQ(r.port.take(), "MD3;FA00014025000;") << i;
    }
    r.slot.receive(KenwoodIf(14'000'000, '3'));
    EXPECT_EQ(r.port.take(), "");
    EXPECT_EQ(r.slot.pendingFrequency(), 0);
}

// Model 5 sends its set as ten binary bytes and keeps the frequency pending. A status block
// matching that set clears it without any further write.
TEST(TrxSlot, AConfirmingReplyClearsThePendingSet) {
    Rig r(Config(5));
    r.set(CW, 14'025'000);
    EXPECT_EQ(HexBytes(r.port.take()), "02 00 00 00 07 01 40 25 00 01");
    EXPECT_EQ(r.slot.pendingFrequency(), 14'025'000);
    r.slot.receive(Ft817Status("\x01\x40\x25\x00", 0x02));
    EXPECT_EQ(r.slot.pendingFrequency(), 0);
    EXPECT_EQ(r.port.take(), "");
}

// With AFSK on USB and an offset of 2125, an RTTY set at 14,080,000 Hz tunes the dial to
// 14,080,000 - 2,125 = 14,077,875 Hz. A reading at that dial frequency confirms the set.
TEST(TrxSlot, AfskSetIsConfirmedByTheDialFrequency) {
    TrxSlotConfig c = Config(4);
    c.afsk = {AfskSettings::AfskUsb, false, 2125};
    Rig r(c);
    r.set(RTTY, 14'080'000, true);
    EXPECT_EQ(r.port.take(), "MD2;FA00014077875;");
    r.slot.receive(KenwoodIf(14'077'875, '2'));
    EXPECT_EQ(r.slot.pendingFrequency(), 0);
    EXPECT_EQ(r.port.take(), "");  // no endless re-send
    // Asked again for the same RTTY frequency: the radio is there already in USB.
    r.set(RTTY, 14'080'000, true);
    EXPECT_EQ(r.port.take(), "");
}

// Each entry pairs a band index with an offset in kHz that is subtracted before sending and added
// back on readings. 144,300,000 - 116,000 x 1000 = 28,300,000 Hz is sent, and 10,368,100,000 -
// 10,224,000,000 = 144,100,000 Hz. The first reading after each set is the suppressed echo.
TEST(TrxSlot, TransverterOffsetsBothWays) {
    TrxSlotConfig c = Config(4);
    c.transverters[1] = {10, 116'000};          // 2 m on a 10 m radio
    c.transverters[3] = {16, 10'224'000};       // 3 cm on a 2 m radio
    Rig r(c);
    r.set(SSB, 144'300'000);
    EXPECT_EQ(r.port.take(), "MD2;FA00028300000;");
    r.slot.receive(KenwoodIf(28'300'000, '2'));  // suppressed echo
    r.slot.receive(KenwoodIf(28'310'000, '2'));
    EXPECT_EQ(r.reports.back(), (TrxReading{2, 144'310'000, SSB}));
    r.set(CW, 10'368'100'000);
    EXPECT_EQ(r.port.take(), "MD3;FA00144100000;");
    r.slot.receive(KenwoodIf(144'100'000, '3'));
    r.slot.receive(KenwoodIf(144'100'010, '3'));
    EXPECT_EQ(r.reports.back(), (TrxReading{2, 10'368'100'010, CW}));
}

// Model 1 refuses a set above 30 MHz: nothing is sent or reported. Frequency, mode, band 4 and the
// still pending CW set from before all stay as they were.
TEST(TrxSlot, ARefusedSetChangesNothing) {
    Rig r(Config(1));
    r.set(CW, 14'025'000);
    r.port.take();
    const auto reports = r.reports.size();
    r.set(SSB, 50'100'000);  // above 30 MHz
    EXPECT_EQ(r.port.take(), "");
    EXPECT_EQ(r.reports.size(), reports);
    EXPECT_EQ(r.slot.currentFrequency(), 14'025'000);
    EXPECT_EQ(r.slot.currentMode(), CW);
    EXPECT_EQ(r.slot.pendingFrequency(), 14'025'000);
    EXPECT_EQ(r.slot.currentBand(), 4);
}

// A partial IF answer leaves the request outstanding, so a poll writes nothing. Only timeout()
// ends that wait, and the next poll sends IF again.
TEST(TrxSlot, AStatusRequestWaitsForAHalfReply) {
    Rig r(Config(4));
    r.slot.receive("IF000140");
    r.poll();
    EXPECT_EQ(r.port.take(), "");
    r.slot.timeout();
    r.poll();
    EXPECT_EQ(r.port.take(), "IF;");
}

// Timeouts are counted while the echo of a set is suppressed. Six leave the suppression on, and
// the seventh clears it and resets the count to 0.
TEST(TrxSlot, TheSeventhTimeoutClearsTheEchoSuppression) {
    Rig r(Config(4));
    r.set(SSB, 14'200'000);
    for (int i = 0; i < 6; ++i) r.slot.timeout();
    EXPECT_TRUE(r.slot.echoSuppressed());
    EXPECT_EQ(r.slot.timeoutCount(), 6);
    r.slot.timeout();
    EXPECT_FALSE(r.slot.echoSuppressed());
    EXPECT_EQ(r.slot.timeoutCount(), 0);
}

// A status block that fails the slot's check gives no report. A valid block that follows is
// reported as 7,025,000 Hz in SSB.
TEST(TrxSlot, AGarbledBinaryBlockIsNotShown) {
    Rig r(Config(5));
    r.slot.receive(Ft817Status("\x01\x4F\x25\x00", 0x02));
    EXPECT_TRUE(r.reports.empty());
    r.slot.receive(Ft817Status("\x00\x70\x25\x00", 0x01));
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0], (TrxReading{2, 7'025'000, SSB}));
}

// TuneStart switches to CW at the current frequency and sets tuning; while tuning, both polls and
// sets write nothing. TuneEnd restores the mode and frequency from before tuning, not the 7 MHz
// set made meanwhile, and reports once.
TEST(TrxSlot, TuneGoesToCwAndBack) {
    Rig r(Config(4));
    r.set(SSB, 14'200'000);
    r.port.take();
    r.slot.command(TrxCommandKind::TuneStart, SSB, false, 0);
    EXPECT_EQ(r.port.take(), "MD3;FA00014200000;");
    EXPECT_TRUE(r.slot.tuning());
    r.poll();
    r.set(SSB, 7'000'000);
    EXPECT_EQ(r.port.take(), "");  // everything else waits while tuning
    const auto reports = r.reports.size();
    r.slot.command(TrxCommandKind::TuneEnd, SSB, false, 0);
    EXPECT_EQ(r.port.take(), "MD2;FA00014200000;");
    EXPECT_FALSE(r.slot.tuning());
    EXPECT_EQ(r.reports.size(), reports + 1);
}

// Model 11 sends the frequency first and waits for the "G\r" acknowledgement. The first
// acknowledgement sends the mode and clears the pending frequency; the second finds nothing left
// to send. Polls alternate between asking for frequency and asking for mode.
TEST(TrxSlot, ArgonautSendsTheModeAfterItsAcknowledgement) {
    Rig r(Config(11));
    r.set(CW, 14'025'000);
    EXPECT_EQ(HexBytes(r.port.take()), "2A 41 00 D6 01 28 0D");
    r.slot.receive("G\r");
    EXPECT_EQ(r.port.take(), "*M33\r");
    EXPECT_EQ(r.slot.pendingFrequency(), 0);
    r.slot.receive("G\r");  // the mode taken: nothing more to send
    EXPECT_EQ(r.port.take(), "");
    r.poll();
    r.poll();
    EXPECT_EQ(r.port.take(), "?A\r?M\r");
    // The radio ends its answers with "G" too; with no set waiting it is no confirmation.
    r.slot.receive(std::string("A\x00\xD6\x14\xB0\rG\r", 8) + "M33\rG\r");  // 14.030 MHz
    EXPECT_EQ(r.port.take(), "");
    ASSERT_FALSE(r.reports.empty());
    EXPECT_EQ(r.reports.back().hz, 14'030'000);
    EXPECT_EQ(r.reports.back().mode, CW);
}

// With CI-V address 0x94, the slot ignores its own echoed frame. It sends the mode frame only
// after the radio's acknowledgement frame arrives, and that acknowledgement clears the pending
// frequency. Two polls ask for frequency and mode in separate frames.
TEST(TrxSlot, IcomSetThenAcknowledgementThenMode) {
    TrxSlotConfig c = Config(18);
    c.civAddress = 0x94;
    Rig r(c);
    r.set(CW, 14'025'000);
    EXPECT_EQ(HexBytes(r.port.take()), "FE FE 94 E0 05 00 50 02 14 00 FD");
    r.slot.receive(std::string("\xFE\xFE\x94\xE0\x05\x00\x50\x02\x14\x00\xFD", 11));  // our own echo
    EXPECT_EQ(r.port.take(), "");
    r.slot.receive("\xFE\xFE\xE0\x94\xFB\xFD");
    EXPECT_EQ(HexBytes(r.port.take()), "FE FE 94 E0 06 03 02 FD");
    EXPECT_EQ(r.slot.pendingFrequency(), 0);
    r.poll();
    r.poll();
    EXPECT_EQ(HexBytes(r.port.take()), "FE FE 94 E0 03 FD FE FE 94 E0 04 FD");
    // The radio moved and changed mode: each reply keeps what the other said.
    r.slot.receive(std::string("\xFE\xFE\xE0\x94\x03\x00\x60\x02\x14\x00\xFD", 11));  // suppressed
    r.slot.receive(std::string("\xFE\xFE\xE0\x94\x03\x00\x70\x02\x14\x00\xFD", 11));
    r.slot.receive(std::string("\xFE\xFE\xE0\x94\x04\x01\x03\xFD", 8));
    EXPECT_EQ(r.reports.back(), (TrxReading{2, 14'027'000, SSB}));
    // The shift binds tighter than the AND, so this reads bits 2 and 3 of filters().
    EXPECT_EQ(r.slot.filters() >> 2 & 3, 3);  // the SSB filter the radio reported
}

// Model 7 asks at address 0, yet accepts a frequency reply from address 0x5A. That reply is
// chained into a mode request, and only the mode reply completes a report.
TEST(TrxSlot, IcomTransceiveReadingChain) {
    Rig r(Config(7));
    r.slot.readFrequency();
    EXPECT_EQ(HexBytes(r.port.take()), "FE FE 00 E0 03 FD");
    r.slot.receive(std::string("\xFE\xFE\xE0\x5A\x03\x00\x50\x02\x14\x00\xFD", 11));
    EXPECT_EQ(HexBytes(r.port.take()), "FE FE 00 E0 04 FD");
    EXPECT_TRUE(r.reports.empty());  // the mode is not known yet
    r.slot.receive(std::string("\xFE\xFE\xE0\x5A\x04\x03\x01\xFD", 8));
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0], (TrxReading{2, 14'025'000, CW}));
}

// Model 16 reads in two stages: a five-byte request is echoed as five bytes, then a second command
// is answered with an 86-byte block. Only bytes 79 and 81 to 84 of that block are filled. Pass 0
// reports, pass 1 follows at once and reports nothing, and the next poll starts again at pass 0.
TEST(TrxSlot, Ft767ReadsInTwoStagesAndTwoPasses) {
    Rig r(Config(16));
    std::string block(86, '\0');
    block[84] = '\x00', block[83] = '\x70', block[82] = '\x25', block[81] = '\x00', block[79] = '\x02';
    r.poll();
    EXPECT_EQ(HexBytes(r.port.take()), "00 00 00 00 00");
    r.slot.receive(std::string(5, '\x11'));
    EXPECT_EQ(HexBytes(r.port.take()), "00 00 00 00 0B");
    r.slot.receive(block);
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0], (TrxReading{2, 7'025'000, CW}));
    EXPECT_EQ(HexBytes(r.port.take()), "00 00 00 01 00");  // pass 1 follows at once
    r.slot.receive(std::string(5, '\x11'));
    r.port.take();
    r.slot.receive(block);
    EXPECT_EQ(r.reports.size(), 1u);  // pass 1 reads nothing
    r.poll();
    EXPECT_EQ(HexBytes(r.port.take()), "00 00 00 00 00");
    r.set(CW, 14'025'000);  // the passive model takes no sets
    EXPECT_EQ(r.port.take(), "");
}

// A frequency answer alone is held until the mode answer arrives. Then one report carries both.
TEST(TrxSlot, AFrequencyAloneWaitsForTheMode) {
    Rig r(Config(11));
    r.poll();
    r.slot.receive(std::string("A\x00\xD6\x01\x28\r", 6));
    EXPECT_TRUE(r.reports.empty());
    r.poll();
    r.slot.receive("M33\r");
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0], (TrxReading{2, 14'025'000, CW}));
}

// Models 0 and 20 write nothing, neither for a set nor for a poll.
TEST(TrxSlot, ModelsWithoutCatSendNothing) {
    for (int model : {0, 20}) {
        Rig r(Config(model));
        r.set(CW, 14'025'000);
        r.poll();
        EXPECT_EQ(r.port.take(), "");
    }
}

}  // namespace
}  // namespace orvane
