// The sending's controls apart from the messages: the keys the Send window shares with the work
// windows, a mode change stopping a message, the sound card's sidetone following the key, and
// the MOX box holding PTT and gating the sending.
#include "radio/KeyingModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "WinKeySimulator.h"
#include "radio/CwSpeedTable.h"
#include "radio/MonitoredKeyLines.h"
#include "radio/ToneGenerator.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// A slot with no line: the program keys CW on no port, as when practising with the sidetone.
KeyingServices NoLines() { return {[](int) { return WinKeySlotPort{}; }, {}, {}}; }

// The sound card as the sidetone drives it: what was opened, and the levels in order.
class ToneCard final : public AudioOut {
public:
    bool play(std::span<const std::uint8_t>, const WaveFormat&, std::string&) override { return false; }
    void stop() override {}
    bool playing() const override { return false; }
    bool startTone(int pitchHz, std::string& error) override {
        if (refuse) {
            error = "WaveOutOpen error: the device could not be opened";
            return false;
        }
        std::lock_guard lock(mutex);
        pitch = pitchHz;
        open = true;
        return true;
    }
    void stopTone() override {
        std::lock_guard lock(mutex);
        open = false;
    }
    void setToneLevel(float level) override {
        std::lock_guard lock(mutex);
        if (level != last) levels.push_back(level);
        last = level;
    }
    std::vector<float> takeLevels() {
        std::lock_guard lock(mutex);
        return std::exchange(levels, {});
    }
    bool isOpen() {
        std::lock_guard lock(mutex);
        return open;
    }
    std::mutex mutex;
    int pitch = 0;
    bool open = false;
    bool refuse = false;
    float last = 0;
    std::vector<float> levels;  // each change
};

// Program-keyed CW on no line with the monitor on: the card hears the key.
struct Monitored {
    Monitored() {
        k.setKeyingSlot(1);
        k.setSidetoneOut(&card);
        k.setMonitor(true);
    }
    ~Monitored() { k.setSidetoneOut(nullptr); }
    ToneCard card;
    KeyingModule k{NoLines()};
};

bool WaitIdle(const KeyingModule& k, std::chrono::milliseconds within = 5s) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (k.sending() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    return !k.sending();
}

// One key after another, in the Send window and handed on by a work window: what it does to
// tuning, the speed, "send until cursor", the message and the F1 repeat, and whether it was
// used up (a work window keeps Up, Down and its own Escape).
TEST(SendingKeys, ActAlikeInTheSendWindowAndTheWorkWindows) {
    struct Case {
        SendingKey key;
        bool tuningBefore;
        bool inWorkWindow;
        bool used;
        bool tuningAfter;
        int speedStep;
    };
    const Case cases[] = {
        {SendingKey::Tune, false, false, true, true, 0},
        {SendingKey::Tune, true, true, true, false, 0},
        {SendingKey::Carrier, false, true, true, true, 0},
        {SendingKey::Carrier, true, false, true, true, 0},  // a carrier while tuning goes on
        {SendingKey::SpeedUp, true, true, true, false, 1},
        {SendingKey::SpeedDown, false, false, true, false, -1},
        {SendingKey::Other, true, true, false, false, 0},  // any key ends tuning
        {SendingKey::Modifier, true, false, false, true, 0},  // ... but Alt on its way to Alt+F12
        {SendingKey::Typing, true, false, false, false, 0},
        {SendingKey::Escape, false, true, false, false, 0},  // the work window's own Escape
        {SendingKey::Escape, true, true, true, false, 0},    // ... unless it ends the carrier
        {SendingKey::Escape, false, false, true, false, 0},
        {SendingKey::Up, false, false, true, false, 0},
        {SendingKey::Up, false, true, false, false, 0},
        {SendingKey::Down, true, true, false, false, 0},
        {SendingKey::FreeText, false, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << " work window " << c.inWorkWindow
                                        << " tuning " << c.tuningBefore);
        KeyingModule k(NoLines());
        k.setKeyingSlot(1);
        k.setSpeedIndex(7);
        if (c.tuningBefore) k.tune(true);
        EXPECT_EQ(k.pressKey(c.key, c.inWorkWindow), c.used);
        EXPECT_EQ(k.tuning(), c.tuningAfter);
        EXPECT_EQ(k.speedIndex(), 7 + c.speedStep);
    }
}

TEST(SendingKeys, PauseEscapeAndTypingRules) {
    KeyingModule k(NoLines());
    k.setKeyingSlot(1);
    EXPECT_TRUE(k.pressKey(SendingKey::SendUntilCursor, true));
    EXPECT_TRUE(k.sendUntilCursor());
    EXPECT_TRUE(k.pressKey(SendingKey::SendUntilCursor, false));
    EXPECT_FALSE(k.sendUntilCursor());

    // The speed list ends at both ends.
    k.setSpeedIndex(kCwSpeedCount - 1);
    k.pressKey(SendingKey::SpeedUp, false);
    EXPECT_EQ(k.speedIndex(), kCwSpeedCount - 1);
    k.setSpeedIndex(0);
    k.pressKey(SendingKey::SpeedDown, true);
    EXPECT_EQ(k.speedIndex(), 0);

    // A character typed ends the F1 repeat, a key of the window does not.
    k.noteFunctionKey(1);
    k.pressKey(SendingKey::Other, true);
    EXPECT_TRUE(k.f1Repeat());
    k.pressKey(SendingKey::Typing, true);
    EXPECT_FALSE(k.f1Repeat());

    // Escape in the Send window stops the message at once.
    k.SendMessage("paris paris paris", false);
    EXPECT_TRUE(k.sending());
    k.noteFunctionKey(1);
    EXPECT_FALSE(k.pressKey(SendingKey::Escape, true));  // the work window decides
    EXPECT_TRUE(k.sending());
    EXPECT_TRUE(k.pressKey(SendingKey::Escape, false));
    EXPECT_TRUE(WaitIdle(k, 200ms));
    EXPECT_FALSE(k.f1Repeat());

    // Ctrl+F12 outside CW gives no carrier (and is no F12 either).
    k.setSendMode(SendMode::Voice);
    EXPECT_TRUE(k.pressKey(SendingKey::Carrier, true));
    EXPECT_FALSE(k.tuning());
}

// The work window went to another mode class: the message of the old one stops, and nothing
// stays keyed; a change within the class leaves it alone.
TEST(KeyingModule, AModeChangeStopsTheMessage) {
    Monitored m;
    KeyingModule& k = m.k;
    KeyerSettings s = k.settings();
    s.speedIndex = 0;  // 8 WPM: the message lasts some seconds
    k.setSettings(s);
    k.SendMessage("paris paris", false);
    ASSERT_TRUE(k.sending());
    std::this_thread::sleep_for(300ms);  // into the first character
    k.setSendMode(SendMode::Cw);
    EXPECT_TRUE(k.sending());
    k.setSendMode(SendMode::Voice);
    EXPECT_TRUE(WaitIdle(k, 100ms));
    std::this_thread::sleep_for(200ms);
    const std::vector<float> levels = m.card.takeLevels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back(), 0.0f);  // the key is up
}

// With the monitor on, CW keyed by the program sounds a tone of the pitch at three quarters of
// full scale while the key is down and none while it is up; monitor off closes it.
TEST(KeyingModule, SidetoneFollowsTheProgramKeyedCw) {
    ToneCard card;
    KeyingModule k(NoLines());
    k.setKeyingSlot(1);
    k.setSidetoneOut(&card);
    EXPECT_FALSE(card.isOpen());  // monitor off
    k.setMonitor(true);
    EXPECT_TRUE(card.isOpen());
    EXPECT_EQ(card.pitch, kDefaultCwPitchHz);
    EXPECT_TRUE(k.sidetoneOn());
    card.takeLevels();
    k.SendMessage("ee", false);
    ASSERT_TRUE(WaitIdle(k));
    EXPECT_EQ(card.takeLevels(), (std::vector<float>{kSidetoneLevel, 0.0f, kSidetoneLevel, 0.0f}));
    // Tuning sounds it too.
    k.tune(true);
    k.tune(false);
    EXPECT_EQ(card.takeLevels(), (std::vector<float>{kSidetoneLevel, 0.0f}));
    k.setSidetonePitch(600);
    EXPECT_EQ(card.pitch, 600);
    k.setMonitor(false);
    EXPECT_FALSE(card.isOpen());
    EXPECT_FALSE(k.sidetoneOn());
    k.SendMessage("e", false);
    ASSERT_TRUE(WaitIdle(k));
    EXPECT_TRUE(card.takeLevels().empty());

    // A sound card that cannot open says why, once, and the sending goes on without tone.
    card.refuse = true;
    k.setMonitor(true);
    EXPECT_FALSE(k.sidetoneOn());
    const std::vector<KeyingEvent> events = k.take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, KeyingEvent::Warning);
    EXPECT_EQ(events.back().message, "WaveOutOpen error: the device could not be opened");
    k.setSidetoneOut(nullptr);
}

// A keyer gives its own sidetone: the sound card stays quiet for a slot keyed by one.
TEST(KeyingModule, NoSoundCardSidetoneForAKeyer) {
    WinKeySimulator sim;
    ToneCard card;
    KeyingModule k({[&sim](int) { return WinKeySlotPort{3, 4, sim.device()}; }, {}, {}});
    k.setSidetoneOut(&card);
    k.setMonitor(true);
    EXPECT_TRUE(card.isOpen());  // slot 1 keys by the program until its keyer opens
    ASSERT_TRUE(k.OpenWinKey(1).ok);
    k.setKeyingSlot(1);
    EXPECT_FALSE(card.isOpen());
    k.CloseWinKey(1);
    EXPECT_TRUE(card.isOpen());
    k.setSidetoneOut(nullptr);
}

// The tone's samples: silent at level 0, ramping to the level and back without a jump.
TEST(ToneGenerator, RampsToTheLevelAndBack) {
    ToneGenerator g(800, 22050);
    std::vector<std::int16_t> s(2205);
    g.fill(s);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; }));
    g.setLevel(kSidetoneLevel);
    g.fill(s);
    const int peak = *std::max_element(s.begin() + 200, s.end());
    EXPECT_NEAR(peak, 0.75 * 32767, 0.01 * 32767);
    for (std::size_t i = 1; i < s.size(); ++i) EXPECT_LE(std::abs(s[i] - s[i - 1]), 0.75 * 32767 * 0.25) << i;
    // 800 Hz: 80 rising zero crossings in the 100 ms.
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(crossings, 80, 1);
    g.setLevel(0);
    g.fill(s);
    EXPECT_EQ(s.back(), 0);
    // It fades out over the ramp, not off at once.
    EXPECT_GT(*std::max_element(s.begin(), s.begin() + 40), 1000);
    g.setLevel(3);
    EXPECT_EQ(g.level(), 1.0f);
}

struct LineLog final : KeyLines {
    void setKey(bool on) override { key = on; }
    void setPtt(bool on) override {
        ptt = on;
        ++pttWrites;
    }
    bool key = false, ptt = false;
    int pttWrites = 0;
};

// MOX holds PTT whatever the sending does; unchecked, PTT is as the sending wants it.
TEST(MonitoredKeyLines, MoxHoldsPtt) {
    LineLog lines;
    MonitoredKeyLines m(&lines);
    m.setMox(true);
    EXPECT_TRUE(lines.ptt);
    m.setPtt(true);
    m.setPtt(false);  // a message ended
    EXPECT_TRUE(lines.ptt);
    m.setMox(false);
    EXPECT_FALSE(lines.ptt);
    m.setPtt(true);
    m.setMox(true);
    m.setMox(false);
    EXPECT_TRUE(lines.ptt);  // the sending still wants it
    // New lines (another slot) take the MOX state at once.
    LineLog other;
    m.setMox(true);
    m.setLines(&other);
    EXPECT_TRUE(other.ptt);
    m.setLines(nullptr);
    m.setKey(true);  // no lines: nothing to write, nothing breaks
    EXPECT_TRUE(m.keyDown());
}

// "Sending needs MOX": no message starts while the box is unchecked.
TEST(KeyingModule, SendingNeedsMoxWhenTheSettingSaysSo) {
    Monitored m;
    KeyingModule& k = m.k;
    KeyerSettings s = k.settings();
    s.moxRequired = true;
    k.setSettings(s);
    m.card.takeLevels();
    k.noteFunctionKey(1);
    k.SendMessage("e", false);
    EXPECT_FALSE(k.sending());
    EXPECT_FALSE(k.f1Repeat());
    EXPECT_EQ(k.buffer().text, "e ");  // placed, for when MOX is checked
    k.setMox(true);
    EXPECT_TRUE(k.mox());
    k.sendBuffer();
    ASSERT_TRUE(WaitIdle(k));
    EXPECT_EQ(m.card.takeLevels(), (std::vector<float>{kSidetoneLevel, 0.0f}));
}

}  // namespace
}  // namespace orvane
