// Voice messages sent: the spoken text of a message, PTT around the play on the sound card, an
// abort that leaves PTT up, and the keying module's F-keys, end report and tune in voice mode.
#include "radio/VoiceSender.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "radio/KeyingModule.h"

namespace orvane {
namespace {

// A sound card that plays until the test says it is done.
class FakeAudioOut final : public AudioOut {
public:
    bool play(std::span<const std::uint8_t> pcm, const WaveFormat& format, std::string& error) override {
        if (!openError.empty()) {
            error = openError;
            return false;
        }
        played.assign(pcm.begin(), pcm.end());
        this->format = format;
        playing_ = true;
        return true;
    }
    void stop() override {
        if (playing_) ++stops;
        playing_ = false;
    }
    bool playing() const override { return playing_; }
    void finish() { playing_ = false; }

    std::vector<std::uint8_t> played;
    WaveFormat format;
    std::string openError;
    int stops = 0;

private:
    bool playing_ = false;
};

std::vector<std::uint8_t> WaveOf(char fill, int samples) {
    const std::string s = WaveHeader({1, 8000, 8}, static_cast<std::uint32_t>(samples)) +
                          std::string(static_cast<std::size_t>(samples), fill);
    return {s.begin(), s.end()};
}

void LoadWords(VoiceLibrary& lib) {
    for (const auto& [name, fill] : std::vector<std::pair<std::string, char>>{
             {"CQ.WAV", 'q'}, {"D.WAV", 'd'}, {"L.WAV", 'l'}, {"1.WAV", '1'}, {"5.WAV", '5'}, {"9.WAV", '9'}})
        ASSERT_EQ(lib.add(name, WaveOf(fill, 4)), "");
}

MacroTable Macros() {
    MacroTable t;
    t.entries = {{"Pcall", [] { return std::string("dl1"); }, false, true},
                 {"Srst", [] { return std::string("59"); }, true, true},
                 {"Oname", [] { return std::string("Tom"); }, false, false}};
    return t;
}

TEST(VoiceSender, SpokenTextExpandsOnlySpokenMacrosAndKeepsNumbers) {
    const MacroTable t = Macros();
    struct Row {
        const char* text;
        const char* spoken;
    } rows[] = {
        {"cq Pcall", "CQ DL1"},
        {"ur Srst", "UR 59"},         // no cut numbers: "N" would be spoken as a letter
        {"Oname", "ONAME"},           // not a spoken macro: spelled as written
        {"&qrz+ now*", "QRZ NOW"},    // "&", "+" and "*" are not spoken
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(SpokenText(r.text, &t), r.spoken);
    }
}

TEST(VoiceSender, PttIsOnExactlyWhileTheMessagePlays) {
    std::vector<bool> ptt;
    FakeAudioOut out;
    VoiceSender v([&](bool on) { ptt.push_back(on); });
    v.setAudioOut(&out);
    LoadWords(v.library());
    const MacroTable t = Macros();

    ASSERT_EQ(v.start("cq Pcall", &t, false), "");
    EXPECT_EQ(ptt, std::vector<bool>{true});
    EXPECT_TRUE(v.sending());
    // CQ, 200 ms of silence at 8 kHz, then D L 1 spelled.
    ASSERT_EQ(out.played.size(), 4u + 1600u + 12u);
    EXPECT_EQ(out.played[0], 'q');
    EXPECT_EQ(out.played[4], 0x80);
    EXPECT_EQ(out.played[1604], 'd');
    EXPECT_EQ(out.format, (WaveFormat{1, 8000, 8}));

    EXPECT_FALSE(v.poll());
    out.finish();
    EXPECT_TRUE(v.poll());
    EXPECT_FALSE(v.poll());  // the end is reported once
    EXPECT_EQ(ptt, (std::vector<bool>{true, false}));
    EXPECT_FALSE(v.sending());

    // Escape in the middle: the sound stops and PTT is released at once.
    ASSERT_EQ(v.start("cq", &t, false), "");
    v.abort();
    EXPECT_EQ(out.stops, 1);
    EXPECT_EQ(ptt, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(v.poll());
}

TEST(VoiceSender, WhatCannotBeSpokenNeverKeysThePtt) {
    std::vector<bool> ptt;
    FakeAudioOut out;
    VoiceSender v([&](bool on) { ptt.push_back(on); });
    v.setAudioOut(&out);
    EXPECT_EQ(v.start("cq", nullptr, false), voicemsg::kNoVoiceFiles);
    LoadWords(v.library());
    EXPECT_EQ(v.start("xyz", nullptr, false), voicemsg::kNothingToSay);
    EXPECT_TRUE(ptt.empty());
    out.openError = "no usable sound device";
    EXPECT_EQ(v.start("cq", nullptr, false), "WaveOutOpen error: no usable sound device");
    // PTT went on for the play and is released again when the card refuses.
    EXPECT_EQ(ptt, (std::vector<bool>{true, false}));
    EXPECT_FALSE(v.sending());
}

TEST(KeyingModule, VoiceModeSpeaksTheMessageAndReportsItsEnd) {
    std::vector<std::pair<int, bool>> tunes;
    KeyingServices services;
    services.tuneTransceiver = [&](int slot, bool on) { tunes.emplace_back(slot, on); };
    FakeAudioOut out;  // outlives the module, which stops it when it closes
    KeyingModule k(std::move(services));
    k.voice().setAudioOut(&out);
    LoadWords(k.voice().library());

    k.setSendMode(SendMode::Voice);
    k.setMacros(Macros());
    const PlacedMessage placed = k.SendMessage("&cq Pcall#", false);
    EXPECT_TRUE(placed.pressButton);
    EXPECT_TRUE(k.sending());
    EXPECT_EQ(out.played.size(), 4u + 1600u + 12u);
    k.tick();
    EXPECT_TRUE(k.take().empty());
    out.finish();
    k.tick();
    const std::vector<KeyingEvent> events = k.take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, KeyingEvent::Ended);
    EXPECT_EQ(events[0].message, "");
    EXPECT_FALSE(k.sending());

    // A message nothing can be said of ends at once with the reason.
    k.SendMessage("xyz", false);
    const std::vector<KeyingEvent> failed = k.take();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].message, voicemsg::kNothingToSay);

    // Escape stops the sound; a mode change stops it too.
    k.SendMessage("cq", false);
    k.AbortSending();
    EXPECT_FALSE(k.sending());
    k.SendMessage("cq", false);
    k.setSendMode(SendMode::Cw);
    EXPECT_FALSE(k.voice().sending());
    EXPECT_EQ(out.stops, 2);

    // In a digital mode the text is the digital engine's: nothing is keyed or spoken.
    k.setSendMode(SendMode::Digital);
    k.SendMessage("cq", false);
    EXPECT_FALSE(k.sending());
    EXPECT_TRUE(k.take().empty());

    // Tune in voice mode sets the transceiver to CW and back; in CW it leaves it alone.
    k.setSendMode(SendMode::Voice);
    k.tune(true);
    k.tune(false);
    k.setSendMode(SendMode::Cw);
    k.tune(true);
    k.tune(false);
    EXPECT_EQ(tunes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
}

}  // namespace
}  // namespace orvane
