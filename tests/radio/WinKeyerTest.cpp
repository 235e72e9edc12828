// The keyer's state machine, byte classifier, defaults block and character hand-over, against a
// fake link that records each write.
#include "radio/WinKeyer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// One char per value, so NUL and high bytes can be written inline.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// Keeps each write as its own entry, so tests check how bytes are grouped into writes as well as
// what they are.
struct RecordingLink : WinKeyLink {
    bool write(std::string_view bytes) override {
        writes.emplace_back(bytes);
        return true;
    }
    std::vector<std::string> writes;
};

struct Keyer {
    // Reports are collected and echoes counted. Settings are applied before open so that the
    // handshake uses them.
    explicit Keyer(WinKeySettings s = {}) : keyer(link, {[this](int r) { reports.push_back(r); }, [this] { ++echoes; }}) {
        keyer.setSettings(s);
        keyer.open();
    }
    // The handshake up to Ready with the given version byte.
    void handshake(std::uint8_t version) {
        keyer.timeout();
        keyer.receive(0x55);
        keyer.receive(version);
        // Clearing after the handshake leaves only the bytes of later calls in the list.
        link.writes.clear();
    }
    RecordingLink link;
    std::vector<int> reports;
    int echoes = 0;
    // Declared last, so link, reports and echoes already exist when the keyer is built with
    // references to them.
    WinKeyer keyer;
};

// The rows test both edges of each range: 0x20–0x5F are echoes, 0x7C is a pause echo, 0x80–0x9F
// are pot readings, 0xC0–0xFF are status, and the rest are Other.
TEST(WinKeyProtocol, EveryByteFromTheKeyerIsClassified) {
    struct Row {
        int byte;
        WinKeyByteKind kind;
    } rows[] = {
        {0x00, WinKeyByteKind::Other},   {0x1F, WinKeyByteKind::Other},  {0x20, WinKeyByteKind::Echo},
        {0x55, WinKeyByteKind::Echo},    {0x5F, WinKeyByteKind::Echo},   {0x60, WinKeyByteKind::Other},
        {0x7C, WinKeyByteKind::PauseEcho}, {0x7F, WinKeyByteKind::Other}, {0x80, WinKeyByteKind::SpeedPot},
        {0x9F, WinKeyByteKind::SpeedPot}, {0xA0, WinKeyByteKind::Other}, {0xBF, WinKeyByteKind::Other},
        {0xC0, WinKeyByteKind::Status},  {0xDC, WinKeyByteKind::Status}, {0xFF, WinKeyByteKind::Status},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.byte);
        EXPECT_EQ(ClassifyWinKeyByte(static_cast<std::uint8_t>(r.byte)), r.kind);
    }
    // The three points fit wpm = (byte & 0x1F) + 8: 0x88 gives 8 + 8 = 16, and 0x9F gives 31 + 8 =
    // 39.
    EXPECT_EQ(SpeedPotWpm(0x80), 8);
    EXPECT_EQ(SpeedPotWpm(0x88), 16);  // the pot of the captured keyer
    EXPECT_EQ(SpeedPotWpm(0x9F), 39);
}

TEST(WinKeyProtocol, TheDefaultsBlockFollowsSwapMonitorAndVersion) {
    struct Row {
        const char* name;
        bool swap, monitor;
        int version;
        int mode, pins;
    } rows[] = {
        {"plain v10", false, false, 10, 0x14, 5},
        {"swap", true, false, 10, 0x1C, 5},
        {"monitor on an old keyer", false, true, 10, 0x14, 5},
        {"monitor v23", false, true, 23, 0x14, 7},
        {"swap and monitor v31", true, true, 31, 0x1C, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WinKeySettings s;
        s.paddleSwap = r.swap;
        s.monitor = r.monitor;
        s.speedWpm = 24;
        s.pttLeadTens = 5;
        const WinKeyDefaults d = WinKeyDefaultsBlock(s, static_cast<std::uint8_t>(r.version));
        // The sixteen bytes put speedWpm at index 2 and pttLeadTens at index 5. Swap sets the mode
        // byte to 0x1C instead of 0x14, and monitor raises the pin byte from 5 to 7 only from
        // version 23 on; on version 10 monitor changes nothing.
        EXPECT_EQ(d.bytes, B({0x0F, r.mode, 24, 5, 50, 5, 0, 8, 32, 0, 0, 10, 50, 50, r.pins, 0xFF}));
        EXPECT_EQ(d.mode, r.mode);
        EXPECT_EQ(d.pins, r.pins);
    }
}

// A time-out in NeedInit writes the echo test. A time-out while waiting in EchoTestSent or
// HostOpenSent starts over from NeedInit, and the version stays 0 until the version byte arrives.
TEST(WinKeyer, TheHandshakeWritesItsBytesAndStartsOverOnSilence) {
    WinKeySettings s;
    s.speedWpm = 20;
    Keyer k(s);
    EXPECT_EQ(k.keyer.state(), WinKeyState::NeedInit);
    k.keyer.receive(0x41);  // noise before the handshake changes nothing
    EXPECT_TRUE(k.link.writes.empty());
    k.keyer.timeout();
    ASSERT_EQ(k.link.writes.size(), 1u);
    EXPECT_EQ(k.link.writes[0], B({0x13, 0x13, 0x13, 0x13, 0x00, 0x04, 0x55}));
    EXPECT_EQ(k.keyer.state(), WinKeyState::EchoTestSent);
    k.keyer.timeout();  // no echo: again from the start
    EXPECT_EQ(k.keyer.state(), WinKeyState::NeedInit);
    k.keyer.timeout();
    k.keyer.receive(0x55);
    EXPECT_EQ(k.link.writes.back(), B({0x00, 0x02}));
    EXPECT_EQ(k.keyer.state(), WinKeyState::HostOpenSent);
    k.keyer.timeout();  // host open not answered
    EXPECT_EQ(k.keyer.state(), WinKeyState::NeedInit);
    EXPECT_EQ(k.keyer.version(), 0);
    k.keyer.timeout();
    k.keyer.receive(0x55);
    k.keyer.receive(0x0A);
    EXPECT_EQ(k.keyer.state(), WinKeyState::Ready);
    EXPECT_EQ(k.keyer.version(), 10);
    // The defaults block and the two requests go out as one 18-byte write, with speed 20 at index
    // 2 and pttLeadTens 0 at index 5.
    EXPECT_EQ(k.link.writes.back(), B({0x0F, 0x14, 20, 5, 50, 0, 0, 8, 32, 0, 0, 10, 50, 50, 5, 0xFF, 0x07, 0x15}));
    EXPECT_EQ(k.link.writes.back().size(), 18u);
}

TEST(WinKeyer, ReportsStatusAndSpeedPotOnlyWhenTheyApply) {
    WinKeySettings s;
    s.useSpeedPot = true;
    Keyer k(s);
    k.handshake(31);
    k.keyer.receive(0xC0);
    k.keyer.receive(0xC2);
    // The status bytes 0xC0, 0xC2 and 0xD8 report 0, 1 and 0. The pot byte 0x8C reports 20,
    // because 12 + 8 = 20.
    k.keyer.receive(0xD8);  // key-immediate status of the captured keyer: no break-in
    k.keyer.receive(0x8C);
    EXPECT_EQ(k.reports, (std::vector<int>{0, 1, 0, 20}));
    k.reports.clear();
    k.keyer.setSpeed(26);  // the program changed the speed: the next pot report is stale
    // After setSpeed, the first pot reading is dropped and the second is reported.
    k.keyer.receive(0x8C);
    k.keyer.receive(0x8C);
    EXPECT_EQ(k.reports, (std::vector<int>{20}));

    Keyer off;  // "Use Speed Pot" off: the pot is never reported
    off.handshake(31);
    off.keyer.receive(0x8C);
    EXPECT_TRUE(off.reports.empty());
}

TEST(WinKeyer, SpeedIsWrittenOnceWhenReadyAndRememberedBefore) {
    Keyer k;
    k.keyer.setSpeed(30);  // before the handshake: remembered, loaded with the defaults
    EXPECT_TRUE(k.link.writes.empty());
    k.keyer.timeout();
    k.keyer.receive(0x55);
    k.keyer.receive(31);
    // A speed set before the handshake is written only as index 2 of the defaults block.
    EXPECT_EQ(static_cast<std::uint8_t>(k.link.writes.back()[2]), 30);
    k.link.writes.clear();
    k.keyer.setSpeed(30);
    EXPECT_TRUE(k.link.writes.empty());
    k.keyer.setSpeed(32);
    k.keyer.setSpeed(32);
    // Setting the speed the keyer already has writes nothing, so the two calls with 32 give a
    // single {0x02, 32}.
    EXPECT_EQ(k.link.writes, (std::vector<std::string>{B({0x02, 32})}));
}

TEST(WinKeyer, SidetoneOnlyForNewKeyersAndPaddleSwapOnTheModeRegister) {
    Keyer old;
    old.handshake(10);
    old.keyer.setSidetone(true);
    EXPECT_TRUE(old.link.writes.empty());
    Keyer k;
    k.handshake(23);
    k.keyer.setSidetone(true);
    k.keyer.setSidetone(false);
    k.keyer.setPaddleSwap(true);
    k.keyer.setPaddleSwap(false);
    // On version 23, sidetone writes 0x09 with pin values 7 and 5, and paddle swap writes 0x0E
    // with mode values 0x1C and 0x14, the same values the defaults block uses. On version 10,
    // sidetone writes nothing.
    EXPECT_EQ(k.link.writes, (std::vector<std::string>{B({0x09, 7}), B({0x09, 5}), B({0x0E, 0x1C}), B({0x0E, 0x14})}));
}

TEST(WinKeyer, CharactersArePacedByTheEchoWithPausesForGaps) {
    // Gap 3 and blank gap 2 on a version 10 keyer: "C Q" is the letter C alone; after its echo
    // four "|" for the blank (no wait) and at once the letter Q.
    Keyer k;
    k.handshake(10);
    EXPECT_TRUE(k.keyer.sendChar('C', 3));
    EXPECT_EQ(k.keyer.state(), WinKeyState::AwaitingEcho);
    k.keyer.receive('C');
    EXPECT_EQ(k.echoes, 1);
    EXPECT_EQ(k.keyer.state(), WinKeyState::Ready);
    // false means no echo is awaited, so the Q can follow at once.
    EXPECT_FALSE(k.keyer.sendChar(' ', 3));
    EXPECT_TRUE(k.keyer.sendChar('Q', 3));
    EXPECT_EQ(k.link.writes, (std::vector<std::string>{"C", "||||", "Q"}));

    struct Row {
        const char* name;
        int version, keyType, gap, blank;
        char c;
        std::string bytes;
        bool wait;
    } rows[] = {
        {"wide gap", 10, 3, 5, 2, 'E', "||||E", true},
        {"blank gap 7 with gap 4", 10, 3, 4, 7, ' ', std::string(16, '|'), false},
        {"old keyer, blank", 4, 3, 5, 2, ' ', " ", false},
        {"version 5..8: blank waits", 6, 3, 3, 2, ' ', " ", true},
        {"old keyer, no pauses", 4, 3, 5, 2, 'E', "E", true},
        {"port 2 on a new keyer", 23, 4, 3, 2, 'E', B({0x09, 0x09}) + "E", true},
        {"port 2 on an old keyer", 10, 4, 3, 2, 'E', "E", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Keyer x;
        x.handshake(static_cast<std::uint8_t>(r.version));
        WinKeySettings s;
        s.charGap = static_cast<std::uint8_t>(r.gap);
        s.blankGap = static_cast<std::uint8_t>(r.blank);
        // Settings changed after the handshake apply to the next character, without a new
        // handshake.
        x.keyer.setSettings(s);
        EXPECT_EQ(x.keyer.sendChar(r.c, r.keyType), r.wait);
        ASSERT_EQ(x.link.writes.size(), 1u);
        EXPECT_EQ(x.link.writes[0], r.bytes);
    }
}

TEST(WinKeyer, TheKeyOutputIsSwitchedOnlyWhenItChanges) {
    Keyer k;
    k.handshake(31);  // pins 5: key output 1
    k.keyer.sendChar('E', 3);
    k.keyer.sendChar('E', 4);
    k.keyer.sendChar('E', 4);
    k.keyer.sendChar('E', 3);
    // The 0x09 prefix appears only when the key type changes: 3 needs none after the handshake,
    // and 4, 4, 3 give a prefix, none, and then a prefix that switches back.
    EXPECT_EQ(k.link.writes, (std::vector<std::string>{"E", B({0x09, 0x09}) + "E", "E", B({0x09, 0x05}) + "E"}));
}

TEST(WinKeyer, NothingIsHandedToAKeyerThatIsNotReady) {
    Keyer k;
    // Before the handshake, sendChar still returns true but writes nothing.
    EXPECT_TRUE(k.keyer.sendChar('E', 3));
    EXPECT_TRUE(k.link.writes.empty());
}

TEST(WinKeyer, ALostEchoIsReportedAfterSixteenTicks) {
    Keyer k;
    k.handshake(31);
    k.keyer.sendChar('E', 3);
    for (int i = 0; i < 15; ++i) k.keyer.tick();
    k.keyer.timeout();
    EXPECT_TRUE(k.reports.empty());
    // Any byte from the keyer, such as this pause echo, restarts the count, so 15 more ticks are
    // again too few.
    k.keyer.receive('|');  // a pause keyed: the keyer is alive
    for (int i = 0; i < 15; ++i) k.keyer.tick();
    k.keyer.timeout();
    EXPECT_TRUE(k.reports.empty());
    k.keyer.tick();
    k.keyer.timeout();
    // Only the sixteenth tick since the last byte makes the time-out report 2.
    EXPECT_EQ(k.reports, (std::vector<int>{2}));
    // In Ready the time-out says nothing.
    Keyer idle;
    idle.handshake(31);
    for (int i = 0; i < 40; ++i) idle.keyer.tick();
    idle.keyer.timeout();
    EXPECT_TRUE(idle.reports.empty());
}

TEST(WinKeyer, TheTickCounterWrapsPastOneHundred) {
    Keyer k;
    for (int i = 0; i < 101; ++i) k.keyer.tick();
    // After 101 ticks the counter is back at 0, so it counts from 0 to 100.
    EXPECT_EQ(k.keyer.ticks(), 0);
}

}  // namespace
}  // namespace orvane
