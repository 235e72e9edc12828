// The station's sending: the keyer settings bytes, the speed pot rules of the keyer reports,
// and a message from the F-keys to a keyer simulator with its end reported to the main thread.
#include "radio/KeyingModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "WinKeySimulator.h"
#include "radio/CwSpeedTable.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

TEST(KeyerSettings, BytesRoundTripAndOutOfRangeValuesFallBack) {
    KeyerSettings s;
    s.speedIndex = 19;
    s.pttLeadTens = 50;
    s.charGap = 8;
    s.blankGap = 7;
    s.monitor = s.useSpeedPot = s.cutZero = s.fKeysInsert = true;
    s.cutNine = false;
    s.f1RepeatSeconds = 15;
    s.weightPercent = 25;
    s.paddleSwap = true;
    s.kept6 = 0xAB;
    const KeyerBytes b = EncodeKeyerSettings(s);
    // The byte order: speed index, PTT lead, two packed bytes, F1 repeat, weight, kept6 as given
    // (0xAB), the paddle swap as 1, then 0.
    EXPECT_EQ(b, (KeyerBytes{19, 50, 0x78, 0x2B, 15, 25, 0xAB, 1, 0}));
    EXPECT_EQ(DecodeKeyerSettings(b), s);

    // 19, 50, 15 and 25 round-trip while 20, 51, 16 and 51 are refused. Refused values fall back
    // to the defaults, except the F1 repeat, which becomes 0. A paddle swap byte of 2 reads as
    // false.
    const KeyerSettings bad = DecodeKeyerSettings({20, 51, 0x92, 0, 16, 51, 0, 2, 0});
    const KeyerSettings d;
    EXPECT_EQ(bad.speedIndex, d.speedIndex);
    EXPECT_EQ(bad.pttLeadTens, d.pttLeadTens);
    EXPECT_EQ(bad.charGap, d.charGap);
    EXPECT_EQ(bad.blankGap, d.blankGap);
    EXPECT_EQ(bad.f1RepeatSeconds, 0);
    EXPECT_EQ(bad.weightPercent, d.weightPercent);
    EXPECT_FALSE(bad.paddleSwap);
    EXPECT_EQ(DecodeKeyerSettings({0, 0, 0x13, 0, 0, 0, 0, 0, 0}).blankGap, 3);  // below 2: raised to 3
}

struct Module {
    explicit Module(WinKeySimulator* sim)
        : keying({[sim](int) { return sim ? WinKeySlotPort{3, 4, sim->device()} : WinKeySlotPort{}; }, {}, {}}) {}
    // Collects every event until one of `kind` arrives or `within` passes, and returns all of
    // them, earlier kinds included. A non-empty result therefore does not prove that `kind` came.
    std::vector<KeyingEvent> waitEvents(KeyingEvent::Kind kind, std::chrono::milliseconds within = 5s) {
        std::vector<KeyingEvent> all;
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            for (auto& e : keying.take()) all.push_back(e);
            for (const auto& e : all)
                if (e.kind == kind) return all;
            std::this_thread::sleep_for(10ms);
        }
        return all;
    }
    KeyingModule keying;
};

// "VOX (send until cursor)": a word being typed waits; moving the cursor past it releases it.
TEST(KeyingModule, SendUntilCursorHoldsTheTextAfterTheCursor) {
    WinKeySimulator sim;
    sim.setCharTime(2ms);
    Module m(&sim);
    ASSERT_TRUE(m.keying.OpenWinKey(1).ok);
    m.keying.setKeyingSlot(1);
    ASSERT_FALSE(m.waitEvents(KeyingEvent::Report).empty());
    m.keying.setSendUntilCursor(true);
    m.keying.buffer().text = "cq test";
    // Cursor 3 lies just after "cq ", so only "cq" may go out while send-until-cursor is on.
    m.keying.buffer().cursor = 3;
    m.keying.sendBuffer();
    ASSERT_FALSE(m.waitEvents(KeyingEvent::Ended).empty());
    std::this_thread::sleep_for(100ms);
    std::string sent = sim.received();
    // The simulator's record carries '|' marks besides the letters, so they are stripped before
    // the text is looked for.
    std::erase(sent, '|');
    EXPECT_NE(sent.find("CQ"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("TEST"), std::string::npos) << sent;

    m.keying.setSendUntilCursor(false);
    // The cursor is left at 3; with send-until-cursor off it must no longer hold anything back.
    m.keying.buffer().text = "cq test";
    m.keying.sendBuffer();
    ASSERT_FALSE(m.waitEvents(KeyingEvent::Ended).empty());
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    // Polled for up to 2 s, since the simulator may still be reading after Ended is reported.
    for (;;) {
        sent = sim.received();
        std::erase(sent, '|');
        if (sent.find("CQTEST") != std::string::npos || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_NE(sent.find("CQTEST"), std::string::npos) << sent;
}

TEST(KeyingModule, SpeedPotReportsSelectOnlyTableSpeeds) {
    Module m(nullptr);
    KeyerSettings s;
    // Odd speeds and 20 (the speed already set) must select nothing and leave the index at 7. 8
    // selects index 0, and 24 selects its own table index.
    s.speedIndex = 7;  // 20 WPM
    m.keying.setSettings(s);
    for (int wpm : {9, 11, 13, 15, 17, 25, 27, 29, 31, 33, 35, 37, 39, 20}) {
        SCOPED_TRACE(wpm);
        EXPECT_EQ(m.keying.WinKeyReport(wpm).selectSpeed, -1);
        EXPECT_EQ(m.keying.speedIndex(), 7);
    }
    EXPECT_EQ(m.keying.WinKeyReport(8).selectSpeed, 0);
    EXPECT_EQ(m.keying.speedIndex(), 0);
    EXPECT_EQ(m.keying.WinKeyReport(24).selectSpeed, CwSpeedIndexOf(24));
    // The module has no simulator, so no keyer answers on the keying slot.
    EXPECT_FALSE(m.keying.WinKeyReport(0).enableKeyerBoxes);  // the keying slot has no keyer
}

TEST(KeyingModule, AnFKeyMessageGoesToTheKeyerAndItsEndIsReported) {
    WinKeySimulator sim;
    Module m(&sim);
    KeyerSettings s;
    s.speedIndex = CwSpeedIndexOf(24);
    m.keying.setSettings(s);
    MacroTable t;
    t.entries = {{"Ocall", [] { return std::string("OE1XYZ"); }, false, true}};
    m.keying.setMacros(t);
    const WinKeyOpenResult r = m.keying.OpenWinKey(1);
    ASSERT_TRUE(r.ok) << r.message;
    // An empty string means the slot took the keyer with no warning.
    EXPECT_EQ(m.keying.setKeyingSlot(1), "");
    const auto ready = m.waitEvents(KeyingEvent::Report);
    ASSERT_FALSE(ready.empty());
    // The first Report the keyer sent is fed back through WinKeyReport, as the main thread would
    // do.
    EXPECT_TRUE(m.keying.WinKeyReport(ready.front().report).enableKeyerBoxes);
    EXPECT_EQ(sim.speed(), 0);  // the speed came with the defaults block
    // "Ocall" is expanded by the macro table to OE1XYZ. The result asks for the send button to be
    // shown pressed.
    EXPECT_TRUE(m.keying.SendMessage("&de Ocall", false).pressButton);
    EXPECT_TRUE(m.keying.sending());
    const auto events = m.waitEvents(KeyingEvent::Ended);
    const auto ended = std::find_if(events.begin(), events.end(), [](const KeyingEvent& e) { return e.kind == KeyingEvent::Ended; });
    ASSERT_NE(ended, events.end());
    EXPECT_EQ(ended->message, "");
    // The simulator's reader may still be taking the last bytes when the end is reported.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (sim.received().find("DE||||OE1XYZ||||") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_NE(sim.received().find("DE||||OE1XYZ||||"), std::string::npos) << sim.received();

    // Tune is checked by the byte the simulator receives and by its key state, on and off.
    m.keying.tune(true);
    ASSERT_TRUE(sim.waitSent("\xDC", 2s));
    EXPECT_TRUE(sim.keyDown());
    m.keying.tune(false);
    ASSERT_TRUE(sim.waitSent("\xC0", 2s));
    EXPECT_FALSE(sim.keyDown());

    // A speed change on an open keyer is sent at once; 100 ms later the simulator runs at 30.
    m.keying.setSpeedIndex(CwSpeedIndexOf(30));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(sim.speed(), 30);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(KeyingModule, F1OnSlotOneStartsTheRepeatAndAbortOrAnotherKeyEndsIt) {
    // No keyer is needed: the F1 repeat is kept by the module alone. Only F1 on keying slot 1
    // starts it; another F-key, AbortSending or a break-in report ends it.
    KeyingModule keying({[](int) { return WinKeySlotPort{}; }, {}, {}});
    keying.setKeyingSlot(1);
    keying.noteFunctionKey(1);
    EXPECT_TRUE(keying.f1Repeat());
    keying.noteFunctionKey(3);
    EXPECT_FALSE(keying.f1Repeat());
    keying.noteFunctionKey(1);
    keying.AbortSending();
    EXPECT_FALSE(keying.f1Repeat());
    keying.noteFunctionKey(1);
    keying.WinKeyReport(kWinKeyBreakInOn);  // the paddle touched
    EXPECT_FALSE(keying.f1Repeat());
    keying.setKeyingSlot(2);
    keying.noteFunctionKey(1);
    EXPECT_FALSE(keying.f1Repeat());  // only while TRX slot 1 keys
}

}  // namespace
}  // namespace orvane
