// The Send window offscreen: its caption, the set label and boxes, stepping the sets, the speed
// list, and F2 of the delivered set sent to a keyer simulator with the window's macro values.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <thread>

#include "WinKeySimulator.h"
#include "radio/KeyingModule.h"
#include "radio/WaveFile.h"
#include "base/ui/SendingKeyOf.h"
#include "radio/ui/TSendForm.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

KeyingServices NoSlots() { return {[](int) { return WinKeySlotPort{}; }, {}, {}}; }

TEST(TSendForm, CaptionSetsAndSpeed) {
    KeyingModule keying(NoSlots());
    TSendForm form(keying);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Send CW"));
    EXPECT_EQ(form.setLabel()->text(), QStringLiteral("Set 1"));
    EXPECT_EQ(form.messageBox(1)->text(), QStringLiteral("cq cq de Ocall cq cq de Ocall Ocall bk"));
    EXPECT_EQ(form.messageBox(11)->text(), QString());
    EXPECT_EQ(form.speedList()->count(), 20);
    EXPECT_EQ(form.speedList()->itemText(0), QStringLiteral("40"));
    EXPECT_EQ(form.speedList()->itemText(19), QStringLiteral("200"));
    form.SendMessage(12, true, false);  // Shift+F12 on set 1: the last set
    EXPECT_EQ(form.setLabel()->text(), QStringLiteral("Set 4"));
    form.SendMessage(12, false, false);
    EXPECT_EQ(form.setLabel()->text(), QStringLiteral("Set 1"));
    // A text edited in its box is what that key sends from now on.
    QTest::keyClicks(form.messageBox(11), "tu");
    EXPECT_EQ(keying.messageSets().text(1, 0, 11), "tu");
    form.speedList()->setCurrentIndex(3);
    emit form.speedList()->activated(3);
    EXPECT_EQ(keying.speedIndex(), 3);
}

TEST(TSendForm, F2SendsTheDeliveredTextToTheKeyer) {
    WinKeySimulator sim;
    sim.setCharTime(2ms);
    KeyingModule keying({[&sim](int) { return WinKeySlotPort{3, 4, sim.device()}; }, {}, {}});
    ASSERT_TRUE(keying.OpenWinKey(1).ok);
    keying.setKeyingSlot(1);
    TSendForm form(keying);
    form.setMacroSource([] {
        MacroTable t;
        t.entries = {{"Ocall", [] { return std::string("OE1XYZ"); }, false, true},
                     {"Pcall", [] { return std::string("DL1ABC"); }, false, true},
                     {"Srst", [] { return std::string("599"); }, true, true},
                     {"Oname", [] { return std::string("hans"); }, false, false},
                     {"Oqth", [] { return std::string("wien"); }, false, false}};
        return t;
    });
    for (int i = 0; i < 300 && !(keying.winKeys().keyerOf(1) && keying.winKeys().keyerOf(1)->ready()); ++i)
        std::this_thread::sleep_for(10ms);
    const std::size_t before = sim.received().size();
    EXPECT_FALSE(form.SendMessage(2, false, false));
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
        for (const KeyingEvent& e : keying.take()) ended = ended || e.kind == KeyingEvent::Ended;
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(ended);
    std::string text = sim.received().substr(before);
    std::erase(text, '|');
    EXPECT_EQ(text, "DL1ABCDEOE1XYZ-GDDROM-UR5NN-MYNAMEISHANSHANS-QTHISWIENWIEN-HW?BK");
    EXPECT_EQ(form.freeText()->text().toStdString().substr(0, 9), "Pcall de ");
}

// The keys of the Send window besides the messages: Alt+F12 tunes and any other key ends it,
// Ctrl+F12 gives a carrier in CW only, Pause switches "send until cursor", Up the transceiver.
TEST(TSendForm, TuneCarrierVoxAndTransceiverKeys) {
    KeyingModule keying(NoSlots());
    TSendForm form(keying);
    int switches = 0;
    form.switchTransceiver = [&] { ++switches; };
    QTest::keyClick(&form, Qt::Key_F12, Qt::AltModifier);
    EXPECT_TRUE(keying.tuning());
    EXPECT_TRUE(form.tuneBox()->isChecked());
    QTest::keyClick(&form, Qt::Key_F12, Qt::AltModifier);  // Alt pressed first leaves it on for the F12
    EXPECT_FALSE(keying.tuning());
    QTest::keyClick(&form, Qt::Key_F12, Qt::AltModifier);
    QTest::keyClick(&form, Qt::Key_PageUp);
    EXPECT_FALSE(keying.tuning());
    EXPECT_FALSE(form.tuneBox()->isChecked());

    QTest::keyClick(&form, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(keying.tuning());
    EXPECT_EQ(form.setLabel()->text(), QStringLiteral("Set 1"));  // no step through the sets
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(keying.tuning());
    form.setSendMode(SendMode::Voice);
    QTest::keyClick(&form, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_FALSE(keying.tuning());

    QTest::keyClick(&form, Qt::Key_Pause);
    EXPECT_TRUE(form.voxBox()->isChecked());
    EXPECT_TRUE(keying.sendUntilCursor());
    QTest::keyClick(&form, Qt::Key_Pause);
    EXPECT_FALSE(keying.sendUntilCursor());
    QTest::keyClick(&form, Qt::Key_Up);
    EXPECT_EQ(switches, 1);

    // Down: the bandmap's next station; a work window keeps Up and Down for itself.
    int nexts = 0;
    form.nextStation = [&] { ++nexts; };
    QTest::keyClick(&form, Qt::Key_Down);
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(form.pressKey(SendingKey::Down, true));
    EXPECT_FALSE(form.pressKey(SendingKey::Up, true));
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(switches, 1);
    // Scroll Lock in a work window brings the Send window up with its text to type into.
    EXPECT_TRUE(form.pressKey(SendingKey::FreeText, true));
    EXPECT_TRUE(form.isVisible());
    // Pause in a work window shows in the box.
    EXPECT_TRUE(form.pressKey(SendingKey::SendUntilCursor, true));
    EXPECT_TRUE(form.voxBox()->isChecked());
}

// Which key of the sending a key press is: the same table for the Send window and the work
// windows.
TEST(SendingKeyOf, KeysAndTheirModifiers) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        quint32 scanCode;
        QString text;
        SendingKey expected;
    };
    const Case cases[] = {
        {Qt::Key_F12, Qt::AltModifier, 0, {}, SendingKey::Tune},
        {Qt::Key_F12, Qt::ControlModifier, 0, {}, SendingKey::Carrier},
        {Qt::Key_F12, Qt::NoModifier, 0, {}, SendingKey::Other},  // the next set: the window's
        {Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier, 0, {}, SendingKey::Other},
        {Qt::Key_PageUp, Qt::NoModifier, 0, {}, SendingKey::SpeedUp},
        {Qt::Key_PageDown, Qt::KeypadModifier, 0, {}, SendingKey::SpeedDown},
        {Qt::Key_PageUp, Qt::ControlModifier, 0, {}, SendingKey::Other},
        {Qt::Key_Pause, Qt::NoModifier, 0, {}, SendingKey::SendUntilCursor},
        {Qt::Key_ScrollLock, Qt::NoModifier, 0, {}, SendingKey::FreeText},
        {Qt::Key_Dead_Circumflex, Qt::NoModifier, kKeyLeftOfOneScanCode, {}, SendingKey::FreeText},
        {Qt::Key_Dead_Circumflex, Qt::NoModifier, 35, {}, SendingKey::Other},  // elsewhere on the keyboard
        {Qt::Key_QuoteLeft, Qt::NoModifier, kKeyLeftOfOneScanCode, QStringLiteral("`"), SendingKey::Typing},
        {Qt::Key_Escape, Qt::NoModifier, 0, {}, SendingKey::Escape},
        {Qt::Key_Up, Qt::NoModifier, 0, {}, SendingKey::Up},
        {Qt::Key_Down, Qt::NoModifier, 0, {}, SendingKey::Down},
        {Qt::Key_A, Qt::ShiftModifier, 0, QStringLiteral("A"), SendingKey::Typing},
        {Qt::Key_A, Qt::ControlModifier, 0, QStringLiteral("\x01"), SendingKey::Other},
        {Qt::Key_Return, Qt::NoModifier, 0, QStringLiteral("\r"), SendingKey::Other},
        {Qt::Key_Alt, Qt::AltModifier, 0, {}, SendingKey::Modifier},
        {Qt::Key_Control, Qt::ControlModifier, 0, {}, SendingKey::Modifier},
    };
    for (const Case& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.scanCode, 0, 0, c.text);
        EXPECT_EQ(SendingKeyOf(e), c.expected) << std::hex << c.key << " " << c.mods.toInt();
    }
}

// MOX keys PTT while checked, and with "sending needs MOX" nothing is sent without it.
TEST(TSendForm, MoxBoxGatesTheSending) {
    KeyingModule keying(NoSlots());
    keying.setKeyingSlot(1);
    KeyerSettings s = keying.settings();
    s.moxRequired = true;
    keying.setSettings(s);
    TSendForm form(keying);
    form.SendMessage(9, false, false);  // "73"
    EXPECT_FALSE(keying.sending());
    form.moxBox()->setChecked(true);
    EXPECT_TRUE(keying.mox());
    form.SendMessage(9, false, false);
    EXPECT_TRUE(keying.sending());
    QTest::keyClick(&form, Qt::Key_Escape);
    form.moxBox()->setChecked(false);
    EXPECT_FALSE(keying.mox());
    // The digital engine keys its own PTT.
    form.moxBox()->setChecked(true);
    form.setSendMode(SendMode::Digital);
    EXPECT_FALSE(keying.mox());
    EXPECT_FALSE(form.moxBox()->isEnabled());
}

// In voice mode the window shows the voice texts and an F-key speaks from the voice files.
TEST(TSendForm, VoiceModeShowsTheVoiceTextsAndSpeaksThem) {
    class Card final : public AudioOut {
    public:
        bool play(std::span<const std::uint8_t> pcm, const WaveFormat&, std::string&) override {
            bytes = pcm.size();
            return playing_ = true;
        }
        void stop() override { playing_ = false; }
        bool playing() const override { return playing_; }
        std::size_t bytes = 0;
        bool playing_ = false;
    } card;
    KeyingModule keying(NoSlots());
    keying.voice().setAudioOut(&card);
    const std::string cq = WaveHeader({1, 8000, 8}, 5) + "qqqqq";
    ASSERT_EQ(keying.voice().library().add("CQ.WAV", {cq.begin(), cq.end()}), "");
    keying.messageSets().setText(1, static_cast<int>(SendMode::Voice), 3, "cq cq");
    TSendForm form(keying);
    form.setSendMode(SendMode::Voice);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Send Voice"));
    EXPECT_EQ(form.messageBox(3)->text(), QStringLiteral("cq cq"));
    EXPECT_EQ(form.messageBox(1)->text(), QString());  // the CW texts are not shown
    form.SendMessage(3, false, false);
    EXPECT_EQ(card.bytes, 5u + 1600u + 5u);
    EXPECT_TRUE(keying.sending());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(keying.sending());
    EXPECT_FALSE(card.playing());
    // Ctrl+Shift speaks the "~" files; Ctrl alone only opens the text for editing.
    const std::string alternate = WaveHeader({1, 8000, 8}, 7) + "aaaaaaa";
    ASSERT_EQ(keying.voice().library().add("~CQ.WAV", {alternate.begin(), alternate.end()}), "");
    card.bytes = 0;
    QTest::keyClick(&form, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(card.bytes, 0u);
    QTest::keyClick(&form, Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(card.bytes, 7u + 1600u + 7u);
    QTest::keyClick(&form, Qt::Key_Escape);
    form.SendMessage(3, false, false);  // once only
    EXPECT_EQ(card.bytes, 5u + 1600u + 5u);
    QTest::keyClick(&form, Qt::Key_Escape);
    keying.voice().setAudioOut(nullptr);
}

}  // namespace
}  // namespace orvane
