// Slots on Hamlib: its dummy radio in process, and a rigctld serving the dummy radio on
// 127.0.0.1 reached as Hamlib model 2; the same hand-over rules as the built-in protocols.
#include "radio/HamlibTrx.h"

#include <gtest/gtest.h>
#include <hamlib/rig.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "radio/RadioModule.h"

namespace orvane {
namespace {

constexpr int CW = 0, SSB = 1, RTTY = 2, AM = 3;

std::vector<TrxReading> Readings(RadioModule& radio, int polls, const std::function<bool(const TrxReading&)>& until) {
    std::vector<TrxReading> out;
    for (int i = 0; i < polls; ++i) {
        radio.TrxCommand(TrxCommandKind::Status, 1, SSB, false, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (RadioEvent& e : radio.take())
            if (e.kind == RadioEvent::Reading) out.push_back(e.reading);
        if (!out.empty() && until(out.back())) break;
    }
    return out;
}

void SetAndFollow(RadioModule& radio) {
    radio.TrxCommand(TrxCommandKind::Set, 1, CW, false, 14'025'000);
    // The set is reported at once; the reading after it is not, the radio's next one agrees.
    auto r = Readings(radio, 5, [](const TrxReading& x) { return x.hz == 14'025'000; });
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front(), (TrxReading{1, 14'025'000, CW}));
    radio.TrxCommand(TrxCommandKind::Set, 1, AM, false, 7'100'000);
    r = Readings(radio, 5, [](const TrxReading& x) { return x.hz == 7'100'000; });
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back(), (TrxReading{1, 7'100'000, AM}));
    EXPECT_EQ(radio.TrxFrequency(1), 7'100'000);
}

TEST(HamlibTrx, ModesBothWays) {
    AfskSettings fsk, usbPacket{AfskSettings::AfskUsb, true, 2125};
    EXPECT_EQ(HamlibModeOf(SSB, 1, fsk), RIG_MODE_LSB);
    EXPECT_EQ(HamlibModeOf(SSB, 4, fsk), RIG_MODE_USB);
    EXPECT_EQ(HamlibModeOf(RTTY, 4, fsk), RIG_MODE_RTTY);
    EXPECT_EQ(HamlibModeOf(RTTY, 4, usbPacket), RIG_MODE_PKTUSB);
    EXPECT_EQ(ProgramModeOfHamlib(RIG_MODE_CWR), CW);
    EXPECT_EQ(ProgramModeOfHamlib(RIG_MODE_LSB), SSB);
    EXPECT_EQ(ProgramModeOfHamlib(RIG_MODE_PKTUSB), 7);
}

TEST(HamlibTrx, TheDummyRadioInProcess) {
    RadioModule radio{RadioServices{}};
    RadioSlotSetup s;
    s.hamlibModel = 1;
    radio.setSlot(1, s);
    TrxOpenResult opened = radio.OpenTrx(1);
    ASSERT_FALSE(opened.warning) << opened.message;
    SetAndFollow(radio);
}

TEST(HamlibTrx, ARigctldOnTheLoopback) {
    if (access("/usr/bin/rigctld", X_OK) != 0) GTEST_SKIP() << "rigctld is not installed (Debian package libhamlib-utils)";
    const int port = 45000 + getpid() % 1000;
    pid_t pid = fork();
    if (pid == 0) {
        execl("/usr/bin/rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port).c_str(), nullptr);
        _exit(127);
    }
    RadioModule radio{RadioServices{}};
    RadioSlotSetup s;
    s.hamlibModel = 2;
    s.hamlibPath = "127.0.0.1:" + std::to_string(port);
    radio.setSlot(1, s);
    TrxOpenResult opened;
    for (int i = 0; i < 50; ++i) {  // until rigctld listens
        opened = radio.OpenTrx(1);
        if (!opened.warning) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(opened.warning) << opened.message;
    EXPECT_EQ(opened.message, "TRX 1: Hamlib model 2 " + s.hamlibPath + " opened. ");
    SetAndFollow(radio);
    radio.CloseAll();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

TEST(HamlibTrx, NoRigctldIsAWarning) {
    RadioModule radio{RadioServices{}};
    RadioSlotSetup s;
    s.hamlibModel = 2;
    s.hamlibPath = "127.0.0.1:1";
    radio.setSlot(1, s);
    TrxOpenResult opened = radio.OpenTrx(1);
    EXPECT_TRUE(opened.warning);
    EXPECT_EQ(opened.message, "Warning: No TRX 1 COM port found.");
}

}  // namespace
}  // namespace orvane
