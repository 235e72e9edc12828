// CW sending of a station: the keyer of a slot opened at the start with its message, F2 of the
// QSO window sent to it with the entry's values, and what the user changed stored back into
// the operator section (and nothing when nothing changed).
#include "app/KeyingStation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TestStation.h"
#include "WinKeySimulator.h"
#include "app/InterfaceSettings.h"
#include "app/RadioStation.h"
#include "app/Settings.h"
#include "app/SettingsLayout.h"
#include "log/QsoRecord.h"
#include "radio/CwSpeedTable.h"
#include "radio/KeyingModule.h"
#include "radio/MessageMacros.h"
#include "radio/RadioModule.h"
#include "radio/TrxSlotSettings.h"
#include "radio/WaveFile.h"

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

class PlayedAudio final : public AudioOut {
public:
    bool play(std::span<const std::uint8_t> pcm, const WaveFormat&, std::string&) override {
        bytes = pcm.size();
        playing_ = true;
        return true;
    }
    void stop() override { playing_ = false; }
    bool playing() const override { return playing_; }
    std::size_t bytes = 0;

private:
    bool playing_ = false;
};

std::vector<std::uint8_t> Wave(const WaveFormat& f, std::size_t dataBytes) {
    std::string s = WaveHeader(f, static_cast<std::uint32_t>(dataBytes)) + std::string(dataBytes, '\x40');
    return {s.begin(), s.end()};
}

TEST(KeyingStation, VoiceFilesLoadAtTheStartAndPhoneModeF1SpeaksThem) {
    TestStation t;
    const std::string voice = t.dir.path() + "VOICE/";
    std::filesystem::create_directory(voice);
    WriteAll(voice + "CQ.WAV", Wave({1, 8000, 16}, 800));
    WriteAll(voice + "d.wav", Wave({1, 8000, 16}, 400));
    WriteAll(voice + "E.WAV", Wave({1, 11025, 16}, 400));  // not the format of the first
    WriteAll(voice + "F.WAV", {'R', 'I', 'F', 'F', 0, 0});
    WriteAll(voice + "README.TXT", {'x'});
    LoadVoiceFiles(t.station);
    std::vector<std::string> lines;
    for (const StartupLine& l : t.startup.lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Warning: Different sampling values of wave file E.WAV. File skipped.",
                                               "Warning: Wrong wave file F.WAV. File skipped."}));
    KeyingModule& k = t.station.radio().keying();
    EXPECT_EQ(k.voice().library().size(), 2u);

    PlayedAudio out;
    k.voice().setAudioOut(&out);
    k.messageSets().setText(1, static_cast<int>(SendMode::Voice), 1, "cq Pcall");
    QsoRecord entry;
    entry.mode = ModeIndex(Mode::Ssb);
    entry.callSign.assign("DD");
    StationSenderLink link(t.station);
    link.sendKey(1, false, entry);
    EXPECT_EQ(k.sendMode(), SendMode::Voice);
    EXPECT_TRUE(link.sending());
    // CQ, 200 ms of silence, D twice.
    EXPECT_EQ(out.bytes, 800u + 3200u + 400u + 400u);
    link.abortSending();
    EXPECT_FALSE(link.sending());

    // Back in CW the CW texts are sent again, not the voice ones.
    entry.mode = ModeIndex(Mode::Cw);
    link.sendKey(1, false, entry);
    EXPECT_EQ(k.sendMode(), SendMode::Cw);
    EXPECT_EQ(out.bytes, 800u + 3200u + 400u + 400u);
    link.abortSending();

    // Ctrl+Shift: the "~" files for that message only.
    ASSERT_EQ(k.voice().library().add("~CQ.WAV", Wave({1, 8000, 16}, 600)), "");
    entry.mode = ModeIndex(Mode::Ssb);
    out.bytes = 0;
    link.preferAlternateVoice();
    link.sendKey(1, false, entry);
    EXPECT_EQ(out.bytes, 600u + 3200u + 400u + 400u);
    link.abortSending();
    link.sendKey(1, false, entry);
    EXPECT_EQ(out.bytes, 800u + 3200u + 400u + 400u);
    // The entry goes back to CW: the voice message stops.
    EXPECT_TRUE(link.sending());
    link.modeChanged(ModeIndex(Mode::Cw));
    EXPECT_FALSE(link.sending());
    EXPECT_EQ(k.sendMode(), SendMode::Cw);
    k.voice().setAudioOut(nullptr);
}

// The sound card's sidetone sounds at the station's "CW Pitch", and a new pitch takes effect at
// once.
TEST(KeyingStation, TheSidetoneTakesTheCwPitchOfTheSettings) {
    class Card final : public AudioOut {
    public:
        bool play(std::span<const std::uint8_t>, const WaveFormat&, std::string&) override { return false; }
        void stop() override {}
        bool playing() const override { return false; }
        bool startTone(int hz, std::string&) override {
            pitch = hz;
            return true;
        }
        int pitch = 0;
    } card;
    TestStation t;
    KeyingModule& k = t.station.radio().keying();
    k.setSidetonePitch(CwPitchHz(t.station));
    k.setSidetoneOut(&card);
    k.setMonitor(true);
    EXPECT_EQ(card.pitch, 800);
    InterfaceSettings s = StoredInterfaceSettings(t.station);
    s.cwPitchHz = 650;
    ApplyInterfaceSettings(t.station, s);
    EXPECT_EQ(CwPitchHz(t.station), 650);
    EXPECT_EQ(card.pitch, 650);
    k.setSidetoneOut(nullptr);
}

// A work window's sending keys go through the Send window when the main window set it up, else
// straight to the keying module.
TEST(KeyingStation, WorkWindowKeysReachTheSendWindowOrTheModule) {
    TestStation t;
    KeyingModule& k = t.station.radio().keying();
    StationContestKeyerLink link(t.station);
    EXPECT_TRUE(link.sendingKey(SendingKey::Tune));
    EXPECT_TRUE(k.tuning());
    EXPECT_FALSE(link.sendingKey(SendingKey::Down));
    EXPECT_FALSE(k.tuning());
    std::vector<SendingKey> seen;
    k.workWindowKey = [&](SendingKey key) {
        seen.push_back(key);
        return true;
    };
    EXPECT_TRUE(link.sendingKey(SendingKey::FreeText));
    EXPECT_EQ(seen, std::vector<SendingKey>{SendingKey::FreeText});
    k.workWindowKey = nullptr;
    link.modeChanged(ModeIndex(Mode::Rtty));
    EXPECT_EQ(k.sendMode(), SendMode::Digital);
}

TEST(KeyingStation, ANewStationKeysAt20WpmAndWindowEditsKeepTheOtherBytes) {
    // A first start has no settings file: its keyer bytes must not read as 8 WPM with no gaps.
    const KeyerSettings fresh = DecodeKeyerSettings(DefaultOperatorSection().keyer);
    EXPECT_EQ(fresh, KeyerSettings{});
    EXPECT_EQ(kCwSpeedTable[fresh.speedIndex].wpm, 20);

    TestStation t;
    t.station.operatorSection.keyer = {12, 5, 0x34, 0x05, 0, 10, 0xAB, 0, 0xCD};
    ConfigureKeying(t.station);
    KeyerSettings edited = t.station.radio().keying().settings();
    edited.charGap = 5;
    edited.paddleSwap = true;
    ApplyKeyerSettings(t.station, edited);
    EXPECT_EQ(t.station.radio().keying().settings(), edited);
    // Only the gap byte and the paddle byte change; the bytes nobody edits stay as read.
    EXPECT_EQ(t.station.operatorSection.keyer, (KeyerBytes{12, 5, 0x35, 0x05, 0, 10, 0xAB, 1, 0xCD}));
}

// The QTC windows hand their texts and group to the contest keying: "Qtcnr" becomes the group
// there, beside the entry's own macros.
TEST(KeyingStation, QtcTextsKeyTheGroupAndTheEntry) {
    TestStation t;
    QsoRecord entry;
    entry.callSign.assign("DL1ABC");
    const MacroTable macros = ContestMacroTable(t.station, entry, " 12/3 ");
    auto keyed = [&](const std::string& text) {
        SendTextReader reader(&macros, SendMode::Cw, CutNumbers{});
        std::string out;
        for (std::size_t pos = 0; pos < text.size();)
            for (const SendSymbol& s : reader.next(text, pos)) out += s.c;
        return out;
    };
    EXPECT_EQ(keyed("qtc Qtcnr qrv?"), "QTC 12/3 QRV?");
    EXPECT_EQ(keyed("Pcall r Qtcnr tu"), "DL1ABC R 12/3 TU");
}

}  // namespace
}  // namespace orvane
