// CW sending of a station: the keyer of a slot opened at the start with its message, F2 of the
// QSO window sent to it with the entry's values, and what the user changed stored back into
// the operator section (and nothing when nothing changed).
#include "app/KeyingStation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestStation.h"
#include "WinKeySimulator.h"
#include "app/RadioStation.h"
#include "app/SettingsLayout.h"
#include "log/QsoRecord.h"
#include "radio/CwSpeedTable.h"
#include "radio/KeyingModule.h"
#include "radio/RadioModule.h"
#include "radio/TrxSlotSettings.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

TEST(KeyingStation, AKeyerOpensAtTheStartAndF2SendsTheEntry) {
    TestStation t;
    WinKeySimulator sim;
    sim.setCharTime(2ms);
    TrxSlotSettings s;
    s.keyPttType = 3;  // "WinKey Port 1"
    s.keyPttPort = 5;
    const TrxSlotRecord r = EncodeTrxSlot(s);
    std::copy(r.begin(), r.end(), t.station.settings.kept.begin() + Img("trxSlots"));
    WriteAll(t.dir / "PORTS.TXT", [&] {
        std::string text = "COM5=" + sim.device() + "\r\n";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }());
    t.station.ownCall = "OE1XYZ";
    t.station.operatorSection.ownName = "Hans";
    t.station.operatorSection.ownQth = "Wien";
    t.station.operatorSection.keyer[3] = 0x04;  // 9 as N
    ConfigureRadio(t.station);
    ConfigureKeying(t.station);
    OpenKeyers(t.station);
    std::vector<std::string> lines;
    for (const StartupLine& l : t.startup.lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"WinKey COM port 5 opened. "}));

    KeyingModule& k = t.station.radio().keying();
    for (int i = 0; i < 300 && !(k.winKeys().keyerOf(1) && k.winKeys().keyerOf(1)->ready()); ++i) std::this_thread::sleep_for(10ms);
    QsoRecord entry;
    entry.callSign.assign("DL1ABC");
    entry.sentRst.assign("599");
    StationSenderLink link(t.station);
    const std::size_t before = sim.received().size();
    link.sendKey(2, false, entry);
    EXPECT_TRUE(link.sending());
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
        for (const KeyingEvent& e : k.take()) ended = ended || e.kind == KeyingEvent::Ended;
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(ended);
    std::string sent = sim.received().substr(before);
    std::erase(sent, '|');
    EXPECT_EQ(sent, "DL1ABCDEOE1XYZ-GDDROM-UR5NN-MYNAMEISHANSHANS-QTHISWIENWIEN-HW?BK");
    link.sendKey(12, true, entry);  // Shift+F12: the last set
    EXPECT_EQ(k.currentSet(), 4);
    k.CloseAll();
}

TEST(KeyingStation, WhatTheUserChangedIsStoredAndNothingElse) {
    TestStation t;
    const OperatorSection read = t.station.operatorSection;
    ConfigureKeying(t.station);
    StoreKeying(t.station);
    EXPECT_EQ(t.station.operatorSection.keyer, read.keyer);
    EXPECT_EQ(t.station.operatorSection.kept, read.kept);

    KeyingModule& k = t.station.radio().keying();
    k.setSpeedIndex(CwSpeedIndexOf(30));
    k.messageSets().setText(2, 0, 11, "tu 73");
    StoreKeying(t.station);
    EXPECT_EQ(t.station.operatorSection.keyer[0], CwSpeedIndexOf(30));
    const std::uint8_t* texts = t.station.operatorSection.kept.data() + Sec("messageTexts");
    const MessageSets stored = DecodeMessageSets(texts);
    EXPECT_EQ(stored.text(2, 0, 11), "tu 73");
    EXPECT_EQ(stored.text(1, 0, 1), "cq cq de Ocall cq cq de Ocall Ocall bk");
    const std::size_t f11 = ((1 * 4 + 0) * 12 + 10) * 256;  // set 2, CW, F11
    EXPECT_EQ(texts[f11], 5);
}

}  // namespace
}  // namespace orvane
